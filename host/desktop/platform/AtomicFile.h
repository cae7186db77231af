// Crash-safe file writes on the desktop: the store and the pack builder
// write whole files so that a crash at any moment leaves either the old
// file or the new one.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace host {

/// The steps of writeFileAtomically, in order.
enum class WriteStep { Open, Write, Sync, Rename, SyncFolder };

/// Writes all of `data` to `path`: temp file "<path>.tmp", write, flush and
/// fsync, rename over `path`, fsync the folder. A step that fails (a
/// missing folder, a read-only or full disk) leaves the old file and no
/// temp file, and says in `why` (when given) which step failed and the
/// system's reason.
bool writeFileAtomically(const std::string& path, const void* data, size_t size, std::string* why = nullptr);

/// Called before each step of every atomic write; returning true makes the
/// step fail as a read-only disk (Open), a full disk (Write: half the bytes
/// reach the temp file), a failing device (Sync) or a refused rename would.
/// The folder sync comes after the new file is in place, so its failure
/// does not fail the write. For tests of disks that refuse writes (which a
/// folder's permissions cannot show when the tests run as root) and of
/// crashes at each step; an empty hook removes it.
using WriteHook = std::function<bool(WriteStep step, const std::string& path)>;
void setWriteHook(WriteHook hook);

/// Makes every folder of `folder` ("a/b/c/" or "a/b/c") that is missing; false when one cannot be made.
bool makeFolders(const std::string& folder);

}  // namespace host

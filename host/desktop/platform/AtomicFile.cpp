/*
 * Replaces a whole file by filling a temp file next to it, syncing that and renaming it over the
 * target. Before its main steps the writer asks one process-wide hook, which can make a step fail
 * with a chosen errno. The cause of a failure travels in errno until it is turned into text, so
 * cleanup must not disturb it. Folder creation is a separate helper that the writer does not call.
 */
#include "host/desktop/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace host {
namespace {

// A single write may take fewer bytes than offered, or be interrupted by a signal before taking
// any; the loop goes on with what is left.
bool writeAll(int fd, const uint8_t* p, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

WriteHook& writeHookSlot() {
  static WriteHook hook;
  return hook;
}

}  // namespace

bool makeFolders(const std::string& folder) {
  // Parents are made before children: "a/b" tries "a" at pos 1, then "a/b" at pos 3. Starting at 1
  // keeps a leading slash from yielding an empty part.
  for (size_t pos = 1; pos <= folder.size(); ++pos) {
    if (pos == folder.size() || folder[pos] == '/') {
      const std::string part = folder.substr(0, pos);
      if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
  }
  return true;
}

void setWriteHook(WriteHook hook) { writeHookSlot() = std::move(hook); }

bool writeFileAtomically(const std::string& path, const void* data, size_t size, std::string* why) {
  if (path.empty()) return false;
  const WriteHook& hook = writeHookSlot();
  // A refused step reads as the fault it stands for.
  const auto refused = [&](WriteStep step, int fault) {
    if (!hook || !hook(step, path)) return false;
    errno = fault;
    return true;
  };
  const auto fail = [&](const std::string& step) {
    if (why) *why = step + ": " + std::strerror(errno);
    return false;
  };
  // The rename itself is only durable once the folder entry is on disk.
  const size_t slash = path.rfind('/');
  // "saves/a.xml" gives "saves", "/a.xml" gives "/", and a bare "a.xml" gives ".".
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const std::string temp = path + ".tmp";
  const int fd =
      refused(WriteStep::Open, EROFS) ? -1 : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot create " + temp);
  const auto* bytes = static_cast<const uint8_t*>(data);
  const char* failed = nullptr;
  if (refused(WriteStep::Write, ENOSPC)) {
    writeAll(fd, bytes, size / 2);  // the disk fills up half way
    // Set again because the partial write above may have changed errno.
    errno = ENOSPC;
    failed = "cannot write the new file";
  } else if (!writeAll(fd, bytes, size)) {
    if (errno == 0) errno = ENOSPC;
    failed = "cannot write the new file";
  } else if (refused(WriteStep::Sync, EIO) || ::fsync(fd) != 0) {
    failed = "cannot sync the new file";
  }
  const int fault = errno;
  if (::close(fd) != 0 && !failed) failed = "cannot close the new file";
  if (failed) {
    errno = fault;
    ::unlink(temp.c_str());
    return fail(failed);
  }
  // Renaming only after the sync keeps a crash from leaving the final name on unwritten data.
  if (refused(WriteStep::Rename, EACCES) || ::rename(temp.c_str(), path.c_str()) != 0) {
    // unlink may overwrite errno, which fail reads.
    const int renameFault = errno;
    ::unlink(temp.c_str());
    errno = renameFault;
    return fail("cannot put the new file in place of " + path);
  }
  refused(WriteStep::SyncFolder, EIO);
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

}  // namespace host

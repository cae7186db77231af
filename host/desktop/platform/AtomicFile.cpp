#include "host/desktop/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace host {
namespace {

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
  for (size_t pos = 1; pos <= folder.size(); ++pos) {
    if (pos == folder.size() || folder[pos] == '/') {
      const std::string part = folder.substr(0, pos);
      if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
  }
  return true;
}

void setWriteHook(WriteHook hook) { writeHookSlot() = std::move(hook); }

bool writeFileAtomically(const std::string& path, const void* data, size_t size) {
  if (path.empty()) return false;
  const WriteHook& hook = writeHookSlot();
  const auto refused = [&](WriteStep step) { return hook && hook(step, path); };
  // The rename itself is only durable once the folder entry is on disk.
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const std::string temp = path + ".tmp";
  const int fd = refused(WriteStep::Open) ? -1 : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const auto* bytes = static_cast<const uint8_t*>(data);
  bool ok = false;
  if (refused(WriteStep::Write)) {
    writeAll(fd, bytes, size / 2);  // the disk fills up half way
  } else {
    ok = writeAll(fd, bytes, size);
  }
  ok = ok && !refused(WriteStep::Sync) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || refused(WriteStep::Rename) || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  refused(WriteStep::SyncFolder);
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

}  // namespace host

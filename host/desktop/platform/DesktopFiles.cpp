/*
 * Reads regular files whole through POSIX calls and locates folders relative to the running
 * program. An empty file reads as an empty vector, while a failure gives no value.
 */
#include "host/desktop/platform/DesktopFiles.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace host {

bool DesktopFiles::exists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::vector<uint8_t>> DesktopFiles::read(const std::string& path) {
  if (path.empty()) return std::nullopt;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  // Asking the open descriptor, not the path, ties the type and size to the very file being read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    // The file became shorter since fstat; the resize below drops the unread tail.
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  bytes.resize(got);
  return bytes;
}

std::string DesktopFiles::besideProgram(const std::string& name) {
  char* base = SDL_GetBasePath();
  if (!base) return "";
  // SDL's base path ends in a separator, so "/opt/g/bin/" and "res" give "/opt/g/bin/../res".
  const std::string dir = std::string(base) + "../" + name;
  SDL_free(base);
  struct stat st {};
  return ::stat(dir.c_str(), &st) == 0 ? dir : std::string();
}

}  // namespace host

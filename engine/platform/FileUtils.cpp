// File utilities: resolution, reads, the pack hook and atomic writes.
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdlib>

#include "engine/platform/ResourcePack.h"

namespace engine {
namespace {

std::string withSlash(std::string path) {
  if (path == ".") path.clear();
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

bool makeFolders(const std::string& path) {
  for (size_t pos = 1; pos <= path.size(); ++pos) {
    if (pos == path.size() || path[pos] == '/') {
      const std::string part = path.substr(0, pos);
      if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
  }
  return true;
}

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

FileUtils::WriteHook& writeHookSlot() {
  static FileUtils::WriteHook hook;
  return hook;
}

}  // namespace

FileUtils::FileUtils() = default;

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  _fullPathCache.clear();
  _searchPaths.clear();
  for (const std::string& p : paths) _searchPaths.push_back(withSlash(p));
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
  _fullPathCache.clear();
  const std::string p = withSlash(path);
  if (front) {
    _searchPaths.insert(_searchPaths.begin(), p);
  } else {
    _searchPaths.push_back(p);
  }
}

bool FileUtils::existsOnDisk(const std::string& path) const {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> FileUtils::findInSearchPaths(const std::string& name, bool withPack) const {
  // The pack is asked first, under every search path and then under the name
  // itself (how it keeps files no folder holds): a packed file is found by map
  // lookups alone, and wins over a loose copy on the disk.
  if (withPack && _pack) {
    for (const std::string& folder : _searchPaths) {
      std::string candidate = folder + name;
      if (_pack->contains(candidate)) return candidate;
    }
    if (_pack->contains(name)) return name;
  }
  for (const std::string& folder : _searchPaths) {
    std::string candidate = folder + name;
    if (existsOnDisk(candidate)) return candidate;
  }
  return std::nullopt;
}

std::string FileUtils::resolve(const std::string& name, bool withPack) const {
  if (name.empty() || isAbsolutePath(name)) return name;
  return findInSearchPaths(name, withPack).value_or(name);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty() || isAbsolutePath(name)) return name;
  auto cached = _fullPathCache.find(name);
  if (cached != _fullPathCache.end()) return cached->second;
  std::optional<std::string> found = findInSearchPaths(name, true);
  if (!found) return name;  // not remembered: a missing file may still appear
  return _fullPathCache.emplace(name, std::move(*found)).first->second;
}

void FileUtils::setResourcePack(std::shared_ptr<ResourcePack> pack) {
  _fullPathCache.clear();
  _pack = std::move(pack);
}

bool FileUtils::isFileExist(const std::string& name) const {
  if (name.empty()) return false;
  if (_pack && _pack->contains(name)) return true;
  const std::string full = fullPathForFilename(name);
  return (_pack && _pack->contains(full)) || existsOnDisk(full);
}

std::optional<std::vector<uint8_t>> FileUtils::readFromDisk(const std::string& path) const {
  if (path.empty()) return std::nullopt;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  // One open and one fstat: folders, pipes and devices are not files to read
  // (O_NONBLOCK keeps a pipe from holding the open).
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  // The file is read up to the size it had when it was opened.
  std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  bytes.resize(got);
  return bytes;
}

std::optional<std::vector<uint8_t>> FileUtils::readResolvedFile(const std::string& fullPath) const {
  if (fullPath.empty()) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes;
  if (_pack) {
    if (const std::vector<uint8_t>* packed = _pack->find(fullPath)) bytes = *packed;
  }
  if (!bytes) bytes = readFromDisk(fullPath);
  if (bytes && _readHook) _readHook(fullPath);
  return bytes;
}

std::optional<std::vector<uint8_t>> FileUtils::readFile(const std::string& name) const {
  if (name.empty()) return std::nullopt;
  return readResolvedFile(fullPathForFilename(name));
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
  return readFile(name).value_or(std::vector<uint8_t>());
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
  const std::vector<uint8_t> bytes = getDataFromFile(name);
  return std::string(bytes.begin(), bytes.end());
}

std::string FileUtils::getWritablePath() const {
  std::string path = _writablePath;
  if (path.empty()) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (_dataFolderName.empty()) {
      path = "./";
    } else if (xdg && *xdg) {
      path = std::string(xdg) + "/" + _dataFolderName + "/";
    } else if (home && *home) {
      path = std::string(home) + "/.local/share/" + _dataFolderName + "/";
    } else {
      path = "./";
    }
  }
  makeFolders(path);
  return path;
}

void FileUtils::setWritablePath(const std::string& path) { _writablePath = withSlash(path); }

void FileUtils::setWriteHook(WriteHook hook) { writeHookSlot() = std::move(hook); }

bool FileUtils::writeFileAtomically(const std::string& path, const void* data, size_t size, std::string* why) {
  if (path.empty()) return false;
  const WriteHook& hook = writeHookSlot();
  // A refused step reads as the fault it stands for.
  const auto refused = [&](WriteStep step, int fault) {
    if (!hook || !hook(step, path)) return false;
    errno = fault;
    return true;
  };
  const auto fail = [&](const char* step) {
    if (why) *why = std::string(step) + ": " + std::strerror(errno);
    return false;
  };
  const std::string temp = path + ".tmp";
  const int fd =
      refused(WriteStep::Open, EROFS) ? -1 : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(("cannot create " + temp).c_str());
  const auto* bytes = static_cast<const uint8_t*>(data);
  const char* failed = nullptr;
  if (refused(WriteStep::Write, ENOSPC)) {
    writeAll(fd, bytes, size / 2);  // the disk fills up half way
    errno = ENOSPC;
    failed = "cannot write the new store";
  } else if (!writeAll(fd, bytes, size)) {
    if (errno == 0) errno = ENOSPC;
    failed = "cannot write the new store";
  } else if (refused(WriteStep::Sync, EIO) || ::fsync(fd) != 0) {
    failed = "cannot sync the new store";
  }
  const int fault = errno;
  if (::close(fd) != 0 && !failed) failed = "cannot close the new store";
  if (failed) {
    errno = fault;
    ::unlink(temp.c_str());
    return fail(failed);
  }
  if (refused(WriteStep::Rename, EACCES) || ::rename(temp.c_str(), path.c_str()) != 0) {
    const int renameFault = errno;
    ::unlink(temp.c_str());
    errno = renameFault;
    return fail(("cannot put the new store in place of " + path).c_str());
  }
  // The rename itself is only durable once the folder entry is on disk.
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  refused(WriteStep::SyncFolder, EIO);
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

bool FileUtils::initReadRes(const std::string& path) {
  // The stored pack lies on the disk: the pack in place (if any) neither
  // resolves its name nor serves its bytes, and stays until the new one opens.
  const std::string full = resolve(path, false);
  struct stat st;
  _packState = ::stat(full.c_str(), &st) == 0 ? PackState::Unreadable : PackState::None;
  std::optional<std::vector<uint8_t>> stored = readFromDisk(full);
  if (!stored || stored->empty()) return false;
  auto pack = ResourcePack::fromStored(std::move(*stored), _packKey, _packMask,
                                       [this](const std::string& name) { return resolve(name, false); });
  if (!pack) return false;
  // A damaged index keeps the files before the damage, but the pack is not whole.
  const bool whole = !pack->indexDamaged();
  setResourcePack(std::move(pack));
  _packState = whole ? PackState::Opened : PackState::Unreadable;
  return true;
}

}  // namespace engine

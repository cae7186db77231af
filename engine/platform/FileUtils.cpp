// File utilities: resolution, reads through the pack and the platform's files, the writable folder.
#include "engine/platform/FileUtils.h"

#include "engine/platform/KeyValueStorage.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ResourceFiles.h"
#include "engine/platform/ResourcePack.h"

namespace engine {
namespace {

std::string withSlash(std::string path) {
  if (path == ".") path.clear();
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

}  // namespace

FileUtils::FileUtils() = default;
// A pack still being prepared is waited for (the future's own end).
FileUtils::~FileUtils() = default;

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
  ResourceFiles* files = Platform::files();
  return files && !path.empty() && files->exists(path);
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
  ResourceFiles* files = Platform::files();
  if (!files || path.empty()) return std::nullopt;
  return files->read(path);
}

std::optional<std::vector<uint8_t>> FileUtils::readResolvedFile(const std::string& fullPath) const {
  if (fullPath.empty()) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes;
  if (_pack) {
    if (const std::optional<PackedBytes> packed = _pack->find(fullPath)) bytes = packed->toVector();
  }
  if (!bytes) bytes = readFromDisk(fullPath);
  if (bytes && _readHook) _readHook(fullPath);
  return bytes;
}

bool FileUtils::withResolvedFile(const std::string& fullPath,
                                 const std::function<void(const uint8_t* data, size_t size)>& use) const {
  if (fullPath.empty()) return false;
  if (_pack) {
    if (const std::optional<PackedBytes> packed = _pack->find(fullPath)) {
      if (_readHook) _readHook(fullPath);
      use(packed->data, packed->size);
      return true;
    }
  }
  const std::optional<std::vector<uint8_t>> bytes = readFromDisk(fullPath);
  if (!bytes) return false;
  if (_readHook) _readHook(fullPath);
  use(bytes->data(), bytes->size());
  return true;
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
  KeyValueStorage* storage = Platform::storage();
  std::string path = _writablePath;
  if (path.empty()) path = storage && !_dataFolderName.empty() ? storage->userFolder(_dataFolderName) : "./";
  if (storage) storage->makeFolder(path);
  return path;
}

void FileUtils::setWritablePath(const std::string& path) { _writablePath = withSlash(path); }

bool FileUtils::initReadRes(const std::string& path) {
  // The stored pack lies on the disk: the pack in place (if any) neither
  // resolves its name nor serves its bytes, and stays until the new one opens.
  const std::string fullPath = resolve(path, false);
  std::optional<UnsealedPack> unsealed = takePrepared(fullPath);
  if (!unsealed) {
    unsealed = UnsealedPack{};
    std::optional<std::vector<uint8_t>> stored = readFromDisk(fullPath);
    unsealed->found = stored.has_value();
    unsealed->empty = !stored || stored->empty();
    if (!unsealed->empty && ResourcePack::unsealInPlace(*stored, _packKey, _packMask))
      unsealed->content = std::move(stored);
  }
  _packState = unsealed->found ? PackState::Unreadable : PackState::None;
  if (unsealed->empty || !unsealed->content) return false;
  auto pack = ResourcePack::fromContent(std::move(*unsealed->content),
                                        [this](const std::string& name) { return resolve(name, false); });
  // A damaged index keeps the files before the damage, but the pack is not whole.
  _packState = pack->indexDamaged() ? PackState::Unreadable : PackState::Opened;
  setResourcePack(std::move(pack));
  return true;
}

void FileUtils::prepareReadRes(const std::string& fullPath) {
  ResourceFiles* files = Platform::files();
  if (!files || fullPath.empty()) return;
  auto prepared = std::make_unique<PreparedPack>();
  prepared->fullPath = fullPath;
  prepared->key = _packKey;
  prepared->mask = _packMask;
  // Only the file read and the cipher run on the worker: resolving the
  // entries' names uses the search paths and stays on the main thread.
  prepared->result = std::async(std::launch::async, [files, fullPath, key = _packKey, mask = _packMask] {
    UnsealedPack unsealed;
    std::optional<std::vector<uint8_t>> stored = files->read(fullPath);
    unsealed.found = stored.has_value();
    unsealed.empty = !stored || stored->empty();
    if (!unsealed.empty && ResourcePack::unsealInPlace(*stored, key, mask)) unsealed.content = std::move(stored);
    return unsealed;
  });
  _prepared = std::move(prepared);
}

std::optional<FileUtils::UnsealedPack> FileUtils::takePrepared(const std::string& fullPath) {
  if (!_prepared) return std::nullopt;
  std::unique_ptr<PreparedPack> prepared = std::move(_prepared);
  UnsealedPack unsealed = prepared->result.get();
  if (prepared->fullPath != fullPath || prepared->key != _packKey || prepared->mask != _packMask) return std::nullopt;
  return unsealed;
}

}  // namespace engine

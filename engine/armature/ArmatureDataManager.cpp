// Armature registration: skeleton files are parsed once and kept by name.
#include "engine/armature/ArmatureDataManager.h"

#include "engine/armature/SkeletonReader.h"
#include "engine/render/ResourceData.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {
// Keeps parsed armatures in two maps: one by armature name, which lookups use, and one by skeleton
// file, which remembers what each file brought in. Loading a file adds its sprite frames, parses
// its text and enters each armature in both maps. The file map lets a repeated load return early
// and lets a whole file be forgotten later.
bool ArmatureDataManager::addArmatureFileInfo(const std::string& png, const std::string& plist,
                                              const std::string& xml) {
  if (_fileArmatures.count(xml)) return true;
  if (!plist.empty()) SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist, png);
  std::vector<uint8_t> bytes = readResourceData(xml);
  return addSkeletonText(std::string(bytes.begin(), bytes.end()), xml) > 0;
}

int ArmatureDataManager::addSkeletonText(const std::string& xmlText, const std::string& sourceName) {
  std::vector<ArmatureDataPtr> armatures = readSkeleton(xmlText.data(), xmlText.size());
  if (armatures.empty()) return 0;
  // The entry is created only once parsing gave something, so a file that yielded nothing can be
  // tried again.
  std::vector<ArmatureDataPtr>& registered = _fileArmatures[sourceName];
  for (const ArmatureDataPtr& data : armatures) {
    registered.push_back(data);
    addArmatureData(data);
  }
  return static_cast<int>(armatures.size());
}

void ArmatureDataManager::addArmatureData(ArmatureDataPtr data) {
  if (data == nullptr || data->name.empty()) return;
  std::string name = data->name;
  _armatures[name] = std::move(data);
}

ArmatureDataPtr ArmatureDataManager::getArmatureData(const std::string& name) const {
  auto it = _armatures.find(name);
  return it == _armatures.end() ? nullptr : it->second;
}

std::vector<std::string> ArmatureDataManager::getMovementNames(const std::string& name) const {
  std::vector<std::string> names;
  if (ArmatureDataPtr data = getArmatureData(name)) {
    for (const MovementData& m : data->movements) names.push_back(m.name);
  }
  return names;
}

void ArmatureDataManager::removeArmatureData(const std::string& name) { _armatures.erase(name); }

void ArmatureDataManager::removeArmatureFileInfo(const std::string& xml) {
  auto it = _fileArmatures.find(xml);
  if (it == _fileArmatures.end()) return;
  for (const ArmatureDataPtr& data : it->second) {
    auto current = _armatures.find(data->name);
    // Comparing pointers, not just names, spares a replacement. If files A and B both registered
    // "hero", B last, removing A leaves B's entry in place.
    if (current != _armatures.end() && current->second == data) _armatures.erase(current);
  }
  _fileArmatures.erase(it);
}

// Live armatures hold their own shared pointer to their data, so they outlast this.
void ArmatureDataManager::removeAll() {
  _armatures.clear();
  _fileArmatures.clear();
}

}  // namespace engine

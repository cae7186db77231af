// The store of armature descriptions: registers an armature's image, sprite
// sheet and skeleton file, looks armatures up by name and forgets them.
// One shared instance (getInstance); Armature::create asks it by name.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"
#include "engine/base/SharedInstance.h"

namespace engine {

class ArmatureDataManager {
 public:
  static ArmatureDataManager* getInstance() { return SharedInstance<ArmatureDataManager>::get(); }
  /// Forgets every armature and destroys the shared instance.
  static void destroyInstance() { SharedInstance<ArmatureDataManager>::destroy(); }

  /// Adds the sheet `plist` (texture `png`) to the sprite-frame cache and
  /// registers every armature of the skeleton file `xml`. A skeleton file
  /// registered before is skipped. False when `xml` yields no armature.
  bool addArmatureFileInfo(const std::string& png, const std::string& plist, const std::string& xml);
  /// Registers every armature of an in-memory skeleton document; returns how many.
  int addSkeletonText(const std::string& xmlText, const std::string& sourceName = std::string());
  /// Registers (or replaces) one armature under its name.
  void addArmatureData(ArmatureDataPtr data);

  /// nullptr when no armature of that name is registered.
  ArmatureDataPtr getArmatureData(const std::string& name) const;
  /// Names of the movements of armature `name`, in file order (empty when unknown).
  std::vector<std::string> getMovementNames(const std::string& name) const;

  void removeArmatureData(const std::string& name);
  /// Forgets the armatures that skeleton file `xml` registered.
  void removeArmatureFileInfo(const std::string& xml);
  void removeAll();

 private:
  friend class SharedInstance<ArmatureDataManager>;
  ArmatureDataManager() = default;

  std::map<std::string, ArmatureDataPtr> _armatures;
  /// Skeleton file -> the armatures it registered (a later file may have replaced some).
  std::map<std::string, std::vector<ArmatureDataPtr>> _fileArmatures;
};

}  // namespace engine

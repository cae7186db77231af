// Sprite frames by name, loaded from sprite-sheet ".plist" files (an XML
// property list of frames; the format is described in docs/formats.md).
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/SharedInstance.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
 public:
  static SpriteFrameCache* getInstance() { return SharedInstance<SpriteFrameCache>::get(); }
  static void destroyInstance() { SharedInstance<SpriteFrameCache>::destroy(); }

  /// Loads every frame of a sheet; the texture is the sheet's
  /// "metadata/textureFileName" (next to the plist) or the plist's name with
  /// ".png". Returns false when the file is missing or not a sheet.
  bool addSpriteFramesWithFile(const std::string& plist);
  /// Same with an explicit texture file.
  bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
  /// Frames from an already parsed sheet file's bytes and its texture.
  bool addSpriteFramesWithData(const std::vector<uint8_t>& plistBytes, Texture2D* texture);
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  /// nullptr when no frame has that name.
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;
  void removeSpriteFrameByName(const std::string& name);
  void removeSpriteFrames();
  bool isSheetLoaded(const std::string& plist) const { return _loadedSheets.count(plist) != 0; }

 private:
  friend class SharedInstance<SpriteFrameCache>;
  SpriteFrameCache() = default;
  std::map<std::string, RefPtr<SpriteFrame>> _frames;
  std::set<std::string> _loadedSheets;
};

}  // namespace engine

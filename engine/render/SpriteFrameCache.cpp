/*
 * Turns sprite sheet property lists into named SpriteFrame objects. The file overloads read the
 * plist, get its texture from TextureCache and pass both to addSpriteFramesWithData, which fills
 * _frames; on success they note the plist in _loadedSheets, so the one-argument overload can skip
 * it next time.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/render/PropertyList.h"
#include "engine/render/ResourceData.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Keeps the trailing slash so a file name can be appended directly: "ui/hero.plist" gives "ui/",
// and a bare name gives an empty string.
std::string directoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path) {
  size_t dot = path.find_last_of('.');
  size_t slash = path.find_last_of('/');
  // A dot before the last slash belongs to a directory, not an extension: "a.b/sheet" becomes
  // "a.b/sheet.png".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".png";
  return path.substr(0, dot) + ".png";
}

/// Texture file named by the sheet, resolved next to the plist.
std::string textureFileOf(const PlistValue& sheet, const std::string& plist) {
  const PlistValue* meta = sheet.find("metadata");
  std::string name = meta ? meta->getString("textureFileName") : std::string();
  if (name.empty()) return withPngExtension(plist);
  if (name[0] == '/') return name;
  return directoryOf(plist) + name;
}

}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  // The key is the plist name exactly as passed, so a sheet loaded through the two-argument
  // overload under that name also counts.
  if (_loadedSheets.count(plist)) return true;
  std::vector<uint8_t> bytes = readResourceData(plist);
  PlistValue sheet = parsePropertyList(bytes);
  // Checked before the texture is asked for, so a missing or malformed plist costs no image load.
  if (!sheet.find("frames")) return false;
  Texture2D* texture = TextureCache::getInstance()->addImage(textureFileOf(sheet, plist));
  if (!texture || !addSpriteFramesWithData(bytes, texture)) return false;
  _loadedSheets.insert(plist);
  return true;
}

// Does not consult _loadedSheets: each call reads the plist again and replaces frames of the same
// names, for instance to move them to another texture.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFile) {
  Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
  if (!texture || !addSpriteFramesWithData(readResourceData(plist), texture)) return false;
  _loadedSheets.insert(plist);
  return true;
}

// Returns true once a "frames" dict is found, even if some entries in it are skipped. Leaves
// _loadedSheets alone, so data given directly is not remembered as a sheet.
bool SpriteFrameCache::addSpriteFramesWithData(const std::vector<uint8_t>& plistBytes,
                                               Texture2D* texture) {
  if (!texture) return false;
  PlistValue sheet = parsePropertyList(plistBytes);
  const PlistValue* frames = sheet.find("frames");
  if (!frames || !frames->isDict()) return false;
  for (const auto& entry : frames->dict) {
    const PlistValue& f = entry.second;
    if (!f.isDict()) continue;
    Rect rect;
    Vec2 offset;
    Size source;
    bool rotated = false;
    // The keys present in each entry choose its layout, so no format number is read from the
    // metadata.
    if (f.find("frame")) {
      // Format 1/2: "frame", "offset", "rotated", "sourceSize".
      rect = parsePlistRect(f.getString("frame"));
      offset = parsePlistPoint(f.getString("offset"));
      rotated = f.getBool("rotated");
      source = parsePlistSize(f.getString("sourceSize"));
    } else if (f.find("textureRect")) {
      // Format 3: "textureRect", "spriteOffset", "textureRotated", "spriteSourceSize".
      rect = parsePlistRect(f.getString("textureRect"));
      offset = parsePlistPoint(f.getString("spriteOffset"));
      rotated = f.getBool("textureRotated");
      source = parsePlistSize(f.getString("spriteSourceSize"));
    } else {
      // Format 0: plain numbers.
      rect = Rect(static_cast<float>(f.getDouble("x")), static_cast<float>(f.getDouble("y")),
                  static_cast<float>(f.getDouble("width")),
                  static_cast<float>(f.getDouble("height")));
      offset = Vec2(static_cast<float>(f.getDouble("offsetX")),
                    static_cast<float>(f.getDouble("offsetY")));
      source = Size(static_cast<float>(f.getDouble("originalWidth")),
                    static_cast<float>(f.getDouble("originalHeight")));
    }
    // Without a usable original size the picture counts as untrimmed: a 32 x 16 rect then gives a
    // 32 x 16 original size.
    if (source.width <= 0.f || source.height <= 0.f) source = rect.size;
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, rect, rotated, offset, source);
    if (frame) _frames[entry.first] = frame;
  }
  return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (frame) _frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = _frames.find(name);
  return it == _frames.end() ? nullptr : it->second.get();
}

// The sheet stays in _loadedSheets, so the one-argument load does not bring this frame back until
// removeSpriteFrames has run.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { _frames.erase(name); }

// Both are cleared together; otherwise the one-argument load would report success for sheets whose
// frames are gone.
void SpriteFrameCache::removeSpriteFrames() {
  _frames.clear();
  _loadedSheets.clear();
}

}  // namespace engine

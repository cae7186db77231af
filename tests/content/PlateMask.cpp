#include "PlateMask.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ImageDecode.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "gex/ExNode.h"

namespace content_test {

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

/// Sheet pictures by path, decoded once for the program.
const Picture& picture(const std::string& path) {
  static std::map<std::string, Picture> pictures;
  auto it = pictures.find(path);
  if (it != pictures.end()) return it->second;
  Picture& p = pictures[path];
  const std::vector<uint8_t> bytes = engine::FileUtils::getInstance()->getDataFromFile(path);
  if (!bytes.empty()) engine::decodeImageRGBA(bytes.data(), bytes.size(), p.rgba, p.width, p.height);
  return p;
}

}  // namespace

const engine::Sprite* plateSprite(const engine::Node* box) {
  if (auto* sprite = dynamic_cast<const engine::Sprite*>(box)) return sprite;
  if (!dynamic_cast<const gex::ExNode*>(box)) return nullptr;
  // A button made of a frame holds it as its back, the size of the button.
  for (const auto& child : box->getChildren()) {
    auto* back = dynamic_cast<const engine::Sprite*>(child.get());
    if (back && back->getContentSize().width == box->getContentSize().width &&
        back->getContentSize().height == box->getContentSize().height)
      return back;
  }
  return nullptr;
}

namespace {

/// The plate's pixel at `p` (its own space); nullptr outside its picture or
/// when the picture cannot be read.
const uint8_t* pixelAt(const engine::Sprite* plate, const engine::Vec2& p, bool* unknown) {
  *unknown = false;
  const engine::SpriteFrame* frame = plate->getDisplayFrame();
  const Picture* sheetPtr = frame && frame->getTexture() ? &picture(frame->getTexture()->getSourcePath()) : nullptr;
  if (!sheetPtr || sheetPtr->rgba.empty()) {
    *unknown = true;
    return nullptr;
  }
  const Picture& sheet = *sheetPtr;
  const engine::Size full = frame->getOriginalSize();
  const engine::Rect r = frame->getRect();
  const float w = r.size.width, h = r.size.height;
  // The trimmed picture's place in the untrimmed frame (y up), then its texel (y down).
  const float left = (full.width - w) * 0.5f + frame->getOffset().x;
  const float bottom = (full.height - h) * 0.5f + frame->getOffset().y;
  const float u = p.x - left, down = h - (p.y - bottom);
  if (u < 0.f || down < 0.f || u >= w || down >= h) return nullptr;
  int x = 0, y = 0;
  if (frame->isRotated()) {
    // Turned a quarter clockwise in the sheet.
    x = static_cast<int>(r.origin.x + (h - 1.f - down));
    y = static_cast<int>(r.origin.y + u);
  } else {
    x = static_cast<int>(r.origin.x + u);
    y = static_cast<int>(r.origin.y + down);
  }
  if (x < 0 || y < 0 || x >= sheet.width || y >= sheet.height) return nullptr;
  return &sheet.rgba[(static_cast<size_t>(y) * static_cast<size_t>(sheet.width) + static_cast<size_t>(x)) * 4];
}

/// Hue in degrees, saturation and value of a pixel, all from 0.
void hsv(const uint8_t* px, float* hue, float* sat, float* val) {
  const float r = px[0] / 255.f, g = px[1] / 255.f, b = px[2] / 255.f;
  const float hi = std::max({r, g, b}), lo = std::min({r, g, b}), d = hi - lo;
  *val = hi;
  *sat = hi > 0.f ? d / hi : 0.f;
  if (d <= 0.f) {
    *hue = 0.f;
  } else if (hi == r) {
    *hue = 60.f * std::fmod((g - b) / d + 6.f, 6.f);
  } else if (hi == g) {
    *hue = 60.f * ((b - r) / d + 2.f);
  } else {
    *hue = 60.f * ((r - g) / d + 4.f);
  }
}

/// Whether two pixels belong to one face of a plate: the same hue for
/// coloured faces (its gloss and gradient only lighten or darken it), a like
/// brightness for grey ones.
bool sameFace(const uint8_t* a, const uint8_t* b) {
  float ha, sa, va, hb, sb, vb;
  hsv(a, &ha, &sa, &va);
  hsv(b, &hb, &sb, &vb);
  if (sa < 0.25f || sb < 0.25f) return std::fabs(va - vb) < 0.35f && std::fabs(sa - sb) < 0.4f;
  const float dh = std::fabs(ha - hb);
  return std::min(dh, 360.f - dh) < 35.f;
}

}  // namespace

bool isPainted(const engine::Sprite* plate, const engine::Vec2& p) {
  bool unknown = false;
  const uint8_t* px = pixelAt(plate, p, &unknown);
  return unknown || (px && px[3] >= 128);
}

bool liesOnPaint(const engine::Sprite* plate, const engine::Node* space, const engine::Rect& r, float inset) {
  constexpr int kColumns = 8, kRows = 4;
  // The face is the plate's paint under the label's middle.
  bool unknown = false;
  const engine::Vec2 middle = plate->convertToNodeSpace(space->convertToWorldSpace(engine::Vec2(r.getMidX(), r.getMidY())));
  const uint8_t* face = pixelAt(plate, middle, &unknown);
  if (unknown) return true;
  if (!face || face[3] < 128) return false;
  const float x0 = r.getMinX() + inset, x1 = r.getMaxX() - inset;
  const float y0 = r.getMinY() + inset, y1 = r.getMaxY() - inset;
  if (x1 < x0 || y1 < y0) return true;
  for (int i = 0; i <= kColumns; ++i) {
    for (int j = 0; j <= kRows; ++j) {
      const engine::Vec2 p(x0 + (x1 - x0) * static_cast<float>(i) / kColumns, y0 + (y1 - y0) * static_cast<float>(j) / kRows);
      const engine::Vec2 onPlate = plate->convertToNodeSpace(space->convertToWorldSpace(p));
      const uint8_t* px = pixelAt(plate, onPlate, &unknown);
      if (!px || px[3] < 128 || !sameFace(face, px)) return false;
    }
  }
  return true;
}

}  // namespace content_test

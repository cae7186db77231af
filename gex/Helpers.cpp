// Sprite-frame fallback, text replacement, calendar comparisons and subtree
// scaling.
#include "gex/Helpers.h"

#include <ctime>
#include <deque>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"

namespace gex {

namespace {
constexpr const char* kErrorFrame = "error.png";

/// A small opaque magenta square: visible wherever a picture is missing,
/// even when the placeholder image itself did not ship.
engine::Texture2D* makePlaceholderTexture() {
  constexpr int kSide = 8;
  std::vector<uint8_t> pixels(kSide * kSide * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = 255;
    pixels[i + 1] = 0;
    pixels[i + 2] = 255;
    pixels[i + 3] = 255;
  }
  return engine::Texture2D::createWithRGBA(pixels.data(), kSide, kSide);
}

std::tm localDate(int t) {
  const std::time_t when = t < 0 ? 0 : static_cast<std::time_t>(t);
  std::tm out{};
  localtime_r(&when, &out);
  return out;
}

int nowSeconds() { return static_cast<int>(engine::Clock::current().epochSeconds()); }

enum class Axis { X, Y, Both };

void scaleSubtree(engine::Node* node, float s, Axis axis) {
  if (!node) return;
  const float current = axis == Axis::Y ? node->getScaleY() : node->getScaleX();
  if (current == 0.f) {
    // No factor exists from scale 0: the node gets `s` and its subtree keeps its scales.
    if (axis != Axis::Y) node->setScaleX(s);
    if (axis != Axis::X) node->setScaleY(s);
    return;
  }
  const float factor = s / current;
  std::deque<engine::Node*> queue{node};
  while (!queue.empty()) {
    engine::Node* n = queue.front();
    queue.pop_front();
    if (axis != Axis::Y) n->setScaleX(n->getScaleX() * factor);
    if (axis != Axis::X) n->setScaleY(n->getScaleY() * factor);
    for (engine::Node* child : n->getChildren()) queue.push_back(child);
  }
}
}  // namespace

engine::SpriteFrame* safeSpriteFrame(const std::string& name) {
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
  if (engine::SpriteFrame* frame = frames->getSpriteFrameByName(name)) return frame;
  if (engine::SpriteFrame* frame = frames->getSpriteFrameByName(kErrorFrame)) return frame;
  engine::TextureCache* textures = engine::TextureCache::getInstance();
  engine::Texture2D* texture = textures->addImage(kErrorFrame);
  if (!texture) {
    texture = makePlaceholderTexture();
    if (!texture) return nullptr;
    textures->addTexture(texture, kErrorFrame);
  }
  const engine::Size size = texture->getContentSize();
  engine::SpriteFrame* frame =
      engine::SpriteFrame::createWithTexture(texture, engine::Rect(0.f, 0.f, size.width, size.height));
  if (!frame) return nullptr;
  frames->addSpriteFrame(frame, kErrorFrame);
  return frame;
}

std::string& replace(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  size_t p = text.find(from, 0);
  while (p != std::string::npos) {
    text.replace(p, from.size(), to);
    // Search on one character after the start of the replacement, passing
    // over matches that lie wholly inside the inserted text: those come from
    // `to` itself (replacing "a" by "ba") and would be replaced for ever.
    const size_t insertedEnd = p + to.size();
    size_t next = text.find(from, p + 1);
    while (next != std::string::npos && next + from.size() <= insertedEnd) next = text.find(from, next + 1);
    p = next;
  }
  return text;
}

std::string& safePath(std::string& path) {
  replace(path, "//", "/");
  replace(path, "\\", "/");
  return path;
}

bool isTimeTomorrow(int t, int now) {
  const std::tm a = localDate(t), b = localDate(now);
  return b.tm_year > a.tm_year || b.tm_mon > a.tm_mon || b.tm_mday > a.tm_mday;
}

bool isTimeTomorrow(int t) { return isTimeTomorrow(t, nowSeconds()); }

bool isTimeMonth(int t, int now) {
  const std::tm a = localDate(t), b = localDate(now);
  return b.tm_year > a.tm_year || b.tm_mon > a.tm_mon;
}

bool isTimeMonth(int t) { return isTimeMonth(t, nowSeconds()); }

void setAllChildScaleX(engine::Node* node, float s) { scaleSubtree(node, s, Axis::X); }
void setAllChildScaleY(engine::Node* node, float s) { scaleSubtree(node, s, Axis::Y); }
void setAllChildScale(engine::Node* node, float s) { scaleSubtree(node, s, Axis::Both); }

}  // namespace gex

// The depth of a sea floor, laid over its picture: slow shafts of light
// falling from the surface, motes drifting in the water, bubbles rising from
// the floor and, on the deep floor, the breathing glow of its anemones.
// Everything moves by fixed functions of the time the node has run (no
// random draws), so a frozen sea stands still and every run looks the same.
// The places are worked out when the depth is drawn (or its sprites are
// asked for), not on every tick: a sea that is played without being shown
// spends nothing on its motes.
// Frames come from "gres/effect/floor.plist".
#pragma once

#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "game/NodeClock.h"

namespace engine {
class Sprite;
}  // namespace engine

/// What one floor shows.
struct SeaDepthLook {
  /// Brightness of the light shafts, 0..1 (0: none).
  float shafts = 0.f;
  /// Motes drifting in the water, and their colour.
  int specks = 0;
  engine::Color3B speckColor = engine::Color3B::white();
  /// Points on the floor bubbles rise from (design points).
  std::vector<engine::Vec2> vents;
  /// A glow on the floor: where, how wide (points), its colour.
  struct Glow {
    engine::Vec2 at;
    float size = 100.f;
    engine::Color3B color = engine::Color3B::white();
  };
  std::vector<Glow> glows;
};

class SeaDepth : public ClockSharing<engine::Node> {
 public:
  static constexpr const char* kShaftFrame = "light_shaft.png";
  static constexpr const char* kSpeckFrame = "sea_speck.png";
  static constexpr const char* kBubbleFrame = "sea_bubble.png";
  static constexpr const char* kGlowFrame = "floor_glow.png";
  /// Shafts of light, and bubbles that rise from each vent at once.
  static constexpr int kShafts = 4;
  static constexpr int kBubblesPerVent = 5;

  /// The depth of a floor over `area`; nullptr when the floor sheet is not loaded.
  static SeaDepth* createInst(const SeaDepthLook& look, const engine::Size& area);
  ~SeaDepth() override;

  using engine::Node::init;
  virtual bool init(const SeaDepthLook& look, const engine::Size& area);

  /// The sprites, placed for the time the depth has moved.
  const std::vector<engine::Sprite*>& getShafts() const { return settled()._shafts; }
  const std::vector<engine::Sprite*>& getSpecks() const { return settled()._specks; }
  const std::vector<engine::Sprite*>& getBubbles() const { return settled()._bubbles; }
  const std::vector<engine::Sprite*>& getGlows() const { return settled()._glows; }

  void onEnter() override;
  void onExit() override;
  /// Moves everything on by dt.
  void update(float dt) override;
  void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) override;

 private:
  SeaDepth() = default;
  /// Places every sprite for `_time` unless they already stand there.
  const SeaDepth& settled() const;
  void place() const;

  SeaDepthLook _look;
  engine::Size _area;
  double _time = 0.0;  ///< seconds the depth has moved
  mutable double _placedAt = -1.0;  ///< the time the sprites were last placed for
  // Children of this node, held by it.
  std::vector<engine::Sprite*> _shafts, _specks, _bubbles, _glows;
};

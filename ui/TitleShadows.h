// The title's living water: shadows of fish and a ray gliding over the
// shallow floor under the surface, each on its own slow, winding way across
// the screen and round again, wagging as it swims. They move by fixed
// functions of the time the node has run (no random draws), so every visit
// looks the same. Frames "fish_shadow_1.png".."3" of "gres/effect/floor.plist".
#pragma once

#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}  // namespace engine

class TitleShadows : public engine::Node {
 public:
  /// Shadows at once.
  static constexpr int kShadows = 7;

  /// Shadows over an area of `area`; nullptr when the frames are not loaded.
  static TitleShadows* create(const engine::Size& area);
  ~TitleShadows() override;

  using engine::Node::init;
  bool init(const engine::Size& area);

  const std::vector<engine::Sprite*>& getShadows() const { return _shadows; }

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

 private:
  TitleShadows() = default;
  void place();

  engine::Size _area;
  double _time = 0.0;
  std::vector<engine::Sprite*> _shadows;  ///< children, held by this node
};

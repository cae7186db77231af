// Shows part of a sprite as a progress fill: a radial sweep around a
// mid-point (clockwise from straight up, or counter-clockwise in reverse) or
// a bar growing from the mid-point along the axes its change rate enables.
// Progress actions drive it through its percentage.
#pragma once

#include <vector>

#include "engine/actions/ActionTargets.h"
#include "engine/base/Ref.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

enum class ProgressTimerType { RADIAL, BAR };

class ProgressTimer : public Node, public PercentageTarget {
 public:
  /// A radial timer at 0 % showing `sprite` (retained; not added as a child).
  static ProgressTimer* create(Sprite* sprite);

  void setType(ProgressTimerType type) { _type = type; }
  ProgressTimerType getType() const { return _type; }
  /// 0..100 (clamped).
  void setPercentage(float percentage) override;
  float getPercentage() const override { return _percentage; }
  /// Radial: the centre of the sweep. Bar: where the fill grows from
  /// (0 the left/bottom edge, 1 the right/top edge). Unit square of the sprite.
  void setMidpoint(const Vec2& midpoint);
  const Vec2& getMidpoint() const { return _midpoint; }
  /// Bar only: per axis 1 = the fill grows along it, 0 = always full along it.
  void setBarChangeRate(const Vec2& rate) { _barChangeRate = rate; }
  const Vec2& getBarChangeRate() const { return _barChangeRate; }
  /// Radial only: sweep counter-clockwise.
  void setReverseDirection(bool reverse) { _reverseDirection = reverse; }
  bool isReverseDirection() const { return _reverseDirection; }
  void setReverseProgress(bool reverse) { setReverseDirection(reverse); }

  /// The sprite whose picture is filled; its content size becomes ours.
  void setSprite(Sprite* sprite);
  Sprite* getSprite() const { return _sprite.get(); }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  ProgressTimer() = default;
  ~ProgressTimer() override;
  bool initWithSprite(Sprite* sprite);

 private:
  RefPtr<Sprite> _sprite;
  ProgressTimerType _type = ProgressTimerType::RADIAL;
  float _percentage = 0.f;
  Vec2 _midpoint{0.5f, 0.5f};
  Vec2 _barChangeRate{1.f, 1.f};
  bool _reverseDirection = false;
  std::vector<V3F_C4B_T2F> _vertices;  ///< scratch, rebuilt each draw
  std::vector<uint16_t> _indices;
};

}  // namespace engine

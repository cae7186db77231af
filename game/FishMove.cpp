// The movement of one fish, built when it is born: where it enters, its place
// in the formation, the corrections that keep it from popping up or vanishing
// on the screen, and one timed bezier leg per path segment.
#include <cmath>

#include "engine/actions/ActionRepeat.h"
#include "engine/render/AnimationCache.h"
#include "game/DesignArea.h"
#include "game/Fish.h"
#include "game/PlayDepths.h"
#include "game/StepAction.h"

namespace {

/// Degrees to radians as the movement has always computed it.
constexpr float kDegToRad = 0.017453289f;
/// Single-file fish follow one another at this many body lengths.
constexpr float kFileGap = 1.4f;

/// Whether the fish's box with its anchor at `at`, turned by `degrees`
/// about it, shows on the screen.
bool onScreen(const engine::Vec2& at, const engine::Size& size, const engine::Vec2& anchor, float degrees) {
  // One quad for every birth, so that a pooled fish is born without allocating.
  static gex::Quad body(4);
  const engine::Vec2 o(at.x - anchor.x * size.width, at.y - anchor.y * size.height);
  body[0] = gex::rotatePoint(o, at, degrees);
  body[1] = gex::rotatePoint(engine::Vec2(o.x + size.width, o.y), at, degrees);
  body[2] = gex::rotatePoint(engine::Vec2(o.x + size.width, o.y + size.height), at, degrees);
  body[3] = gex::rotatePoint(engine::Vec2(o.x, o.y + size.height), at, degrees);
  return gex::isAreaCollid(body, designQuad());
}

}  // namespace

float Fish::offsetRadians(float degrees) const {
  return (isFlippedX() ? degrees + 180.f : degrees) * kDegToRad;
}

bool Fish::born() {
  runCurAction();
  stopAction(_moveAction.get());
  _moveSteps->clear();
  _hasMove = false;
  engine::Animation* swim = engine::AnimationCache::getInstance()->getAnimation(_info->ani);
  if (_path.empty() || !swim || swim->getFrames().empty()) return false;

  const float s = _moveSpeed;
  const engine::Size size = getContentSize();
  const float w = size.width, h = size.height;
  const engine::Vec2 anchor = getAnchorPoint();
  engine::Vec2 p = _path.front().start;

  // A fish entering from the left edge is mirrored, so that it faces right.
  const bool fromLeft = p.x <= 0.f;
  setFlippedX(fromLeft);
  _baseAngle = fromLeft ? -90.f : 90.f;

  // Place in the formation.
  engine::Vec2 offset;
  const float r0 = offsetRadians(_baseAngle + gex::angle(p, _path.front().con1));
  if (_moveInfo.type == 0 && _moveInfo.index > 0) {
    // Fish 1 and 2 swim one body length back on either side, 3 and 4 two, ...
    const float k = static_cast<float>((_moveInfo.index - 1) / 2 + 1);
    const engine::Vec2 behind(p.x + w * std::cos(r0) * k, p.y - w * std::sin(r0) * k);
    offset = gex::rangePoint(p, behind, _moveInfo.index % 2 == 1 ? h : -h) - p;
  } else if (_moveInfo.type == 1) {
    _moveSteps->addWait(static_cast<float>(_moveInfo.index) * w * kFileGap * s + _moveInfo.time);
  }
  p = p + offset;

  for (size_t i = 0; i < _path.size(); ++i) {
    const stPathInfo& segment = _path[i];
    const engine::Vec2 c1 = segment.con1 + offset;
    const engine::Vec2 c2 = segment.con2 + offset;
    const engine::Vec2 e = segment.end + offset;
    if (i == 0) {
      // A fish whose first place would show on the screen starts one body
      // length further back, so that it swims in rather than popping up.
      const float a = _baseAngle + gex::angle(p, c1);
      if (onScreen(p, size, anchor, a)) {
        const float ra = offsetRadians(a);
        p = engine::Vec2(p.x + w * std::cos(ra), p.y - w * std::sin(ra));
      }
      setRotation(a);
      setPosition(p);
    }
    bool exitMove = false;
    float exitRadians = 0.f;
    if (i + 1 == _path.size()) {
      // A path ending on the screen is carried on in a straight line until
      // the fish has surely left it.
      const float a = _baseAngle + gex::angle(c2, e);
      if (onScreen(e, size, anchor, a)) {
        exitMove = true;
        exitRadians = offsetRadians(a);
      }
    }
    // The leg lasts as long as its control polygon, not the curve itself.
    const float legLength = gex::range(p, c1) + gex::range(c1, c2) + gex::range(c2, e);
    _moveSteps->addBezierTo(legLength * s, c1, c2, e, segment.type, static_cast<float>(segment.param));
    if (exitMove) {
      _moveSteps->addMoveBy(s * kExitMove, engine::Vec2(-kExitMove * std::cos(exitRadians),
                                                        kExitMove * std::sin(exitRadians)));
    }
    p = e;
  }
  _moveSteps->addCall([](engine::Node* n) { static_cast<Fish*>(n)->moveEnd(); });
  _moveAction->setSpeed(1.f);
  _hasMove = true;
  setLocalZOrder(SEA_Z_FISH_DEEPEST);
  return true;
}

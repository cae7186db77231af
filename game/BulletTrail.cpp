// The trail a bullet drags along each leg of its flight. Trails are drawn in
// the bullet's parent, one step below it. When a leg ends, its trail stays
// behind a moment and then disappears; a hidden trail is kept and used again
// by a later leg, so a bullet that has flown a few times makes no new ones.
#include "game/Bullet.h"
#include "game/StepAction.h"
#include "gex/EditorMgr.h"
#include "gex/Geometry.h"

namespace {

void hideTrail(engine::Node* trail) {
  trail->stopAllActions();
  trail->setVisible(false);
}

}  // namespace

Bullet::Trail* Bullet::takeTrail(const std::string& gui) {
  for (Trail& trail : _trails) {
    engine::Node* node = trail.node.get();
    if (trail.gui == gui && !node->isVisible() && node->getNumberOfRunningActions() == 0) return &trail;
  }
  engine::Node* node = gex::EditorMgr::sharedEditorMgr()->readUIFormFile("gres/ui/" + gui);
  if (!node) return nullptr;
  Trail trail;
  trail.node = node;
  trail.flight = StepAction::create();
  trail.drop = StepAction::create();
  trail.gui = gui;
  trail.layoutPos = node->getPosition();
  _trails.push_back(std::move(trail));
  return &_trails.back();
}

void Bullet::startTrail(const engine::Vec2& target, float seconds) {
  engine::Node* parent = getParent();
  if (!parent) return;
  dropTrail(kTrailLinger);
  Trail* trail = takeTrail(_info.par);
  if (!trail) return;
  engine::Node* node = trail->node.get();
  shareClock(node, getScheduler(), getActionManager());
  // From the middle of the bullet, turned with it about its foot.
  node->setPosition(gex::rotatePoint(gex::midNodeP(this) + trail->layoutPos, getPosition(), getRotation()));
  node->setVisible(false);
  const int z = getLocalZOrder() - 1;
  if (node->getParent() != parent) {
    node->removeFromParent();
    parent->addChild(node, z);
  } else {
    parent->reorderChild(node, z);
  }
  StepAction* flight = trail->flight.get();
  flight->clear();
  flight->addWait(_delayTime);
  flight->addShow();
  flight->addMoveTo(seconds, target);
  node->runAction(flight);
  _trail = node;
}

void Bullet::dropTrail(float seconds) {
  engine::Node* node = _trail;
  if (!node) return;
  _trail = nullptr;
  if (seconds <= 0.f) {
    hideTrail(node);
    return;
  }
  for (Trail& trail : _trails) {
    if (trail.node.get() != node) continue;
    StepAction* drop = trail.drop.get();
    drop->clear();
    drop->addWait(seconds);
    drop->addCall(hideTrail);
    node->runAction(drop);
    return;
  }
}

void Bullet::releaseTrails() {
  for (Trail& trail : _trails) trail.node->removeFromParent();
  _trails.clear();
  _trail = nullptr;
}

/*
 * Plays a one-shot frame animation as a sprite on the caller's layer; the sprite removes itself
 * after the last frame.
 */
#include "game/CatchBurst.h"

#include <algorithm>
#include <vector>

#include "data/Config.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/Animate.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Animation.h"
#include "game/NodeClock.h"

namespace catchburst {

engine::Node* play(engine::Node* layer, const engine::Vec2& at, float size, const engine::Node* clockOf) {
  if (!layer) return nullptr;
  const std::vector<engine::SpriteFrame*> frames = Config::getAniArray(kFrames);
  if (frames.empty()) return nullptr;
  engine::Sprite* burst = engine::Sprite::createWithSpriteFrame(frames.front());
  if (!burst) return nullptr;
  // Done before runAction, so the animation is started on the action manager taken from clockOf.
  if (clockOf) shareClock(burst, clockOf->getScheduler(), clockOf->getActionManager());
  // The ring starts about the fish's size and grows past it.
  const float width = std::max(1.f, burst->getContentSize().width);
  // With width 200, size 100 gives 0.6, size 20 gives 0.12 and is raised to 0.4, and size 400
  // gives 2.4 and is cut to 1.5.
  burst->setScale(std::clamp(size * 1.2f / width, 0.4f, 1.5f));
  burst->setPosition(at);
  burst->runAction(engine::Sequence::create(engine::Animate::create(engine::Animation::create(frames, kFrameTime)),
                                            engine::RemoveSelf::create()));
  layer->addChild(burst, kZOrder);
  // The layer holds the sprite only until RemoveSelf runs, so the pointer is good for the
  // animation's length at most.
  return burst;
}

}  // namespace catchburst

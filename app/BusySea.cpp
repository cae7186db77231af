/*
 * Counts the busy fish and bullets and adds only the shortfall, aiming the shots in the form's own
 * space.
 */
#include "app/BusySea.h"

#include "game/Bullet.h"
#include "game/Fish.h"
#include "game/FormMap.h"
#include "gex/Geometry.h"

namespace app {

// With 27 bullets busy and 30 wanted, at most three shots go out; the first refused shot ends the
// loop.
void keepSeaBusy(FormMap& form, const Fish* target, std::size_t fish, std::size_t bullets) {
  const std::size_t swimming = form.getFishes().countBusy();
  if (swimming < fish) form.randomShoal(static_cast<int>(fish - swimming));
  if (!target || !target->getParent()) return;
  const engine::Vec2 base(form.getContentSize().width * 0.5f, FormMap::kCannonBaseY);
  const engine::Vec2 aim = form.convertToNodeSpace(target->getParent()->convertToWorldSpace(target->getPosition()));
  const float angle = gex::angle(base, aim);
  for (std::size_t b = form.getBullets().countBusy(); b < bullets; ++b) {
    if (!form.shoot(form.getWeapon(), angle, aim, 1, form.getShotPer())) break;
  }
}

}  // namespace app

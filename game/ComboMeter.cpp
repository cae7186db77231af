/*
 * Keeps the combo's count, power and level and times its decay. setPower moves the level, tick
 * tells when a step is due, and decayed only works out the lower power, which takes effect once
 * handed to setPower.
 */
#include "game/ComboMeter.h"

#include "data/Config.h"
#include "gex/IntCode.h"

int ComboMeter::code(int v) { return gex::codeInt(v); }

ComboMeter::ComboMeter() : _comboLv(code(0)), _comboNum(code(0)), _comboPower(code(0)) {}

void ComboMeter::reset() {
  const stComboInfo rest = Config::getComboInfo(0);
  _isCombo = false;
  _comboLv = _comboNum = _comboPower = code(0);
  _comboTime = static_cast<float>(rest.combo_time) / 1000.f;
  _top = rest.power;
}

void ComboMeter::setPower(int p) {
  if (p < 1) {
    reset();
    return;
  }
  if (_top > p) {
    _comboPower = code(p);
    return;
  }
  // One call climbs one level at most, even when p also passes the next bar.
  const stComboInfo next = Config::getComboInfo(level() + 1);
  if (next.lv == -1) {
    // The top level: the bar stays full.
    _comboPower = code(_top);
    return;
  }
  _comboLv = code(next.lv);
  _comboPower = code(p);
  _top = next.power;
}

bool ComboMeter::tick(float dt) {
  _comboTime -= dt;
  if (_comboTime > 0.f) return false;
  _comboTime = static_cast<float>(Config::getComboInfo(level()).combo_time) / 1000.f;
  return true;
}

int ComboMeter::decayed() const {
  // With a bar of 200 and combo_num 50 a step takes 10, so power 100 becomes 90.
  const float step = static_cast<float>(_top) * static_cast<float>(Config::getComboInfo(level()).combo_num) / 1000.f;
  return static_cast<int>(static_cast<float>(power()) - step);
}

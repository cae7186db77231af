// A node that takes part in touch routing and writes every offer it gets to a
// shared log ("name:phase"), answering each phase as told. Also builds
// touches at design points.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "gex/TouchDelegate.h"

namespace gex_test {

class TouchProbe : public engine::Node, public gex::TouchDelegate {
 public:
  /// An autoreleased probe covering (x, y, w, h) of its parent (anchor 0, 0).
  static TouchProbe* create(const std::string& name, std::vector<std::string>* log, float x, float y,
                            float w, float h) {
    return engine::makeAutoreleased(new TouchProbe(name, log), [&](TouchProbe& p) {
      p.setPosition(x, y);
      p.setContentSize(engine::Size(w, h));
    });
  }

  bool onTouchBegan(engine::Touch*, engine::Event*) override { return record("began", takeBegan); }
  bool onTouchMoved(engine::Touch*, engine::Event*) override { return record("moved", takeMoved); }
  bool onTouchEnded(engine::Touch*, engine::Event*) override { return record("ended", takeEnded); }
  bool onTouchCancelled(engine::Touch*, engine::Event*) override { return record("cancelled", true); }

  bool takeBegan = true;
  bool takeMoved = true;
  bool takeEnded = true;
  /// Runs after an offer is logged (phase name given).
  std::function<void(const std::string&)> onOffer;

 private:
  TouchProbe(std::string name, std::vector<std::string>* log) : _name(std::move(name)), _log(log) {}
  bool record(const char* phase, bool answer) {
    _log->push_back(_name + ":" + phase);
    if (onOffer) onOffer(phase);
    return answer;
  }
  std::string _name;
  std::vector<std::string>* _log;
};

/// A touch at design point (x, y).
inline engine::Touch* touchAt(float x, float y, int id = 1) {
  engine::Touch* t = engine::Touch::create();
  t->setLocation(id, engine::Vec2(x, y));
  return t;
}
/// Moves a touch to design point (x, y).
inline void moveTouch(engine::Touch* t, float x, float y) { t->setLocation(t->getID(), engine::Vec2(x, y)); }

inline std::string joined(const std::vector<std::string>& log) {
  std::string out;
  for (const std::string& s : log) out += (out.empty() ? "" : " ") + s;
  return out;
}

}  // namespace gex_test

// A frame animation: sprite frames shown one after another, each for
// delayPerUnit seconds, played by the Animate action.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class Animation : public Ref {
 public:
  static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                           unsigned loops = 1);
  static Animation* create() { return create({}, 0.f); }

  void addSpriteFrame(SpriteFrame* frame);
  const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return _frames; }
  float getDelayPerUnit() const { return _delayPerUnit; }
  void setDelayPerUnit(float d) { _delayPerUnit = d; }
  /// Duration of one pass: frame count x delayPerUnit.
  float getDuration() const { return _delayPerUnit * static_cast<float>(_frames.size()); }
  unsigned getLoops() const { return _loops; }
  void setLoops(unsigned loops) { _loops = loops; }
  /// When true, Animate puts the sprite's original frame back when it stops.
  bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
  void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }

  Animation* clone() const;

 protected:
  Animation() = default;

 private:
  std::vector<RefPtr<SpriteFrame>> _frames;
  float _delayPerUnit = 0.f;
  unsigned _loops = 1;
  bool _restoreOriginalFrame = false;
};

}  // namespace engine

// Opacity and colour over time. FadeIn and FadeOut always run the whole ramp
// (0 -> 255 and 255 -> 0), so a freshly built, opaque node fades in without
// being made transparent first; FadeTo starts from the current opacity.
// TintTo goes from the current colour to a colour, TintBy adds signed deltas
// (clamped to 0..255 per channel).
#pragma once

#include <cstdint>

#include "engine/base/Types.h"
#include "engine/scene/Action.h"

namespace engine {

class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  FadeTo* clone() const override;
  FadeTo* reverse() const override { return nullptr; }

 protected:
  uint8_t _fromOpacity = 255;
  uint8_t _toOpacity = 255;
};

/// Opacity 0 -> 255.
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  void startWithTarget(Node* target) override;
  FadeIn* clone() const override;
  FadeTo* reverse() const override;
};

/// Opacity 255 -> 0.
class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  void startWithTarget(Node* target) override;
  FadeOut* clone() const override;
  FadeTo* reverse() const override;
};

class TintTo : public ActionInterval {
 public:
  static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  TintTo* clone() const override;
  TintTo* reverse() const override { return nullptr; }

 private:
  Color3B _from;
  Color3B _to;
};

class TintBy : public ActionInterval {
 public:
  static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  TintBy* clone() const override;
  TintBy* reverse() const override;

 private:
  int16_t _deltaR = 0, _deltaG = 0, _deltaB = 0;
  Color3B _from;
};

}  // namespace engine

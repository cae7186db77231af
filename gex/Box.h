// A modal dialog: a form that dims everything beneath it and, by touch
// priority -1 and by claiming every touch, keeps touches from the screens
// below while it is open.
#pragma once

#include "gex/Form.h"

namespace gex {

class Box : public Form {
 public:
  static Box* createInst();

  ~Box() override;
  /// Black veil at alpha 200 over _baseSize, touch priority -1.
  bool init() override;

 protected:
  Box() = default;
};

}  // namespace gex

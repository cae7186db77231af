// A boxed int that can travel where engine objects are expected: as a node's
// user object, inside an Array, or as the payload of a notification.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Integer : public Ref {
 public:
  /// Autoreleased box holding `value`.
  static Integer* create(int value);
  int getValue() const { return _value; }
  void setValue(int value) { _value = value; }

 private:
  explicit Integer(int value) : _value(value) {}
  int _value;
};

}  // namespace engine

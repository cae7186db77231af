// A boxed piece of text that can travel where engine objects are expected
// (user objects, arrays, notification payloads).
#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

class String : public Ref {
 public:
  /// Autoreleased box holding a copy of `text` (nullptr reads as empty).
  static String* create(const char* text);
  static String* create(const std::string& text);
  const char* getCString() const { return _text.c_str(); }
  const std::string& getString() const { return _text; }
  void setString(const std::string& text) { _text = text; }

 private:
  explicit String(std::string text) : _text(std::move(text)) {}
  std::string _text;
};

}  // namespace engine

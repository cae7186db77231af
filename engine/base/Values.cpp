// Bodies of the small boxed value objects: Integer, String and Array.
#include <algorithm>

#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

namespace engine {

Integer* Integer::create(int value) {
  auto* box = new Integer(value);
  box->autorelease();
  return box;
}

String* String::create(const char* text) { return create(std::string(text ? text : "")); }

String* String::create(const std::string& text) {
  auto* box = new String(text);
  box->autorelease();
  return box;
}

Array* Array::create() {
  auto* array = new Array();
  array->autorelease();
  return array;
}

Array::~Array() { removeAllObjects(); }

void Array::addObject(Ref* object) {
  if (!object) return;
  object->retain();
  _objects.push_back(object);
}

Ref* Array::objectAtIndex(std::size_t index) const {
  return index < _objects.size() ? _objects[index] : nullptr;
}

Ref* Array::lastObject() const { return _objects.empty() ? nullptr : _objects.back(); }

bool Array::containsObject(const Ref* object) const { return indexOfObject(object) != npos; }

std::size_t Array::indexOfObject(const Ref* object) const {
  auto it = std::find(_objects.begin(), _objects.end(), object);
  return it == _objects.end() ? npos : static_cast<std::size_t>(it - _objects.begin());
}

void Array::removeObject(Ref* object) { removeObjectAtIndex(indexOfObject(object)); }

void Array::removeObjectAtIndex(std::size_t index) {
  if (index >= _objects.size()) return;
  Ref* object = _objects[index];
  _objects.erase(_objects.begin() + static_cast<std::ptrdiff_t>(index));
  object->release();
}

void Array::removeAllObjects() {
  // Release after emptying, so a destructor that looks at this array sees it consistent.
  std::vector<Ref*> old;
  old.swap(_objects);
  for (Ref* object : old) object->release();
}

}  // namespace engine

// Bodies of the small boxed value objects: Integer, String and Array.
#include <algorithm>

#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

namespace engine {

Integer* Integer::create(int value) { return makeAutoreleased(new Integer(value), noInit); }

String* String::create(const char* text) { return create(std::string(text ? text : "")); }

String* String::create(const std::string& text) { return makeAutoreleased(new String(text), noInit); }

Array* Array::create() { return makeAutoreleased(new Array(), noInit); }

Array::~Array() { removeAllObjects(); }

void Array::addObject(Ref* object) {
  if (object) _objects.push_back(object);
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
  RefPtr<Ref> object = std::move(_objects[index]);  // released after the list is consistent again
  _objects.erase(_objects.begin() + static_cast<std::ptrdiff_t>(index));
}

void Array::removeAllObjects() {
  // Release after emptying, so a destructor that looks at this array sees it consistent.
  std::vector<RefPtr<Ref>> old;
  old.swap(_objects);
}

}  // namespace engine

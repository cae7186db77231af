#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {
namespace {
std::vector<AutoreleasePool*>& poolStack() {
  static std::vector<AutoreleasePool*> stack;
  return stack;
}
}  // namespace

AutoreleasePool::AutoreleasePool() { poolStack().push_back(this); }

AutoreleasePool::~AutoreleasePool() {
  clear();
  auto& stack = poolStack();
  stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

void AutoreleasePool::addObject(Ref* object) { _objects.push_back(object); }

void AutoreleasePool::clear() {
  std::vector<Ref*> draining;
  draining.swap(_objects);
  for (Ref* object : draining) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

AutoreleasePool* AutoreleasePool::current() {
  auto& stack = poolStack();
  if (stack.empty()) {
    // The program-wide pool lives until exit; it is never destroyed so that
    // objects autoreleased during static destruction have somewhere to go.
    static AutoreleasePool* programPool = new AutoreleasePool();
    (void)programPool;
  }
  return stack.back();
}

}  // namespace engine

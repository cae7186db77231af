/*
 * Counts references with plain, non-atomic arithmetic, so threads must not race on one object; the
 * release that reaches zero deletes it.
 */
#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
  assert(_referenceCount > 0);
  ++_referenceCount;
}

void Ref::release() {
  assert(_referenceCount > 0);
  if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::current()->addObject(this);
  return this;
}

}  // namespace engine

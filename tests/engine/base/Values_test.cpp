// Boxed values and the object array: what the array keeps alive and when it lets go.
#include <gtest/gtest.h>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

namespace engine {
namespace {

TEST(Values, ArrayKeepsItsObjectsAliveUntilRemoved) {
  AutoreleasePool pool;
  RefPtr<Array> array(Array::create());
  Integer* seven = Integer::create(7);
  String* name = String::create("net");
  array->addObject(seven);
  array->addObject(name);
  array->addObject(seven);  // twice is allowed
  array->addObject(nullptr);
  pool.clear();  // only the array holds them now
  ASSERT_EQ(array->count(), 3u);
  EXPECT_EQ(static_cast<Integer*>(array->objectAtIndex(0))->getValue(), 7);
  EXPECT_STREQ(static_cast<String*>(array->objectAtIndex(1))->getCString(), "net");
  EXPECT_EQ(array->objectAtIndex(3), nullptr);
  EXPECT_EQ(seven->getReferenceCount(), 2u);

  array->removeObject(seven);  // the first one only
  EXPECT_EQ(array->count(), 2u);
  EXPECT_EQ(array->indexOfObject(seven), 1u);
  EXPECT_EQ(seven->getReferenceCount(), 1u);
  RefPtr<Ref> keepName(name);
  array->removeAllObjects();
  EXPECT_EQ(array->count(), 0u);
  EXPECT_FALSE(array->containsObject(name));
  EXPECT_EQ(name->getReferenceCount(), 1u);  // only keepName
}

TEST(Values, StringFromNullIsEmpty) {
  AutoreleasePool pool;
  EXPECT_STREQ(String::create(static_cast<const char*>(nullptr))->getCString(), "");
}

}  // namespace
}  // namespace engine

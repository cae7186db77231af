// The game's random source: a seed fixes the whole sequence, and each draw
// stays in its documented range while reaching all of it.
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

std::vector<int> draws(engine::Random& r, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(r.nextRand());
  return out;
}

TEST(Random, ASeedFixesTheSequence) {
  engine::Random a(77);
  engine::Random b(77);
  engine::Random other(78);
  const std::vector<int> first = draws(a, 50);
  EXPECT_EQ(first, draws(b, 50));
  EXPECT_NE(first, draws(other, 50));
  // Seeding again starts the same sequence over, also for the shared source.
  a.seed(77);
  EXPECT_EQ(draws(a, 50), first);
  EXPECT_EQ(a.getSeed(), 77u);
  engine::Random& shared = engine::Random::shared();
  const uint32_t before = shared.getSeed();
  shared.seed(77);
  EXPECT_EQ(draws(shared, 50), first);
  shared.seed(before);
}

TEST(Random, DrawsStayInTheirRangesAndReachAllOfThem) {
  struct Case {
    int lo, hi;
  } cases[] = {{0, 9}, {-3, 3}, {5, 5}, {1, 1000}};
  engine::Random r(2024);
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
      const int v = r.nextInt(c.lo, c.hi);
      ASSERT_GE(v, c.lo) << c.lo << ".." << c.hi;
      ASSERT_LE(v, c.hi) << c.lo << ".." << c.hi;
      seen.insert(v);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1) << c.lo << ".." << c.hi;
  }
  EXPECT_EQ(r.nextInt(4, 2), 4) << "an empty range gives its low end";
  float lowest = 1.f;
  float highest = 0.f;
  for (int i = 0; i < 20000; ++i) {
    const float f = r.nextFloat();
    ASSERT_GE(f, 0.f);
    ASSERT_LT(f, 1.f);
    lowest = std::min(lowest, f);
    highest = std::max(highest, f);
    const int n = r.nextRand();
    ASSERT_GE(n, 0);
  }
  EXPECT_LT(lowest, 0.01f);
  EXPECT_GT(highest, 0.99f);
}

}  // namespace

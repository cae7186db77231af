// The real sea as a player meets it, played by the driven scene on the
// game's own tables: the groups keep apart instead of swimming over one
// another in clumps. (How soon the first fish shows is timed by the balance
// command's new-player runs, tests/content/Balance_test.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "DrivenSeaTest.h"
#include "game/Fish.h"
#include "game/FormMap.h"

namespace {

const engine::Rect kScreen(0.f, 0.f, 960.f, 540.f);

class SeaContentTest : public DrivenSeaTest {
 protected:
  /// A sea of the real content; at `level` 15 every kind swims.
  static app::PlayDriver::Options sea(uint32_t seed, int level) {
    app::PlayDriver::Options o = realContent(seed);
    o.level = level;
    // Seas that should differ start at different times (the sea reseeds from the clock).
    o.startMillis = 1767225600000ull + 86400000ull * seed;
    return o;
  }
};

bool swimming(const Fish& fish) {
  return (fish.getState() == FISH_STATE_MOVE || fish.getState() == FISH_STATE_ATT) && fish.isVisible();
}

/// The middle of a fish's body: the box without its fins, as the nets see it.
engine::Rect body(const Fish& fish) {
  const engine::Rect box = fish.getBoundingBox();
  const float w = box.size.width * 0.6f, h = box.size.height * 0.6f;
  return engine::Rect(box.getMidX() - w / 2, box.getMidY() - h / 2, w, h);
}

float overlap(const engine::Rect& a, const engine::Rect& b) {
  const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
  const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
  return w > 0.f && h > 0.f ? w * h : 0.f;
}

// Two fish of different groups (a kind on a path) that swim the same way
// with their bodies covering each other by a third of the smaller one for two
// seconds and more are one clump; fish that cross or pass head on do not.
// Kinds of a body of 110 points and more count; the small ones swim in
// formations by design.
TEST_F(SeaContentTest, GroupsOfTheMiddleAndBigKindsKeepApart) {
  constexpr int kEvery = 6;                      // frames between looks
  constexpr int kLong = 2 * 60 / kEvery;         // looks in two seconds
  long long samples = 0, clumped = 0;
  for (uint32_t seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    engine::AutoreleasePool::current();
    app::PlayDriver driver(sea(seed, 15));
    ASSERT_TRUE(driver.start());
    std::map<std::pair<const Fish*, const Fish*>, int> together;
    std::map<const Fish*, engine::Vec2> last, heading;
    for (int frame = 0; frame < 60 * 240; ++frame) {
      driver.step();
      if (frame % kEvery != 0) continue;
      std::vector<const Fish*> shown;
      for (const Fish* fish : driver.form()->getFishes()) {
        if (last.count(fish)) heading[fish] = fish->getPosition() - last[fish];
        last[fish] = fish->getPosition();
        if (swimming(*fish) && fish->getContentSize().width >= 110.f &&
            fish->getBoundingBox().intersectsRect(kScreen))
          shown.push_back(fish);
      }
      std::map<std::pair<const Fish*, const Fish*>, int> now;
      bool clump = false;
      for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
          const Fish& a = *shown[i];
          const Fish& b = *shown[j];
          if (a.getInfo().lv == b.getInfo().lv && a.getMoveInfo().path == b.getMoveInfo().path) continue;
          const engine::Vec2 va = heading[&a], vb = heading[&b];
          if (va.dot(vb) <= 0.7f * va.length() * vb.length()) continue;
          const engine::Rect ra = body(a), rb = body(b);
          const float smaller = std::min(ra.size.width * ra.size.height, rb.size.width * rb.size.height);
          if (overlap(ra, rb) <= smaller / 3.f) continue;
          const auto key = std::make_pair(shown[i], shown[j]);
          const int looks = (together.count(key) ? together[key] : 0) + 1;
          now[key] = looks;
          clump = clump || looks >= kLong;
        }
      together.swap(now);
      if (frame < 60 * 20) continue;  // the sea fills first
      ++samples;
      clumped += clump;
    }
    engine::AutoreleasePool::current()->clear();
  }
  const double share = static_cast<double>(clumped) / static_cast<double>(samples);
  // The lanes of the path table keep it to about one moment in six (it was
  // one in four when the big fish shared five crossing paths).
  EXPECT_LT(share, 0.2) << "clumps in " << share * 100.0 << " % of the moments";
}

}  // namespace

// Angles, rotation, ray casts, bisector points, node quads and the overlap
// test; the chance roll, money texts and number parsing.
#include "gex/Geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/scene/Node.h"

namespace {

using engine::Vec2;

// Checks the geometry, chance, money and number helpers against values worked out by hand, mostly
// as tables of cases run through one loop. The angle and rotation tests share one convention: y
// grows upwards, 0 degrees points straight up and positive angles turn clockwise. Tests that
// create nodes open an autorelease pool first, and the chance test seeds the shared random
// generator so that its counts repeat. Float results are compared with a tolerance suited to the
// size of the numbers involved.
TEST(GeometryTest, AnglesAreClockwiseFromStraightUp) {
  struct Case {
    Vec2 to;
    float degrees;
  } cases[] = {{{0, 10}, 0.f}, {{10, 0}, 90.f}, {{0, -10}, 180.f}, {{-10, 0}, -90.f}, {{10, 10}, 45.f}};
  for (const Case& c : cases) EXPECT_NEAR(gex::angle(Vec2(0, 0), c.to), c.degrees, 1e-4f);
  EXPECT_FLOAT_EQ(gex::range(Vec2(1, 1), Vec2(4, 5)), 5.f);
}

TEST(GeometryTest, TheQuickAngleIsTheAngleWithinAThousandthOfADegree) {
  // Away from the origin, so a helper that forgot to subtract the start point would fail.
  const engine::Vec2 from(100.f, 200.f);
  // Every direction round the circle, the axes and the octant edges among them.
  for (int step = 0; step < 3600; ++step) {
    // Tenths of a degree: 1800 steps make pi, so 3600 steps close the circle.
    const float rad = static_cast<float>(step) * gex::kPi / 1800.f;
    // The heading must not depend on distance. At 0.01 the target is coarsely rounded next to 100
    // and 200, but both functions get the same rounded point.
    for (const float reach : {0.01f, 1.f, 37.5f, 900.f}) {
      // Sine goes to x and cosine to y because 0 degrees is up and angles run clockwise.
      const engine::Vec2 to(from.x + reach * std::sin(rad), from.y + reach * std::cos(rad));
      float diff = std::fabs(gex::quickAngle(from, to) - gex::angle(from, to));
      // For example, 179.9999 against -179.9999 differs by 359.9998, which becomes 0.0002.
      diff = std::min(diff, 360.f - diff);  // +180 and -180 are one heading
      EXPECT_LT(diff, 1e-3f) << "step " << step << " reach " << reach;
    }
  }
  // Equal points have no direction; the result is defined as exactly 0, hence no tolerance.
  EXPECT_EQ(gex::quickAngle(from, from), 0.f);
}

TEST(GeometryTest, RotatePointTurnsClockwise) {
  struct Case {
    // The point comes first, then the centre. For (6, 5) about (5, 5) the offset (1, 0) turns by
    // 90 degrees into (0, -1), giving (5, 4).
    Vec2 p, c;
    float deg;
    Vec2 expected;
  } cases[] = {
      {{10, 0}, {0, 0}, 90.f, {0, -10}},
      {{10, 0}, {0, 0}, -90.f, {0, 10}},
      {{0, 10}, {0, 0}, 180.f, {0, -10}},
      {{6, 5}, {5, 5}, 90.f, {5, 4}},
      {{3, 4}, {0, 0}, 360.f, {3, 4}},
  };
  for (const Case& c : cases) {
    const Vec2 r = gex::rotatePoint(c.p, c.c, c.deg);
    EXPECT_NEAR(r.x, c.expected.x, 1e-4f) << c.deg;
    EXPECT_NEAR(r.y, c.expected.y, 1e-4f) << c.deg;
  }
}

TEST(GeometryTest, RayLeavesTheScreenRectangle) {
  const engine::Rect screen(0, 0, 960, 540);
  // From (480, 100) at 80 degrees the right edge is 480 away. The ray climbs 480 / tan80, about
  // 84.6, on the way and so leaves at y 184.6, well before the top.
  const float tan80 = std::tan(80.f * gex::kPi / 180.f);
  struct Case {
    Vec2 from;
    // Headings outside -180..180 are legal input: 270 must give the same exit as -90.
    float deg;
    Vec2 expected;
  } cases[] = {
      {{480, 100}, 0.f, {480, 540}},
      {{480, 100}, 90.f, {960, 100}},
      {{480, 100}, 45.f, {920, 540}},
      {{480, 100}, 80.f, {960, 100 + 480 / tan80}},  // about (960, 184.6)
      {{480, 100}, -45.f, {40, 540}},
      {{480, 100}, 180.f, {480, 0}},
      {{480, 100}, -90.f, {0, 100}},
      {{480, 100}, 270.f, {0, 100}},
      {{480, 100}, 450.f, {960, 100}},  // reduced to 90
      {{480, 400}, 135.f, {880, 0}},
      {{480, 400}, 100.f, {960, 400 - 480 / tan80}},
      {{480, 400}, -135.f, {80, 0}},
  };
  for (const Case& c : cases) {
    const Vec2 r = gex::rayInRect(c.from, c.deg, screen);
    // Looser than in the rotation test, as a small error in the angle is multiplied by a path of
    // several hundred points.
    EXPECT_NEAR(r.x, c.expected.x, 1e-2f) << c.deg;
    EXPECT_NEAR(r.y, c.expected.y, 1e-2f) << c.deg;
  }
  // Repeats the 80 degree case with a literal number, so the check does not rest on the same
  // tangent formula alone.
  EXPECT_NEAR(gex::rayInRect(Vec2(480, 100), 80.f, screen).y, 184.6f, 0.05f);
}

TEST(GeometryTest, RangePointOnThePerpendicularBisector) {
  struct Case {
    const char* what;
    Vec2 a, b;
    // Signed: the sign picks the side of the segment. It is not a distance in general. For (0, 0)
    // and (10, -10) with 4, the midpoint (5, -5) moves by -2 in x and, on slope 1, by -2 in y, to
    // (3, -7).
    float v;
    Vec2 expected;
  } cases[] = {
      {"vertical segment: horizontal bisector, x offset v", {0, 0}, {0, 10}, 4.f, {-4, 5}},
      {"bisector slope 1: x offset v / 2", {0, 0}, {10, -10}, 4.f, {3, -7}},
      {"horizontal segment: vertical bisector, offset v along it", {0, 0}, {10, 0}, 3.f, {5, -3}},
      {"horizontal segment, negative offset", {0, 0}, {10, 0}, -3.f, {5, 3}},
      {"bisector slope -1: offset v along it", {0, 0}, {10, 10}, 4.f, {5 - 4 / std::sqrt(2.f), 5 + 4 / std::sqrt(2.f)}},
      {"the same point twice: the point itself", {2, 2}, {2, 2}, 5.f, {2, 2}},
      {"nearly horizontal, far from the origin: still about v below", {1100, 300}, {1300, 300.00002f}, -40.f,
       {1200, 340}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Vec2 r = gex::rangePoint(c.a, c.b, c.v);
    // A horizontal segment gives its bisector an infinite slope, and equal points give none, so a
    // plain division would show up here as infinity or NaN.
    ASSERT_TRUE(std::isfinite(r.x) && std::isfinite(r.y));
    // Near 1200 neighbouring floats lie about 0.00012 apart, more than this tolerance, so the
    // nearly horizontal case has to hit x exactly.
    EXPECT_NEAR(r.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-4f);
  }
  // Where the bisector is degenerate, the point still lies on it at distance |v|.
  const Vec2 mid(5, 5);
  const Vec2 r = gex::rangePoint(Vec2(0, 0), Vec2(10, 10), 4.f);
  EXPECT_NEAR(gex::range(r, mid), 4.f, 1e-4f);
  // Equal distance to both ends is what places the point on the bisector; the check before it
  // fixes how far along it lies.
  EXPECT_NEAR(gex::range(r, Vec2(0, 0)), gex::range(r, Vec2(10, 10)), 1e-4f);
}

TEST(GeometryTest, TrapPointMirrorsAcrossTheBisector) {
  // The bisector is the line x = 5, so x 2 becomes 8 and y stays.
  const Vec2 m = gex::trapPoint(Vec2(0, 0), Vec2(10, 0), Vec2(2, 3));
  EXPECT_NEAR(m.x, 8.f, 1e-4f);
  EXPECT_NEAR(m.y, 3.f, 1e-4f);
  // Here the bisector is x + y = 10, and (0, 10) lies on it.
  const Vec2 d = gex::trapPoint(Vec2(0, 0), Vec2(10, 10), Vec2(0, 10));
  EXPECT_NEAR(d.x, 0.f, 1e-4f) << "a point on the bisector stays";
  EXPECT_NEAR(d.y, 10.f, 1e-4f);
}

TEST(GeometryTest, NodePointsAndQuads) {
  // Declared before the first node so that the autoreleased nodes have a pool to go to; it lasts
  // until the test ends.
  engine::AutoreleasePool pool;
  engine::Node* parent = engine::Node::create();
  parent->setPosition(100, 50);
  engine::Node* n = engine::Node::create();
  parent->addChild(n);
  n->setContentSize(engine::Size(40, 20));
  n->setAnchorPoint(Vec2(0.5f, 0.5f));
  n->setPosition(10, 10);
  n->setScale(2.f);
  EXPECT_EQ(gex::midNodeP(n), Vec2(10, 10)) << "unscaled box centre";
  // Uses the unscaled 40 by 20 box: half of it is 20 by 10, so the top left is (10 - 20, 10 + 10).
  // With the scale applied it would be (-30, 30).
  EXPECT_EQ(gex::anNodeP(n, Vec2(0, 1)), Vec2(-10, 20));
  // A null target means world coordinates: the parent's (100, 50) plus (10, 10).
  EXPECT_EQ(gex::convertPosTo(n, nullptr), Vec2(110, 60));
  EXPECT_EQ(gex::convertPosTo(n, parent), Vec2(10, 10));

  gex::Quad q = gex::areaNode(n);
  // Unlike the two point helpers above, the quad includes the scale: 80 by 40 around (10, 10), in
  // the parent's coordinates. Corners run from bottom left to bottom right, top right and top
  // left.
  const Vec2 straight[] = {{-30, -10}, {50, -10}, {50, 30}, {-30, 30}};
  for (int i = 0; i < 4; ++i) {  // turning by 0 with the float pi is exact only to rounding
    EXPECT_NEAR(q[static_cast<size_t>(i)].x, straight[i].x, 1e-3f) << i;
    EXPECT_NEAR(q[static_cast<size_t>(i)].y, straight[i].y, 1e-3f) << i;
  }
  n->setRotation(90.f);
  q = gex::areaNode(n);
  // The corner order follows the node, not the screen: the first corner's offset (-40, -20) turns
  // clockwise into (-20, 40), so the node's bottom left is now at (-10, 50).
  const Vec2 rotated[] = {{-10, 50}, {-10, -30}, {30, -30}, {30, 50}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(q[static_cast<size_t>(i)].x, rotated[i].x, 1e-3f) << i;
    EXPECT_NEAR(q[static_cast<size_t>(i)].y, rotated[i].y, 1e-3f) << i;
  }
}

// Corners in the same order as the node quads: counter-clockwise from the bottom left.
gex::Quad box(float x, float y, float w, float h) {
  return {Vec2(x, y), Vec2(x + w, y), Vec2(x + w, y + h), Vec2(x, y + h)};
}

// Turns clockwise about c, corner by corner, so the corner order is kept.
gex::Quad turned(const gex::Quad& q, const Vec2& c, float deg) {
  gex::Quad out;
  for (const Vec2& p : q) out.push_back(gex::rotatePoint(p, c, deg));
  return out;
}

TEST(GeometryTest, QuadOverlap) {
  struct Case {
    const char* what;
    // In the diamond case the half diagonal is 4.24, so its bounding box starts at 8.76 and
    // overlaps the other. Its nearest side lies on x + y = 21.76, while the box reaches only 20,
    // so a test along the x and y axes alone would be wrong.
    gex::Quad a, b;
    bool collide;
  } cases[] = {
      {"overlapping boxes", box(0, 0, 10, 10), box(5, 5, 10, 10), true},
      {"sharing only an edge", box(0, 0, 10, 10), box(10, 0, 10, 10), true},
      {"sharing only a corner", box(0, 0, 10, 10), box(10, 10, 5, 5), true},
      {"one point apart", box(0, 0, 10, 10), box(11, 0, 10, 10), false},
      {"one inside the other", box(0, 0, 100, 100), box(40, 40, 5, 5), true},
      {"a diamond whose bounding boxes overlap but which misses the corner",
       turned(box(10, 10, 6, 6), Vec2(13, 13), 45.f), box(0, 0, 10, 10), false},
      {"a rotated bar across a box", turned(box(-20, 4, 60, 2), Vec2(10, 5), 30.f), box(0, 0, 10, 10), true},
      {"too few corners never collide", gex::Quad{Vec2(0, 0), Vec2(10, 0)}, box(0, 0, 10, 10), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Touching counts as a collision. Both argument orders are tried because the separating
    // direction may belong to a side of either quad.
    EXPECT_EQ(gex::isAreaCollid(c.a, c.b), c.collide);
    EXPECT_EQ(gex::isAreaCollid(c.b, c.a), c.collide) << "symmetric";
  }
}

TEST(GeometryTest, NodesCollideThroughTheirQuads) {
  engine::AutoreleasePool pool;
  engine::Node* a = engine::Node::create();
  engine::Node* b = engine::Node::create();
  a->setContentSize(engine::Size(10, 10));
  b->setContentSize(engine::Size(10, 10));
  // With the default anchor at the lower left, a covers x 0 to 10 and b covers 15 to 25, a gap of
  // 5.
  b->setPosition(15, 0);
  EXPECT_FALSE(gex::isCollide(a, b));
  a->setScaleX(2.f);
  EXPECT_TRUE(gex::isCollide(a, b)) << "the scaled box reaches x = 20";
  // Overlaps the node's upper right corner by one point in each direction: x 24 to 25, y 9 to 10.
  EXPECT_TRUE(gex::isAreaCollidNode(b, box(24, 9, 5, 5)));
}

TEST(GeometryTest, RandTrueHasChanceNMinusOneOverM) {
  // The generator is shared, so its state depends on what ran earlier; the fixed seed makes the
  // even-chance count repeatable.
  engine::Random::shared().seed(1234);
  struct Case {
    // The chance is (n - 1) / m: 1 of 1000 never hits and 1001 of 1000 always does. A zero or
    // negative m gives no hits, and INT_MIN must give none either, although n - 1 would overflow
    // an int there.
    int n, m;
    int expectedTrue;  ///< out of 10,000 rolls; -1 for "about (n-1)/m"
  } cases[] = {{0, 1000, 0},     {1, 1000, 0},  {1001, 1000, 10000}, {5, 0, 0},
               {3, -4, 0},       {-7, 1000, 0}, {INT_MIN, 1000, 0},  {INT_MAX, 1000, 10000},
               {501, 1000, -1}};
  for (const Case& c : cases) {
    int hits = 0;
    for (int i = 0; i < 10000; ++i) hits += gex::isRandTrue(c.n, c.m) ? 1 : 0;
    if (c.expectedTrue >= 0) {
      EXPECT_EQ(hits, c.expectedTrue) << c.n << "/" << c.m << " seed 1234";
    } else {
      // The chance is 500 / 1000. Over 10,000 rolls the standard deviation is 50, so 300 allows
      // six of them.
      EXPECT_NEAR(hits, 5000, 300) << c.n << "/" << c.m << " seed 1234";
    }
  }
}

TEST(GeometryTest, MoneyTextsAndNumbers) {
  struct Case {
    const char* mess;
    // Shown in whole units with trailing zeros dropped: 150 gives 1.5, 1205 gives 12.05 and 600
    // gives 6.
    int cents;
    const char* expected;
  } cases[] = {
      {"%d", 600, "6"},       {"%d", 99, "0.99"},      {"%d", 150, "1.5"},
      {"%d", 0, "0"},         {"RMB %d!", 1205, "RMB 12.05!"}, {"%d / %d", 250, "2.5 / 2.5"},
      {"100%% %d", 300, "100% 3"}, {"%s %d", 100, "%s 1"},
  };
  // The text is not treated as a full printf format: %d is replaced wherever it occurs, %% becomes
  // one percent sign and %s stays as written.
  for (const auto& c : cases) EXPECT_EQ(gex::getMoneyMess(c.mess, c.cents), c.expected) << c.mess;

  struct Parse {
    const char* text;
    int value;
  } parses[] = {{"42", 42}, {"  -17abc", -17}, {"+8", 8}, {"x1", 0}, {"", 0}, {"99999999999", 2147483647}};
  // Leading blanks and a sign are accepted and reading stops at the first non-digit. Text without
  // a leading number gives 0, and a value too large is held at the int maximum.
  for (const auto& p : parses) EXPECT_EQ(gex::str2int(p.text), p.value) << p.text;
  EXPECT_EQ(gex::int2str(-305), "-305");
}

TEST(GeometryTest, StampDifferenceAcrossTheWrap) {
  // Second stamp minus first, modulo 2^32: 647 steps up to the int maximum, 1 to wrap to the
  // minimum and 648 more to -2147483000 make 1296.
  EXPECT_EQ(gex::stampDiff(2147483000, -2147483000), 1296);
  EXPECT_EQ(gex::stampDiff(-1, 5), 6);
  // A second stamp that lies earlier gives a negative difference, not a huge positive one.
  EXPECT_EQ(gex::stampDiff(500, 100), -400);
}

}  // namespace

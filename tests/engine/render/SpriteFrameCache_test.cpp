// Sprite sheets: frames read from a ".plist" with rectangles, rotation,
// trimming offsets and source sizes, drawn upright and in place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GLTestContext.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/PropertyList.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

using namespace engine;
using testing_gl::nearRGB;
using testing_gl::pixelAt;

// Loads a small sheet from the fixtures folder and follows its frames from the parsed fields to
// the pixels on screen. The drawing tests create sprites by frame name, scale them by 10 around
// (300, 300) and probe colours, so an error in rotation, trimming or flipping shows as a wrong
// colour at a known point. The remaining tests cover refused input, the parsing of geometry texts,
// and animations stored by name.
const std::string kFixtures = std::string(GAME_SOURCE_DIR) + "/tests/engine/render/fixtures";
const std::string kSheet = kFixtures + "/sheet.plist";
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255),
    kWhite(255, 255, 255, 255), kYellow(255, 255, 0, 255), kBlack(0, 0, 0, 255);

class SpriteFrameCacheTest : public testing_gl::RenderTest {};

TEST_F(SpriteFrameCacheTest, ReadsEveryFrameOfTheSheet) {
  ASSERT_TRUE(context.ok());
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  ASSERT_TRUE(cache->addSpriteFramesWithFile(kSheet));
  struct Expect {
    const char* name;
    Rect rect;
    bool rotated;
    // Measured from the centre of the untrimmed picture with y up, so {1, -1} is right 1 and down
    // 1.
    Vec2 offset;
    Size original;
  };
  // The rectangle of a rotated frame keeps its upright size: turned.png says 4 x 2 but takes up 2
  // x 4 on the sheet, x from 4 to 6, just before trimmed.png starts at 6.
  for (const Expect& e : {Expect{"up.png", {0, 0, 4, 4}, false, {0, 0}, {4, 4}},
                          Expect{"turned.png", {4, 0, 4, 2}, true, {0, 0}, {4, 2}},
                          Expect{"trimmed.png", {6, 0, 2, 2}, false, {1, -1}, {6, 6}}}) {
    SCOPED_TRACE(e.name);
    SpriteFrame* f = cache->getSpriteFrameByName(e.name);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getRect(), e.rect);
    EXPECT_EQ(f->isRotated(), e.rotated);
    EXPECT_EQ(f->getOffset(), e.offset);
    EXPECT_EQ(f->getOriginalSize(), e.original);
    ASSERT_NE(f->getTexture(), nullptr);
    EXPECT_EQ(f->getTexture()->getContentSize(), Size(8.f, 4.f));
  }
  EXPECT_EQ(cache->getSpriteFrameByName("nothing.png"), nullptr);
  // A sprite made from an unknown frame name is null as well, not an empty sprite.
  EXPECT_EQ(Sprite::createWithSpriteFrameName("nothing.png"), nullptr);
}

// Screen pixels with y up, unlike the rows of the sheet: the upper half of a sprite has the larger
// y.
struct Probe {
  int x, y;
  Color4B color;
};

TEST_F(SpriteFrameCacheTest, RotatedAndTrimmedFramesDrawUprightAndInPlace) {
  ASSERT_TRUE(context.ok());
  ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet));
  struct Case {
    const char* frame;
    Size contentSize;
    std::vector<Probe> probes;
  };
  // Every sprite at (300, 300), scale 10, anchor in the middle.
  const std::vector<Case> cases = {
      {"up.png", {4, 4}, {{290, 310, kRed}, {310, 310, kGreen}, {290, 290, kBlue}, {310, 290, kWhite}}},
      // A 4 x 2 picture packed on its side: shown 40 x 20, the right way up.
      {"turned.png", {4, 2}, {{290, 305, kRed}, {310, 305, kGreen}, {290, 295, kBlue},
                              {310, 295, kWhite}, {300, 315, kBlack}}},
      // 2 x 2 yellow inside a 6 x 6 box, moved right 1 and down 1 from the centre.
      {"trimmed.png", {6, 6}, {{310, 290, kYellow}, {290, 290, kBlack}, {310, 310, kBlack}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    Sprite* s = Sprite::createWithSpriteFrameName(c.frame);
    ASSERT_NE(s, nullptr);
    // Nearest sampling keeps hard edges between the enlarged texels; with linear filtering the
    // colours would blend into each other near the probes.
    s->getTexture()->setAliasTexParameters();
    // The content size is that of the untrimmed picture, so trimmed.png reports 6 x 6 although
    // only 2 x 2 of it is stored.
    EXPECT_EQ(s->getContentSize(), c.contentSize);
    s->setPosition(300.f, 300.f);
    s->setScale(10.f);
    drawFrame(s);
    // One texel covers 10 pixels. up.png spans 280 to 320 on both axes, so 290 and 310 are the
    // middles of its quadrants. turned.png spans only 290 to 310 in height, which leaves 315
    // black. The yellow part of trimmed.png is centred on (310, 290) and reaches from 300 to 320
    // across and 280 to 300 up.
    for (const Probe& p : c.probes) {
      Color4B got = pixelAt(p.x, p.y);
      EXPECT_TRUE(nearRGB(got, p.color)) << "at (" << p.x << ", " << p.y << ") got " << int(got.r)
                                         << "," << int(got.g) << "," << int(got.b);
    }
  }
}

TEST_F(SpriteFrameCacheTest, FlippedTrimmedFrameMirrorsItsOffset) {
  ASSERT_TRUE(context.ok());
  ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet));
  Sprite* s = Sprite::createWithSpriteFrameName("trimmed.png");
  s->setPosition(300.f, 300.f);
  s->setScale(10.f);
  // Flipping has to mirror the trimming offset too: x goes from +1 to -1, which moves the yellow
  // part from 310 to 290. Mirroring only the texture would leave it in place.
  s->setFlippedX(true);
  drawFrame(s);
  EXPECT_TRUE(nearRGB(pixelAt(290, 290), kYellow));
  EXPECT_TRUE(nearRGB(pixelAt(310, 290), kBlack));
}

TEST_F(SpriteFrameCacheTest, MissingAndMalformedSheetsAreRefused) {
  ASSERT_TRUE(context.ok());
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  EXPECT_FALSE(cache->addSpriteFramesWithFile(kFixtures + "/none.plist"));
  // Well-formed markup that is not a property list, so it is the content that gets refused, even
  // with a usable texture at hand.
  std::string notAPlist = "<html/>";
  EXPECT_FALSE(cache->addSpriteFramesWithData(
      std::vector<uint8_t>(notAPlist.begin(), notAPlist.end()), testing_gl::makeQuadrantTexture()));
}

TEST(PropertyListTest, GeometryTextsParse) {
  EXPECT_EQ(parsePlistRect("{{1,2},{3,4}}"), Rect(1, 2, 3, 4));
  // Signs, fractions and spaces after commas are accepted.
  EXPECT_EQ(parsePlistRect("{{-1.5, 2}, {3, 4.25}}"), Rect(-1.5f, 2, 3, 4.25f));
  EXPECT_EQ(parsePlistPoint("{7,-8}"), Vec2(7, -8));
  EXPECT_EQ(parsePlistSize("{10,20}"), Size(10, 20));
  // A text with a number missing gives a wholly empty rectangle; the three numbers that could be
  // read are not kept.
  EXPECT_EQ(parsePlistRect("{{1,2},{3}}"), Rect());
  EXPECT_EQ(parsePlistPoint("garbage"), Vec2());
}

TEST_F(SpriteFrameCacheTest, AnimationsAreStoredByNameWithTheirFrames) {
  ASSERT_TRUE(context.ok());
  ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet));
  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  Animation* a = Animation::create({frames->getSpriteFrameByName("up.png"),
                                    frames->getSpriteFrameByName("turned.png"), nullptr},
                                   0.1f);
  AnimationCache::getInstance()->addAnimation(a, "swim");
  Animation* got = AnimationCache::getInstance()->getAnimation("swim");
  // The cache hands back the same object, not a copy.
  ASSERT_EQ(got, a);
  EXPECT_EQ(got->getFrames().size(), 2u);  // the missing frame is skipped
  // Two frames of 0.1 each: the null entry adds no time, or this would be 0.3.
  EXPECT_FLOAT_EQ(got->getDuration(), 0.2f);
  EXPECT_EQ(AnimationCache::getInstance()->getAnimation("fly"), nullptr);
}

}  // namespace

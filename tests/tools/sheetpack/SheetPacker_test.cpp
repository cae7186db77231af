// Sheet packer: trimming, placement without overlap, pixel copy, size limits
// and the property list read back through the engine's reader.
#include "tools/sheetpack/SheetPacker.h"

#include "engine/render/PropertyList.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using sheetpack::Frame;
using sheetpack::Image;

// A w x h picture with an opaque block [bx, bx+bw) x [by, by+bh) whose pixels
// encode their own position, so copies can be checked pixel by pixel.
Image blockPicture(int w, int h, int bx, int by, int bw, int bh, uint32_t tag) {
  // Pixels outside the block stay clear, and a block size of 0 paints nothing at all. Alpha fills
  // the top byte, followed by one byte each for tag, x and y: tag 1 at (3, 2) gives 0xff010302.
  Image img(w, h);
  for (int y = by; y < by + bh; ++y)
    for (int x = bx; x < bx + bw; ++x)
      img.at(x, y) = 0xff000000u | ((tag & 0xff) << 16) | ((x & 0xff) << 8) | (y & 0xff);
  return img;
}

TEST(SheetPackerTrim, FindsVisibleBoundsAndKeepsOnePixelOfClearPictures) {
  struct Case { int w, h, bx, by, bw, bh; sheetpack::TrimRect expect; };
  // A picture with no margins, a block inside, a single pixel in the far corner, and a fully clear
  // picture. The clear one keeps the pixel at half its size, (10 / 2, 8 / 2) = (5, 4), so its
  // trimmed rectangle is never empty.
  const Case cases[] = {
      {10, 8, 0, 0, 10, 8, {0, 0, 10, 8}},
      {10, 8, 3, 2, 4, 5, {3, 2, 4, 5}},
      {10, 8, 9, 7, 1, 1, {9, 7, 1, 1}},
      {10, 8, 0, 0, 0, 0, {5, 4, 1, 1}},
  };
  for (const Case& c : cases) {
    auto t = sheetpack::trimBounds(blockPicture(c.w, c.h, c.bx, c.by, c.bw, c.bh, 1));
    EXPECT_EQ(t.x, c.expect.x);
    EXPECT_EQ(t.y, c.expect.y);
    EXPECT_EQ(t.width, c.expect.width);
    EXPECT_EQ(t.height, c.expect.height);
  }
  // A faint pixel still counts as visible.
  Image faint(6, 6);
  // Alpha 1 with black colour is the least visible pixel possible, so trimming has to test for any
  // non-zero alpha.
  faint.at(1, 4) = 0x01000000u;
  auto t = sheetpack::trimBounds(faint);
  EXPECT_EQ(t.x, 1);
  EXPECT_EQ(t.y, 4);
}

TEST(SheetPacker, PlacesTrimmedFramesInsideWithoutOverlapAndCopiesPixels) {
  // The fixed seed yields the same 40 pictures on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  std::vector<Frame> frames;
  for (int i = 0; i < 40; ++i) {
    // Widths run from 8 to 97 and heights from 8 to 77. The block is at least one pixel and at
    // most the whole picture.
    int w = 8 + static_cast<int>(rng() % 90), h = 8 + static_cast<int>(rng() % 70);
    int bw = 1 + static_cast<int>(rng() % w), bh = 1 + static_cast<int>(rng() % h);
    // The + 1 lets the block touch the far edge and keeps the divisor above zero when the block
    // fills the picture: w = bw = 20 leaves only rng() % 1 = 0.
    int bx = static_cast<int>(rng() % (w - bw + 1)), by = static_cast<int>(rng() % (h - bh + 1));
    frames.push_back({"f" + std::to_string(i) + ".png",
                      blockPicture(w, h, bx, by, bw, bh, static_cast<uint32_t>(i))});
  }
  sheetpack::Sheet sheet;
  sheetpack::PackOptions opt;
  ASSERT_TRUE(sheetpack::packFrames(frames, opt, sheet)) << "seed 7";
  ASSERT_EQ(sheet.frames.size(), frames.size());
  // A power of two shares no bits with the number below it: 256 & 255 is 0, while 96 & 95 is 64.
  EXPECT_EQ(sheet.image.width & (sheet.image.width - 1), 0);
  EXPECT_EQ(sheet.image.height & (sheet.image.height - 1), 0);
  for (size_t i = 0; i < frames.size(); ++i) {
    // Placed frames are matched to their sources by index, so the packer must return them in input
    // order, whatever order it places them in.
    const auto& p = sheet.frames[i];
    EXPECT_EQ(p.name, frames[i].name);
    EXPECT_EQ(p.sourceWidth, frames[i].image.width);
    EXPECT_GE(p.x, opt.padding);
    EXPECT_GE(p.y, opt.padding);
    EXPECT_LE(p.x + p.trim.width + opt.padding, sheet.image.width);
    EXPECT_LE(p.y + p.trim.height + opt.padding, sheet.image.height);
    // Comparing only with earlier frames checks each pair once.
    for (size_t j = 0; j < i; ++j) {
      const auto& q = sheet.frames[j];
      // Two frames are apart when at least one axis has a gap of the padding or more. With a
      // padding of 2, a frame at x = 2 and 10 wide needs its right neighbour at x = 14 or beyond.
      bool apart = p.x + p.trim.width + opt.padding <= q.x ||
                   q.x + q.trim.width + opt.padding <= p.x ||
                   p.y + p.trim.height + opt.padding <= q.y ||
                   q.y + q.trim.height + opt.padding <= p.y;
      EXPECT_TRUE(apart) << p.name << " overlaps " << q.name;
    }
    // Compares every trimmed pixel with its source through the trim offset. The tag in each pixel
    // also exposes a block copied from the wrong picture. ASSERT stops at the first mismatch
    // instead of reporting thousands.
    for (int y = 0; y < p.trim.height; ++y)
      for (int x = 0; x < p.trim.width; ++x)
        ASSERT_EQ(sheet.image.at(p.x + x, p.y + y),
                  frames[i].image.at(p.trim.x + x, p.trim.y + y))
            << p.name << " at " << x << "," << y;
  }
}

TEST(SheetPacker, RefusesOversizedEmptyAndDuplicateInput) {
  sheetpack::Sheet sheet;
  sheetpack::PackOptions small;
  small.maxSize = 64;
  std::string error;
  // The block is opaque over its full 70 pixels, so trimming can't bring it under the 64 limit.
  EXPECT_FALSE(sheetpack::packFrames({{"big.png", blockPicture(70, 10, 0, 0, 70, 10, 1)}},
                                     small, sheet, &error));
  EXPECT_FALSE(error.empty());
  // Fits trimmed even though the source picture is larger than the sheet.
  EXPECT_TRUE(sheetpack::packFrames({{"pad.png", blockPicture(300, 300, 100, 100, 20, 20, 1)}},
                                    small, sheet));
  // A picture without any size is refused, unlike a clear picture that has a size, which trims to
  // one pixel.
  EXPECT_FALSE(sheetpack::packFrames({{"e.png", Image()}}, small, sheet));
  // Frames are looked up by name in the property list, so a repeated name is refused even though
  // the two pictures differ.
  EXPECT_FALSE(sheetpack::packFrames({{"a.png", blockPicture(4, 4, 0, 0, 4, 4, 1)},
                                      {"a.png", blockPicture(4, 4, 0, 0, 4, 4, 2)}},
                                     small, sheet));
  // Many frames whose total area exceeds the limit.
  std::vector<Frame> many;
  // Each picture fits by itself, but 20 x 30 x 30 = 18000 pixels can't go into 64 x 64 = 4096.
  for (int i = 0; i < 20; ++i)
    many.push_back({std::to_string(i), blockPicture(30, 30, 0, 0, 30, 30, 1)});
  EXPECT_FALSE(sheetpack::packFrames(many, small, sheet));
}

TEST(SheetPacker, PropertyListReadsBackWithOffsetsAndSourceGeometry) {
  // 40 x 20 picture, block at (30, 2) size 10 x 6: centre (35, 5) vs (20, 10)
  // gives offset (+15, +5) with y up.
  std::vector<Frame> frames = {{"right_top.png", blockPicture(40, 20, 30, 2, 10, 6, 1)},
                               {"centre.png", blockPicture(9, 9, 0, 0, 9, 9, 2)}};
  sheetpack::Sheet sheet;
  ASSERT_TRUE(sheetpack::packFrames(frames, {}, sheet));
  // The texture name is only recorded in the text, so no image file needs to exist.
  std::string text = sheetpack::plistText(sheet, "fish_a.png");
  engine::PlistValue root =
      engine::parsePropertyList(std::vector<uint8_t>(text.begin(), text.end()));
  const engine::PlistValue* list = root.find("frames");
  ASSERT_NE(list, nullptr);
  const engine::PlistValue* f = list->find("right_top.png");
  ASSERT_NE(f, nullptr);
  const auto& placed = sheet.frames[0];
  // The position is where the packer put the frame, while the size is the trimmed block and not
  // the 40 x 20 picture.
  engine::Rect r = engine::parsePlistRect(f->getString("frame"));
  EXPECT_EQ(r.origin.x, placed.x);
  EXPECT_EQ(r.origin.y, placed.y);
  EXPECT_EQ(r.size.width, 10);
  EXPECT_EQ(r.size.height, 6);
  engine::Vec2 off = engine::parsePlistPoint(f->getString("offset"));
  EXPECT_FLOAT_EQ(off.x, 15.f);
  EXPECT_FLOAT_EQ(off.y, 5.f);
  // The fallback is true, so a missing entry fails as well as a wrong one.
  EXPECT_FALSE(f->getBool("rotated", true));
  engine::Size src = engine::parsePlistSize(f->getString("sourceSize"));
  EXPECT_EQ(src.width, 40);
  EXPECT_EQ(src.height, 20);
  // This rectangle counts y down from the top of the source picture, so it holds the block's own
  // (30, 2), unlike the offset, which points up.
  engine::Rect colour = engine::parsePlistRect(f->getString("sourceColorRect"));
  EXPECT_EQ(colour.origin.x, 30);
  EXPECT_EQ(colour.origin.y, 2);
  // Its block fills the picture, so the trimmed centre and the source centre coincide.
  EXPECT_FLOAT_EQ(engine::parsePlistPoint(list->find("centre.png")->getString("offset")).x, 0.f);
  const engine::PlistValue* meta = root.find("metadata");
  ASSERT_NE(meta, nullptr);
  EXPECT_EQ(meta->getInt("format"), 2);
  EXPECT_EQ(meta->getString("textureFileName"), "fish_a.png");
  engine::Size size = engine::parsePlistSize(meta->getString("size"));
  EXPECT_EQ(size.width, sheet.image.width);
  EXPECT_EQ(size.height, sheet.image.height);
}

}  // namespace

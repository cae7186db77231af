// The generated art in the build's resource tree: every fish kind described
// in assets/art/fish.json has contiguous swim and caught frames in the fish
// sheets, effect animations and frames exist, sheets stay within 2048 x 2048
// and match their pictures, and the full-screen pictures decode at 960 x 540.
#include "engine/render/PropertyList.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Root of the resource tree. Paths elsewhere in these tests are kept relative to it, and kRes +
// "/" is put in front only when a file or folder is opened.
const std::string kRes = GAME_RES_DIR;

// A file that cannot be opened gives an empty vector and not an error, so a missing file shows up
// later, as a parse that yields nothing.
std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// One frame as its plist describes it. `sheet` is the plist's path relative to kRes, not the
// picture's; `rect` has the trimmed size, while `source` is the size of the sprite before
// trimming.
struct FrameInfo {
  std::string sheet;
  engine::Rect rect;    ///< in the sheet
  engine::Rect colour;  ///< the trimmed part inside the untrimmed picture
  engine::Size source;
};

/// Every frame of every ".plist" in one folder of the resource tree.
std::map<std::string, FrameInfo> framesIn(const std::string& dir,
                                          std::vector<std::string>* plists = nullptr) {
  std::map<std::string, FrameInfo> out;
  // A folder that cannot be opened gives an empty map, which the tests catch by asserting that
  // frames were found.
  DIR* d = opendir((kRes + "/" + dir).c_str());
  if (!d) return out;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    // ".plist" is six characters, so seven is the shortest name with something before it; the
    // length check also comes first so that size() - 6 cannot wrap around.
    if (n.size() < 7 || n.substr(n.size() - 6) != ".plist") continue;
    std::string path = dir + "/" + n;
    // Recorded before parsing, so that a plist without a "frames" entry still reaches the caller's
    // checks on sheets.
    if (plists) plists->push_back(path);
    engine::PlistValue root = engine::parsePropertyList(readFile(kRes + "/" + path));
    const engine::PlistValue* frames = root.find("frames");
    if (!frames) continue;
    // Frames of all sheets share one map keyed by name. When two sheets hold the same name the one
    // read last stays, and readdir promises no order.
    for (const auto& f : frames->dict)
      out[f.first] = {path, engine::parsePlistRect(f.second.getString("frame")),
                      engine::parsePlistRect(f.second.getString("sourceColorRect")),
                      engine::parsePlistSize(f.second.getString("sourceSize"))};
  }
  closedir(d);
  return out;
}

// The number is padded to two digits: prefix "vortex_" and 3 give "vortex_03.png".
std::string frameName(const std::string& prefix, int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d.png", i);
  return prefix + buf;
}

/// Length of the run prefix01.png, prefix02.png, ... as the game counts it.
int runLength(const std::map<std::string, FrameInfo>& frames, const std::string& prefix) {
  // Counting starts at 01 and stops at the first gap, so 01, 02 and 04 give a length of 2. The
  // limit of 99 keeps to numbers of two digits.
  int n = 0;
  while (n < 99 && frames.count(frameName(prefix, n + 1))) ++n;
  return n;
}

struct FishEntry {
  int kind, frames, catchFrames;
};

// The fish list in file order. A file that is missing, does not parse or has no "fish" member
// gives an empty list, which the caller's minimum count turns into a failure. The entries are read
// without checks, so each needs all three integer keys.
std::vector<FishEntry> describedFish() {
  std::vector<FishEntry> out;
  std::vector<uint8_t> bytes = readFile(std::string(GAME_SOURCE_DIR) + "/assets/art/fish.json");
  rapidjson::Document doc;
  doc.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("fish")) return out;
  for (const auto& f : doc["fish"].GetArray())
    out.push_back({f["kind"].GetInt(), f["frames"].GetInt(), f["catch_frames"].GetInt()});
  return out;
}

TEST(ArtOutput, EveryFishKindHasContiguousSwimAndCaughtFramesOfOneSize) {
  std::vector<FishEntry> fish = describedFish();
  // Stops here on an empty or short list, since the loop below would otherwise pass without
  // looking at enough fish. The kinds themselves are checked after it.
  ASSERT_GE(fish.size(), 14u);
  auto frames = framesIn("gres/fish");
  ASSERT_FALSE(frames.empty()) << "no fish sheets under " << kRes << "/gres/fish";
  std::map<int, double> area;
  for (const FishEntry& f : fish) {
    SCOPED_TRACE("fish kind " + std::to_string(f.kind));
    std::string swim = "fish_" + std::to_string(f.kind) + "_";
    std::string caught = "fish_" + std::to_string(f.kind) + "_catch_";
    // Equality works both ways: a gap makes the run shorter than described, and an extra frame
    // right after the last makes it longer.
    EXPECT_EQ(runLength(frames, swim), f.frames);
    EXPECT_EQ(runLength(frames, caught), f.catchFrames);
    EXPECT_GE(f.frames, 8);
    // Swim and caught frames share the sprite size, so the hit area does not jump.
    engine::Size first = frames[frameName(swim, 1)].source;
    // operator[] adds a default FrameInfo for a name that is not there, so a missing caught frame
    // is compared by that default size and does not stop the test.
    for (int i = 1; i <= f.catchFrames; ++i) {
      EXPECT_EQ(frames[frameName(caught, i)].source.width, first.width);
      EXPECT_EQ(frames[frameName(caught, i)].source.height, first.height);
    }
    // The area comes from the untrimmed size, so it does not depend on how tightly the sheet packs
    // the fish.
    area[f.kind] = first.width * first.height;
  }
  for (int k = 1; k <= 14; ++k) EXPECT_TRUE(area.count(k)) << "kind " << k << " missing";
  // The level-gated big fish are clearly bigger than every ordinary kind.
  double largestSmall = 0, smallestBig = 1e12;
  // Kinds 10 to 13 are the big group and 9 or less the ordinary one; higher kinds count in
  // neither. If the largest ordinary canvas had 20000 square pixels, the smallest big one would
  // need more than 40000.
  for (const auto& a : area) {
    if (a.first >= 10 && a.first <= 13) smallestBig = std::min(smallestBig, a.second);
    else if (a.first <= 9) largestSmall = std::max(largestSmall, a.second);
  }
  EXPECT_GT(smallestBig, 2.0 * largestSmall);
  // The chain-lightning targets are small.
  EXPECT_LT(area[1], area[5]);
  EXPECT_LT(area[2], area[5]);
}

/// Largest alpha among the frame's pixels on the edges of its untrimmed
/// picture; 0 when the visible part keeps clear of every edge.
int edgeAlpha(SDL_Surface* sheet, const FrameInfo& f) {
  // Walks the trimmed pixels in the sheet and shifts each by the colour rect's origin to find its
  // place in the untrimmed picture. A part 90 wide at offset 5 in a picture 100 wide covers
  // columns 5 to 94, so it never touches column 0 or 99. The rect is read upright, so frames must
  // not be stored turned. The sheet must be RGBA with four bytes a pixel.
  int x0 = static_cast<int>(f.colour.origin.x), y0 = static_cast<int>(f.colour.origin.y);
  int w = static_cast<int>(f.rect.size.width), h = static_cast<int>(f.rect.size.height);
  int sw = static_cast<int>(f.source.width), sh = static_cast<int>(f.source.height);
  int best = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int px = x0 + x, py = y0 + y;
      if (px != 0 && py != 0 && px != sw - 1 && py != sh - 1) continue;
      // Rows are stepped by pitch, as SDL may pad them beyond width * 4; byte 3 of an RGBA32 pixel
      // is its alpha.
      const uint8_t* p = static_cast<uint8_t*>(sheet->pixels) +
                         (static_cast<int>(f.rect.origin.y) + y) * sheet->pitch +
                         (static_cast<int>(f.rect.origin.x) + x) * 4;
      best = std::max(best, static_cast<int>(p[3]));
    }
  return best;
}

TEST(ArtOutput, NoFishFrameIsCutAtItsEdge) {
  auto frames = framesIn("gres/fish");
  ASSERT_FALSE(frames.empty());
  std::map<std::string, SDL_Surface*> sheets;
  for (const auto& f : frames) {
    // A reference into the map: the first frame of a sheet finds a null pointer and loads the
    // picture into it, and later frames of that sheet reuse it. The surfaces are freed after the
    // loop.
    SDL_Surface*& sheet = sheets[f.second.sheet];
    if (!sheet) {
      // Swaps the six characters of ".plist" for ".png", so the picture must share its plist's
      // base name.
      std::string png = f.second.sheet.substr(0, f.second.sheet.size() - 6) + ".png";
      SDL_Surface* raw = IMG_Load((kRes + "/" + png).c_str());
      ASSERT_NE(raw, nullptr) << png;
      sheet = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
      ASSERT_NE(sheet, nullptr);
    }
    // A faint glow may fade out at the edge; a fin, tail or head may not.
    EXPECT_LE(edgeAlpha(sheet, f.second), 8) << f.first << " reaches the edge of its "
                                             << f.second.source.width << " x "
                                             << f.second.source.height << " canvas";
  }
  for (auto& s : sheets) SDL_FreeSurface(s.second);
}

TEST(ArtOutput, EffectAnimationsAndFramesExist) {
  auto frames = framesIn("gres/effect");
  ASSERT_FALSE(frames.empty());
  // `prefix` keeps its closing underscore because frameName adds the digits directly.
  struct Run { const char* prefix; const char* sheet; };
  const Run runs[] = {{"conn_circle_", "gres/effect/conn.plist"},
                      {"conn_line_h_", "gres/effect/conn.plist"},
                      {"coin_gold_", "gres/effect/coin.plist"},
                      {"coin_silver_", "gres/effect/coin.plist"},
                      {"coin_burst_", "gres/effect/coin.plist"},
                      {"laser_beam_", "gres/effect/skill.plist"},
                      {"vortex_", "gres/effect/skill.plist"}};
  for (const Run& r : runs) {
    EXPECT_GE(runLength(frames, r.prefix), 4) << r.prefix;
    // The map merges every sheet of the folder, so a run can be complete and yet sit in the wrong
    // sheet; the first frame's record stands for its run here.
    EXPECT_EQ(frames[frameName(r.prefix, 1)].sheet, r.sheet) << r.prefix;
  }
  std::vector<std::string> singles = {"bullet_laser.png", "bullet_vortex.png", "coin_ray.png",
                                      "laser_hit.png", "vortex_swirl.png", "super_glow.png",
                                      "super_ray.png", "error.png", "frozen_frame.png",
                                      "frozen_crystal.png"};
  // These numbers have no padding ("bullet_1.png"), so frameName, which would give
  // "bullet_01.png", does not fit them.
  for (int k = 1; k <= 8; ++k) {
    singles.push_back("bullet_" + std::to_string(k) + ".png");
    singles.push_back("net_" + std::to_string(k) + ".png");
  }
  for (int k = 1; k <= 3; ++k) singles.push_back("fever_glow_" + std::to_string(k) + ".png");
  for (const std::string& n : singles) EXPECT_TRUE(frames.count(n)) << n;
  // Nets grow with the bullet kind.
  EXPECT_GT(frames["net_8.png"].source.width, frames["net_1.png"].source.width);
}

TEST(ArtOutput, SheetsFitTheLimitAndMatchTheirPictures) {
  // Both calls append to this one list, so the minimum below counts the fish and effect sheets
  // together.
  std::vector<std::string> plists;
  auto frames = framesIn("gres/fish", &plists);
  auto effects = framesIn("gres/effect", &plists);
  // insert leaves existing keys alone: a name found in both folders keeps its fish record.
  frames.insert(effects.begin(), effects.end());
  ASSERT_GE(plists.size(), 5u);
  std::map<std::string, engine::Size> sizes;
  for (const std::string& p : plists) {
    SCOPED_TRACE(p);
    engine::PlistValue root = engine::parsePropertyList(readFile(kRes + "/" + p));
    const engine::PlistValue* meta = root.find("metadata");
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(meta->getInt("format"), 2);
    engine::Size size = engine::parsePlistSize(meta->getString("size"));
    EXPECT_LE(size.width, 2048);
    EXPECT_LE(size.height, 2048);
    // The texture name is relative to the plist's own folder; the + 1 keeps the slash at the end
    // of the folder part.
    std::string png = p.substr(0, p.find_last_of('/') + 1) + meta->getString("textureFileName");
    SDL_Surface* img = IMG_Load((kRes + "/" + png).c_str());
    ASSERT_NE(img, nullptr) << png;
    EXPECT_EQ(img->w, size.width);
    EXPECT_EQ(img->h, size.height);
    SDL_FreeSurface(img);
    sizes[p] = size;
  }
  for (const auto& f : frames) {
    // Every frame's sheet is a path that framesIn also put into `plists`, and the asserts above
    // end the test early, so a size is on record for each by now.
    const engine::Size& s = sizes[f.second.sheet];
    EXPECT_GE(f.second.rect.origin.x, 0) << f.first;
    EXPECT_GE(f.second.rect.origin.y, 0) << f.first;
    EXPECT_LE(f.second.rect.origin.x + f.second.rect.size.width, s.width) << f.first;
    EXPECT_LE(f.second.rect.origin.y + f.second.rect.size.height, s.height) << f.first;
    EXPECT_LE(f.second.rect.size.width, f.second.source.width) << f.first;
  }
}

TEST(ArtOutput, FullScreenPicturesDecodeAndTheSeaFloorsDiffer) {
  // Filled in the order of the names below, and the checks after the loop rely on it: 0 to 3 are
  // the sea floor JPEGs and 5 is the menu picture. The asserts leave the test on a failed load, so
  // the indices cannot shift.
  std::vector<std::vector<double>> means;
  for (const char* name : {"gres/map_bg_0.jpg", "gres/map_bg_1.jpg", "gres/map_bg_2.jpg",
                           "gres/map_bg_3.jpg", "gres/map_bg_0.png", "gres/bg_menu.jpg"}) {
    SDL_Surface* raw = IMG_Load((kRes + "/" + name).c_str());
    ASSERT_NE(raw, nullptr) << name;
    SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->w, 960) << name;
    EXPECT_EQ(img->h, 540) << name;
    std::vector<double> mean(3, 0.0);
    for (int y = 0; y < img->h; y += 4)
      for (int x = 0; x < img->w; x += 4) {
        const uint8_t* p = static_cast<uint8_t*>(img->pixels) + y * img->pitch + x * 4;
        for (int c = 0; c < 3; ++c) mean[c] += p[c];
      }
    // Matches the number of samples taken, one pixel in four each way: 240 * 135 = 32400 at 960 x
    // 540. Both sides divide by 4 without remainder, so the rounding down here loses nothing.
    for (double& m : mean) m /= (img->w / 4) * (img->h / 4);
    means.push_back(mean);
    SDL_FreeSurface(img);
  }
  for (size_t a = 0; a < 4; ++a)
    for (size_t b = a + 1; b < 4; ++b) {
      // Sum of the differences between the channel means: (40, 80, 120) against (44, 85, 124)
      // gives 4 + 5 + 4 = 13, just enough to pass.
      double d = 0;
      for (int c = 0; c < 3; ++c) d += std::abs(means[a][c] - means[b][c]);
      EXPECT_GT(d, 12.0) << "map_bg_" << a << " and map_bg_" << b << " look alike";
    }
  // The title water is bright.
  EXPECT_GT(means[5][0] + means[5][1] + means[5][2], 3 * 150.0);
  SDL_Surface* placeholder = IMG_Load((kRes + "/error.png").c_str());
  ASSERT_NE(placeholder, nullptr);
  EXPECT_GT(placeholder->w, 0);
  SDL_FreeSurface(placeholder);
}

TEST(ArtOutput, EachFloorsLightRepeatsAcrossAndFadesToNothingAboveTheSand) {
  // Both layers are 560 points tall as drawn and lie 10 points below the
  // screen's bottom edge: row r of a picture drawn s times its size is at
  // 550 - r * s points from the bottom.
  struct Layer { const char* suffix; int width, height, scale; };
  // Both layers cover 512 x 560 points: the first at its own size, the second at twice its 256 x
  // 280 pixels.
  const Layer layers[] = {{".png", 512, 560, 1}, {"_b.png", 256, 280, 2}};
  // Mean alpha near the surface by floor and layer, kept so that the floors can be compared once
  // all eight pictures are read.
  double surface[4][2] = {};
  for (int floor = 0; floor < 4; ++floor) {
    for (int l = 0; l < 2; ++l) {
      const Layer& layer = layers[l];
      const std::string name = "gres/map_caustic_" + std::to_string(floor) + layer.suffix;
      SCOPED_TRACE(name);
      SDL_Surface* raw = IMG_Load((kRes + "/" + name).c_str());
      ASSERT_NE(raw, nullptr);
      SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
      ASSERT_NE(img, nullptr);
      EXPECT_EQ(img->w, layer.width);
      EXPECT_EQ(img->h, layer.height);
      auto alpha = [img](int x, int y) {
        return static_cast<int>(static_cast<uint8_t*>(img->pixels)[y * img->pitch + x * 4 + 3]);
      };
      long sand = 0, top = 0, topCount = 0;
      double seam = 0;
      // One sum for each pair of neighbouring columns, 511 for a picture 512 wide. Like `seam`,
      // each adds up over all rows, so they compare without dividing by the height.
      std::vector<double> steps(img->w - 1, 0.0);
      for (int y = 0; y < img->h; ++y) {
        // Points above the screen's bottom edge. At scale 1 the sand strip (below 100) is rows 451
        // to 559 and the surface strip (above 440) rows 0 to 109; at scale 2 they are rows 226 to
        // 279 and 0 to 54. The lowest rows come out negative, under the screen, and count as sand.
        const int height = 550 - y * layer.scale;
        for (int x = 0; x < img->w; ++x) {
          if (height < 100) sand += alpha(x, y);
          if (height > 440) {
            top += alpha(x, y);
            ++topCount;
          }
        }
        // The last column runs on into the first no more sharply than any
        // column runs on into the next inside the picture.
        seam += std::abs(alpha(img->w - 1, y) - alpha(0, y));
        for (int x = 0; x + 1 < img->w; ++x) steps[x] += std::abs(alpha(x, y) - alpha(x + 1, y));
      }
      // A sum and not a mean, so a single pixel with alpha 1 in the strip fails.
      EXPECT_EQ(sand, 0) << "no light over the sand";
      // A mean, because the two layers have different numbers of pixels in the strip: 512 * 110
      // against 256 * 55.
      surface[floor][l] = static_cast<double>(top) / topCount;
      EXPECT_GT(surface[floor][l], 0.5) << "light under the surface";
      EXPECT_LE(seam, *std::max_element(steps.begin(), steps.end())) << "the picture repeats without a seam";
      SDL_FreeSurface(img);
    }
  }
  // Each layer is compared with the same layer of floor 0: a mean of 20 there requires less than
  // 12 on floor 1 and less than 8 on floor 3. Floor 2 has only the general checks above.
  for (int l = 0; l < 2; ++l) {
    EXPECT_LT(surface[1][l], surface[0][l] * 0.6) << "the kelp floor's light is fainter";
    EXPECT_LT(surface[3][l], surface[0][l] * 0.4) << "the deep floor's light is fainter still";
  }
}

}  // namespace

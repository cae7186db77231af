// Trimming, shelf packing and property-list writing for sprite sheets.
#include "tools/sheetpack/SheetPacker.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <set>
#include <sstream>

namespace sheetpack {

// Turns named pictures into one sheet image and the XML text that describes it. packFrames cuts
// each picture down with trimBounds, sorts the results by height, tries sheet sizes from the
// smallest area up with shelfPack, and copies the pixels once a size works. Sorting moves frames
// about, so each carries its input index and the results go back in input order. plistText and
// writeSheet only read the finished Sheet, so packFrames has to succeed before them.
TrimRect trimBounds(const Image& image) {
  // The bounds start inside out, so the first visible pixel sets all four; maxX still at -1 after
  // the scan means that no pixel was visible.
  int minX = image.width, minY = image.height, maxX = -1, maxY = -1;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.alphaAt(x, y) != 0) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
  if (maxX < 0) return TrimRect{image.width / 2, image.height / 2, 1, 1};
  // Both bounds are inclusive, hence the + 1: columns 3 to 7 give a width of 5.
  return TrimRect{minX, minY, maxX - minX + 1, maxY - minY + 1};
}

namespace {

struct Item {
  size_t index;
  TrimRect trim;
};

int roundUpPowerOfTwo(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

// Shelf packing of items already sorted by falling height. Returns false when
// the items overflow the given sheet; positions are written to xs/ys.
bool shelfPack(const std::vector<Item>& items, int width, int height, int pad,
               std::vector<int>& xs, std::vector<int>& ys) {
  int x = pad, y = pad, shelfHeight = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const TrimRect& t = items[i].trim;
    // A new shelf cannot help a frame wider than the sheet less both borders, and the width is not
    // tested again after the wrap below.
    if (t.width + 2 * pad > width) return false;
    // With width 64 and pad 2, a 30 pixel frame at x = 2 moves x to 34; a second one would need 34
    // + 30 + 2 = 66, so it opens a new shelf.
    if (x + t.width + pad > width) {
      y += shelfHeight + pad;
      x = pad;
      shelfHeight = 0;
    }
    // Positions written before this failure are stale; the next attempt overwrites them from the
    // start.
    if (y + t.height + pad > height) return false;
    xs[i] = x;
    ys[i] = y;
    x += t.width + pad;
    shelfHeight = std::max(shelfHeight, t.height);
  }
  return true;
}

// Returns nothing, so callers pair it with false through the comma operator.
void fail(std::string* error, const std::string& message) {
  if (error) *error = message;
}

}  // namespace

// On failure out keeps its old contents, because it is first written after a size has been found.
bool packFrames(const std::vector<Frame>& frames, const PackOptions& options, Sheet& out,
                std::string* error) {
  std::set<std::string> names;
  std::vector<Item> items;
  long long area = 0;
  for (size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].image.empty()) return fail(error, "empty picture: " + frames[i].name), false;
    if (!names.insert(frames[i].name).second)
      return fail(error, "frame name used twice: " + frames[i].name), false;
    const Image& image = frames[i].image;
    Item item{i, frames[i].keepWhole ? TrimRect{0, 0, image.width, image.height} : trimBounds(image)};
    // Each frame counts with one padding strip to its right and below. These cells never overlap
    // on the shelves, so their sum is a lower bound for the sheet area.
    area += static_cast<long long>(item.trim.width + options.padding) *
            (item.trim.height + options.padding);
    items.push_back(item);
  }
  // Falling height lets the first frame of a shelf set its height; full ties keep input order, so
  // equal input gives an equal layout.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return a.trim.height != b.trim.height ? a.trim.height > b.trim.height
                                          : a.trim.width > b.trim.width;
  });

  // Candidate sizes from small to large area; the first that holds everything wins.
  std::vector<std::pair<int, int>> sizes;
  if (options.powerOfTwo) {
    for (int w = 16; w <= options.maxSize; w <<= 1)
      for (int h = 16; h <= options.maxSize; h <<= 1) sizes.emplace_back(w, h);
  } else {
    for (int w = 16; w <= options.maxSize; w += 16)
      for (int h = 16; h <= options.maxSize; h += 16) sizes.emplace_back(w, h);
  }
  std::stable_sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
    long long aa = 1LL * a.first * a.second, bb = 1LL * b.first * b.second;
    if (aa != bb) return aa < bb;
    // 32 x 32 and 16 x 64 both cover 1024 pixels; the longer sides 32 and 64 put the square first.
    return std::max(a.first, a.second) < std::max(b.first, b.second);  // prefer square
  });

  std::vector<int> xs(items.size()), ys(items.size());
  int sheetW = 0, sheetH = 0;
  for (const auto& s : sizes) {
    // Too small by area alone, so the packing attempt is skipped.
    if (1LL * s.first * s.second < area) continue;
    if (shelfPack(items, s.first, s.second, options.padding, xs, ys)) {
      sheetW = s.first;
      sheetH = s.second;
      break;
    }
  }
  // Candidate sides start at 16, so 0 can only mean that no size worked, or that maxSize is below
  // 16 and there were none to try.
  if (sheetW == 0)
    return fail(error, "frames do not fit in " + std::to_string(options.maxSize) + " x " +
                           std::to_string(options.maxSize)),
           false;
  if (options.powerOfTwo) {
    sheetW = roundUpPowerOfTwo(sheetW);
    sheetH = roundUpPowerOfTwo(sheetH);
  }

  // A new image is fully clear, which leaves the padding transparent.
  out.image = Image(sheetW, sheetH);
  out.frames.assign(frames.size(), PlacedFrame{});
  for (size_t i = 0; i < items.size(); ++i) {
    const Frame& f = frames[items[i].index];
    // xs, ys and items share the sorted order, while out.frames follows the input; the stored
    // index links the two.
    PlacedFrame& p = out.frames[items[i].index];
    p.name = f.name;
    p.x = xs[i];
    p.y = ys[i];
    p.trim = items[i].trim;
    p.sourceWidth = f.image.width;
    p.sourceHeight = f.image.height;
    for (int y = 0; y < p.trim.height; ++y)
      for (int x = 0; x < p.trim.width; ++x)
        out.image.at(p.x + x, p.y + y) = f.image.at(p.trim.x + x, p.trim.y + y);
  }
  return true;
}

namespace {

std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v == 0.0 ? 0.0 : v);  // no "-0"
  return buf;
}

// One pass over the source, so the ampersands it adds are not escaped again. Quotes stay as they
// are because the results are used as element text, not attributes.
std::string xmlEscape(const std::string& s) {
  std::string r;
  for (char c : s) {
    switch (c) {
      case '&': r += "&amp;"; break;
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      default: r += c;
    }
  }
  return r;
}

}  // namespace

std::string plistText(const Sheet& sheet, const std::string& textureFileName) {
  // Frames are listed by name so that the file does not change with input order.
  std::vector<size_t> order(sheet.frames.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Sorts indices because the sheet is const; packFrames rejects repeated names, so the order has
  // no ties.
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return sheet.frames[a].name < sheet.frames[b].name; });

  std::ostringstream o;
  o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
       "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
       "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
       "<plist version=\"1.0\">\n<dict>\n"
       "    <key>frames</key>\n    <dict>\n";
  for (size_t i : order) {
    const PlacedFrame& f = sheet.frames[i];
    // A 100 x 80 source trimmed to 50 x 40 at (10, 20) gets the offset {-15,0}: 10 + 25 - 50
    // across and 40 - (20 + 20) up.
    o << "        <key>" << xmlEscape(f.name) << "</key>\n        <dict>\n"
      << "            <key>frame</key>\n            <string>{{" << f.x << "," << f.y << "},{"
      << f.trim.width << "," << f.trim.height << "}}</string>\n"
      << "            <key>offset</key>\n            <string>{" << number(f.offsetX()) << ","
      << number(f.offsetY()) << "}</string>\n"
      << "            <key>rotated</key>\n            <false/>\n"
      << "            <key>sourceColorRect</key>\n            <string>{{" << f.trim.x << ","
      << f.trim.y << "},{" << f.trim.width << "," << f.trim.height << "}}</string>\n"
      << "            <key>sourceSize</key>\n            <string>{" << f.sourceWidth << ","
      << f.sourceHeight << "}</string>\n"
      << "        </dict>\n";
  }
  o << "    </dict>\n    <key>metadata</key>\n    <dict>\n"
    << "        <key>format</key>\n        <integer>2</integer>\n"
    << "        <key>size</key>\n        <string>{" << sheet.image.width << ","
    << sheet.image.height << "}</string>\n"
    << "        <key>textureFileName</key>\n        <string>" << xmlEscape(textureFileName)
    << "</string>\n"
    << "    </dict>\n</dict>\n</plist>\n";
  return o.str();
}

bool writeSheet(const Sheet& sheet, const std::string& plistPath, const std::string& pngPath) {
  std::string base = pngPath;
  size_t slash = base.find_last_of('/');
  if (slash != std::string::npos) base = base.substr(slash + 1);
  // The picture goes first, so when it fails no list is written that names it; a failure of the
  // list leaves the new PNG behind.
  if (!savePng(sheet.image, pngPath)) return false;
  std::ofstream f(plistPath, std::ios::binary | std::ios::trunc);
  f << plistText(sheet, base);
  // A failed open also ends up here as false, since the stream then ignores the output.
  return static_cast<bool>(f);
}

}  // namespace sheetpack

// Frame generation for every fish kind. Each frame is first drawn on a
// scratch canvas far larger than any pose; the union of what all frames of a
// kind draw, plus a small margin, becomes the kind's canvas, so no fin, tail
// swing or sparkle is ever cut at an edge and the sprite is no larger than
// the fish (the game's hit area is a fixed share of the sprite). Swim and
// caught frames share that canvas.
//
// Index: [SECTION] canvas bounds, [SECTION] caught cycle, [SECTION] entry point.
#include "tools/artgen/Fish.h"

#include "tools/sheetpack/SheetPacker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace artgen {

void drawFish(cairo_t* cr, const FishLook& look, const FishPose& pose) {
  if (look.shape == "turtle") drawTurtle(cr, look, pose);
  else if (look.shape == "manta") drawManta(cr, look, pose);
  else if (look.shape == "jelly") drawJelly(cr, look, pose);
  else if (look.shape == "whale") drawWhale(cr, look, pose);
  else drawSideFish(cr, look, pose);
}

void softShadow(cairo_t* cr, double cx, double bottom, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, bottom);
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.0, 0.04, 0.16, 0.34);
  cairo_pattern_add_color_stop_rgba(p, 0.6, 0.0, 0.04, 0.16, 0.16);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.0, 0.04, 0.16, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void backLight(cairo_t* cr, const FishLook& look, const std::function<std::pair<double, double>(double)>& back,
               double t0, double t1, double width, const BackShine& shine) {
  cairo_new_path(cr);
  for (int i = 0; i <= 40; ++i) {
    const auto [x, y] = back(t0 + (t1 - t0) * i / 40.0);
    if (i == 0) cairo_move_to(cr, x, y + width);
    else cairo_line_to(cr, x, y + width);
  }
  setColor(cr, mix(look.body, Rgb{1, 1, 1}, 0.7), 0.8);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, shine.x, shine.y);
  cairo_scale(cr, shine.rx, shine.ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, shine.alpha);
  cairo_fill(cr);
}

namespace {

// [SECTION] canvas bounds

/// A box around the drawing origin (the body's centre), y pointing down.
struct Box {
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  void add(const Box& o) {
    x0 = std::min(x0, o.x0);
    y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1);
    y1 = std::max(y1, o.y1);
  }
};

/// Draws one frame (its drawing origin at (0, 0) of the transform handed over).
using FrameDraw = std::function<void(cairo_t*)>;

/// Scratch canvas size and origin: room for any pose of the kind.
struct Scratch {
  int width, height;
  explicit Scratch(const FishLook& s)
      : width(static_cast<int>(std::ceil(s.length * 2.0)) + 64),
        height(static_cast<int>(std::ceil(std::max(s.length * 1.6, s.length * s.height * 4))) + 64) {}
};

/// The frame drawn on the scratch canvas, and the box of its visible pixels.
sheetpack::Image drawScratch(const Scratch& sc, const FrameDraw& draw, Box& box) {
  Canvas c(sc.width, sc.height);
  cairo_translate(c.cr(), sc.width / 2.0, sc.height / 2.0);
  draw(c.cr());
  sheetpack::Image img = c.image();
  sheetpack::TrimRect t = sheetpack::trimBounds(img);
  box.x0 = t.x - sc.width / 2.0;
  box.y0 = t.y - sc.height / 2.0;
  box.x1 = box.x0 + t.width;
  box.y1 = box.y0 + t.height;
  return img;
}

sheetpack::Image crop(const sheetpack::Image& from, int x, int y, int w, int h) {
  sheetpack::Image out(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      int sx = x + i, sy = y + j;
      if (sx >= 0 && sy >= 0 && sx < from.width && sy < from.height) out.at(i, j) = from.at(sx, sy);
    }
  return out;
}

/// Largest scale (at most 1) at which the box turned by `angle` about the
/// origin still lies inside the unturned box: a spinning fish stays inside
/// the canvas its swimming frames need.
double fitScale(const Box& b, double angle) {
  double c = std::cos(angle), s = std::sin(angle), k = 1.0;
  for (double cx : {b.x0, b.x1})
    for (double cy : {b.y0, b.y1}) {
      double rx = cx * c - cy * s, ry = cx * s + cy * c;
      if (rx > 1e-9) k = std::min(k, b.x1 / rx);
      if (rx < -1e-9) k = std::min(k, b.x0 / rx);
      if (ry > 1e-9) k = std::min(k, b.y1 / ry);
      if (ry < -1e-9) k = std::min(k, b.y0 / ry);
    }
  return std::max(0.05, k);
}

// [SECTION] caught cycle

double smooth(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return x * x * (3 - 2 * x);
}

/// Caught, over the one second the game shows it (0.1 s a frame): the net
/// jolts the fish (a white flash, a jerk), it flips over belly up in a few
/// frames, hangs there dazed while gold sparkles burst off it, and fades.
/// It keeps its size until the end, so the catch has weight.
void drawCaught(cairo_t* cr, const FishLook& s, const Box& body, int i) {
  const int n = std::max(1, s.catchFrames);
  double u = static_cast<double>(i) / n;
  // The flip is a roll about the fish's own length (belly up and back is
  // one turn), so even the long kinds keep their size inside their canvas.
  const double flip = smooth((u - 0.15) / 0.3);
  double jerk = 0.2 * std::sin(u * 2 * M_PI * 5.0) * (1 - flip) + 0.05 * std::sin(u * 2 * M_PI * 2.0) * flip;
  // Long thin kinds tilt less, or fitting the tilt would shrink them to a sliver.
  double aspect = (body.y1 - body.y0) / std::max(1.0, body.x1 - body.x0);
  double angle = (jerk - 0.22 * std::sin(flip * M_PI)) * std::min(1.0, aspect * aspect * 1.4);
  double roll = std::cos(flip * M_PI);
  double scale = fitScale(body, angle) * (1.0 - 0.1 * smooth((u - 0.5) / 0.5));
  double alpha = 1.0 - 0.7 * std::clamp((u - 0.7) / (1.0 - 0.7 - 1.0 / n), 0.0, 1.0);
  cairo_push_group(cr);
  cairo_save(cr);
  cairo_rotate(cr, angle);
  cairo_scale(cr, scale, scale * (std::abs(roll) < 0.12 ? (roll < 0 ? -0.12 : 0.12) : roll));
  FishPose pose;
  pose.phase = std::fmod(u * 6.0, 1.0);
  pose.caught = true;
  drawFish(cr, s, pose);
  cairo_restore(cr);
  if (i <= 1) {
    // The hit flash lights the fish only.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_set_source_rgba(cr, 1, 1, 0.9, i == 0 ? 0.6 : 0.25);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  }
  cairo_pattern_t* fish = cairo_pop_group(cr);
  cairo_set_source(cr, fish);
  cairo_paint_with_alpha(cr, alpha);
  cairo_pattern_destroy(fish);
  // Sparkles burst out from the body once it has turned, inside its box.
  double rx = std::min(-body.x0, body.x1) * 0.8, ry = std::min(-body.y0, body.y1) * 0.8;
  double size = std::max(4.0, std::min(rx, ry) * 0.28);
  const double burst = std::clamp((u - 0.3) / 0.7, 0.0, 1.0);
  for (int k = 0; k < 6 && u >= 0.3; ++k) {
    double life = std::fmod(burst * 1.4 + k / 6.0, 1.0);
    double a = k * M_PI / 3 + u * M_PI + 0.4;
    double d = 0.3 + 0.7 * life;
    sparkle(cr, std::cos(a) * rx * d, std::sin(a) * ry * d, size * (1.15 - 0.5 * life), Rgb{1, 0.92, 0.35},
            (1.0 - life * 0.7));
  }
}

/// Halo of the grand kinds, around a frame of the fish alone on its canvas:
/// a glow that hugs the silhouette in the halo's colour, strong enough to
/// show on the bright reef, over a soft wide glow that fills the canvas, both
/// pulsing with the swim cycle and fading out before the canvas edges.
sheetpack::Image withHalo(const sheetpack::Image& fish, const Rgb& aura, double phase) {
  const int w = fish.width, h = fish.height;
  const double pulse = 0.88 + 0.12 * std::sin(2 * M_PI * phase);
  // The silhouette's alpha, spread by three box blurs.
  const int radius = std::max(3, static_cast<int>(std::lround(std::min(w, h) * 0.035)));
  std::vector<double> a(static_cast<size_t>(w) * h), tmp(a.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) a[static_cast<size_t>(y) * w + x] = fish.alphaAt(x, y) / 255.0;
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        double sum = 0;
        for (int d = -radius; d <= radius; ++d) sum += a[static_cast<size_t>(y) * w + std::clamp(x + d, 0, w - 1)];
        tmp[static_cast<size_t>(y) * w + x] = sum / (2 * radius + 1);
      }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        double sum = 0;
        for (int d = -radius; d <= radius; ++d) sum += tmp[static_cast<size_t>(std::clamp(y + d, 0, h - 1)) * w + x];
        a[static_cast<size_t>(y) * w + x] = sum / (2 * radius + 1);
      }
  }
  sheetpack::Image out(w, h);
  const double edge = std::max(4.0, radius * 1.5);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double dx = (x + 0.5 - w / 2.0) / (w / 2.0), dy = (y + 0.5 - h / 2.0) / (h / 2.0);
      const double wide = 0.3 * std::max(0.0, 1.0 - std::sqrt(dx * dx + dy * dy));
      const double near = std::min({1.0, (x + 0.5) / edge, (w - x - 0.5) / edge, (y + 0.5) / edge, (h - y - 0.5) / edge});
      const double fade = near * near;
      const double glow = std::clamp((std::min(1.0, a[static_cast<size_t>(y) * w + x] * 2.2) * 0.9 + wide) * pulse * fade, 0.0, 1.0);
      const uint32_t f = fish.at(x, y);
      const double fa = (f >> 24) / 255.0, keep = 1.0 - fa;
      auto channel = [&](int shift, double c) {
        const double v = ((f >> shift) & 0xff) + 255.0 * c * glow * keep;
        return static_cast<uint32_t>(std::lround(std::min(255.0, v))) << shift;
      };
      const uint32_t alpha = static_cast<uint32_t>(std::lround(std::min(255.0, 255.0 * (fa + glow * keep))));
      out.at(x, y) = (alpha << 24) | channel(16, aura.r) | channel(8, aura.g) | channel(0, aura.b);
    }
  return out;
}

char frameName(char* buf, size_t size, int kind, const char* part, int index) {
  std::snprintf(buf, size, "fish_%d%s_%02d.png", kind, part, index);
  return buf[0];
}

/// Every swim frame, then every caught frame, of one kind on its canvas.
std::vector<sheetpack::Image> kindFrames(const FishLook& s) {
  Scratch sc(s);
  std::vector<FrameDraw> draws;
  for (int i = 0; i < s.frames; ++i)
    draws.push_back([&s, i](cairo_t* cr) {
      FishPose pose;
      pose.phase = static_cast<double>(i) / s.frames;
      drawFish(cr, s, pose);
    });
  std::vector<sheetpack::Image> scratch;
  Box swim, all;
  for (const FrameDraw& d : draws) {
    Box b;
    scratch.push_back(drawScratch(sc, d, b));
    swim.add(b);
  }
  all = swim;
  for (int i = 0; i < s.catchFrames; ++i) {
    draws.push_back([&s, swim, i](cairo_t* cr) { drawCaught(cr, s, swim, i); });
    Box b;
    scratch.push_back(drawScratch(sc, draws.back(), b));
    all.add(b);
  }
  const int margin = 3;
  int left = static_cast<int>(std::floor(all.x0)) - margin;
  int top = static_cast<int>(std::floor(all.y0)) - margin;
  int w = static_cast<int>(std::ceil(all.x1)) + margin - left;
  int h = static_cast<int>(std::ceil(all.y1)) + margin - top;
  std::vector<sheetpack::Image> out;
  for (size_t k = 0; k < draws.size(); ++k) {
    sheetpack::Image frame = crop(scratch[k], left + sc.width / 2, top + sc.height / 2, w, h);
    const double phase = k < static_cast<size_t>(s.frames) ? static_cast<double>(k) / s.frames : 0.0;
    out.push_back(s.hasAura ? withHalo(frame, s.aura, phase) : std::move(frame));
  }
  return out;
}

}  // namespace

// [SECTION] entry point

bool generateFish(const std::string& assetsDir, const std::string& resDir, std::string* error,
                  const std::string& onlyGroup) {
  std::vector<FishLook> looks = loadFishLooks(assetsDir + "/fish.json", error);
  if (looks.empty()) return false;
  std::map<std::string, std::vector<sheetpack::Frame>> groups;
  char name[64];
  for (const FishLook& s : looks) {
    if (!onlyGroup.empty() && s.group != onlyGroup) continue;
    auto& frames = groups[s.group];
    std::vector<sheetpack::Image> images = kindFrames(s);
    for (int i = 0; i < s.frames + s.catchFrames; ++i) {
      bool caught = i >= s.frames;
      frameName(name, sizeof name, s.kind, caught ? "_catch" : "", caught ? i - s.frames + 1 : i + 1);
      frames.push_back({name, std::move(images[i])});
    }
  }
  if (groups.empty()) {
    if (error) *error = "no fish in sheet " + onlyGroup;
    return false;
  }
  std::string dir = resDir + "/gres/fish";
  if (!makeDirs(dir)) {
    if (error) *error = "cannot create " + dir;
    return false;
  }
  for (const auto& g : groups) {
    sheetpack::Sheet sheet;
    std::string packError;
    if (!sheetpack::packFrames(g.second, {}, sheet, &packError)) {
      if (error) *error = "fish_" + g.first + ": " + packError;
      return false;
    }
    std::string base = dir + "/fish_" + g.first;
    if (!sheetpack::writeSheet(sheet, base + ".plist", base + ".png")) {
      if (error) *error = "cannot write " + base;
      return false;
    }
  }
  return true;
}

}  // namespace artgen

// Frame generation for every fish kind: swim and caught cycles drawn on
// same-sized canvases, packed per group into "gres/fish/fish_<group>".
#include "tools/artgen/Fish.h"

#include "tools/sheetpack/SheetPacker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace artgen {

void fishCanvasSize(const FishLook& s, int& width, int& height) {
  double L = s.length, m = std::max(4.0, L * 0.04), Hh = s.height * L / 2;
  double w = L + 2 * m, h;
  if (s.shape == "turtle") {
    h = L * 0.95 + 2 * m;
    w = L * 0.85 + 2 * m;
  } else if (s.shape == "manta") {
    h = 2 * L * s.height * 1.08 + 2 * m;
    w = L * 1.0 + 2 * m;
  } else if (s.shape == "jelly") {
    h = 2 * L * s.height * 1.12 + 2 * m;
  } else {
    double top = Hh * (1.05 + s.dorsal * 1.2);
    if (s.shape == "lantern") top = Hh * 1.9;
    double bottom = Hh * (s.shape == "dragon" ? 2.0 : 1.75);
    h = 2 * std::max({top, bottom, Hh * 1.25}) + 2 * m;
  }
  width = static_cast<int>(std::ceil(w));
  height = static_cast<int>(std::ceil(h));
}

void drawFish(cairo_t* cr, const FishLook& look, const FishPose& pose) {
  if (look.hasAura) {
    int w, h;
    fishCanvasSize(look, w, h);
    cairo_save(cr);
    cairo_scale(cr, 1.0, std::min(1.0, h / static_cast<double>(w)) * 1.1);
    double pulse = 0.9 + 0.1 * std::sin(2 * M_PI * pose.phase);
    radialGlow(cr, 0, 0, w * 0.5 * pulse, look.aura, 0.55);
    cairo_restore(cr);
  }
  if (look.shape == "turtle") drawTurtle(cr, look, pose);
  else if (look.shape == "manta") drawManta(cr, look, pose);
  else if (look.shape == "jelly") drawJelly(cr, look, pose);
  else drawSideFish(cr, look, pose);
}

namespace {

char frameName(char* buf, size_t size, int kind, const char* part, int index) {
  std::snprintf(buf, size, "fish_%d%s_%02d.png", kind, part, index);
  return buf[0];
}

sheetpack::Image swimFrame(const FishLook& s, int i) {
  int w, h;
  fishCanvasSize(s, w, h);
  Canvas c(w, h);
  cairo_translate(c.cr(), w / 2.0, h / 2.0);
  FishPose pose;
  pose.phase = static_cast<double>(i) / s.frames;
  drawFish(c.cr(), s, pose);
  return c.image();
}

/// Caught: the fish thrashes (fast tail, wobble, dizzy eyes), flashes white on
/// every other frame and throws off gold sparkles.
sheetpack::Image catchFrame(const FishLook& s, int i) {
  int w, h;
  fishCanvasSize(s, w, h);
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  double u = static_cast<double>(i) / s.catchFrames;
  cairo_translate(cr, w / 2.0, h / 2.0);
  cairo_push_group(cr);
  cairo_save(cr);
  cairo_rotate(cr, 0.28 * std::sin(u * 4 * M_PI));
  double pulse = 0.86 + 0.05 * std::sin(u * 8 * M_PI);
  cairo_scale(cr, pulse, pulse);
  FishPose pose;
  pose.phase = std::fmod(u * 3, 1.0);
  pose.caught = true;
  drawFish(cr, s, pose);
  cairo_restore(cr);
  cairo_pattern_t* fish = cairo_pop_group(cr);
  cairo_set_source(cr, fish);
  cairo_paint(cr);
  if (i % 2 == 0) {
    // White flash over the fish only.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_set_source_rgba(cr, 1, 1, 0.9, 0.55);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  }
  cairo_pattern_destroy(fish);
  double r = std::min(w, h) * 0.42;
  for (int k = 0; k < 4; ++k) {
    double a = k * M_PI / 2 + u * M_PI + 0.4;
    double d = r * (0.6 + 0.4 * std::fmod(u + k * 0.25, 1.0));
    sparkle(cr, std::cos(a) * d, std::sin(a) * d, std::max(4.0, r * 0.12),
            Rgb{1, 0.92, 0.35}, 1.0 - std::fmod(u + k * 0.25, 1.0) * 0.6);
  }
  return c.image();
}

}  // namespace

bool generateFish(const std::string& assetsDir, const std::string& resDir, std::string* error) {
  std::vector<FishLook> looks = loadFishLooks(assetsDir + "/fish.json", error);
  if (looks.empty()) return false;
  std::map<std::string, std::vector<sheetpack::Frame>> groups;
  char name[64];
  for (const FishLook& s : looks) {
    auto& frames = groups[s.group];
    for (int i = 0; i < s.frames; ++i) {
      frameName(name, sizeof name, s.kind, "", i + 1);
      frames.push_back({name, swimFrame(s, i)});
    }
    for (int i = 0; i < s.catchFrames; ++i) {
      frameName(name, sizeof name, s.kind, "_catch", i + 1);
      frames.push_back({name, catchFrame(s, i)});
    }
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

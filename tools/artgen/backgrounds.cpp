// Full-screen sea pictures at the 960 x 540 design size. Every sea floor is
// water gradient + light rays + far silhouettes + sand + middle rocks +
// props in the corners (FloorLayout.cpp places them, SeaProps.cpp draws
// them), with the band behind the cannons left clear; each floor also gets
// its caustic light as a separate repeating layer for the play scene to
// drift over it. The title is a sunny lagoon seen from above.
//
// Index: [SECTION] pieces, [SECTION] sea floors, [SECTION] title water,
// [SECTION] entry point.
#include "tools/artgen/Backgrounds.h"

#include "tools/artgen/ArtRecipe.h"
#include "tools/artgen/Canvas.h"
#include "tools/artgen/Caustics.h"
#include "tools/artgen/Effects.h"
#include "tools/artgen/FloorDecor.h"
#include "tools/artgen/FloorLayout.h"
#include "tools/artgen/SeaProps.h"

#include "tools/sheetpack/SheetPacker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace artgen {

namespace {

constexpr int kW = 960, kH = 540;

// [SECTION] pieces

void lightRays(cairo_t* cr, Lcg& rng, double alpha) {
  for (int i = 0; i < 7; ++i) {
    double x = rng.range(-100, kW), w = rng.range(40, 110), lean = rng.range(80, 220);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, kH * 0.85);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha * rng.range(0.5, 1));
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x + w, 0);
    cairo_line_to(cr, x + w * 1.8 + lean, kH * 0.85);
    cairo_line_to(cr, x + lean, kH * 0.85);
    cairo_close_path(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
}

/// Adds a repeating light picture onto the canvas, drawn `scale` times its
/// size and tiled across.
void addLight(Canvas& c, const sheetpack::Image& light, double scale) {
  cairo_surface_t* src = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(light.pixels.data())), CAIRO_FORMAT_ARGB32, light.width,
      light.height, light.width * 4);
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_scale(cr, scale, scale);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  for (double x = 0; x * scale < kW; x += light.width) {
    cairo_set_source_surface(cr, src, x, 0);
    cairo_paint(cr);
  }
  cairo_restore(cr);
  cairo_surface_destroy(src);
}

// [SECTION] sea floors

/// How each floor differs beyond its colours: its light and its depth.
struct FloorMood {
  double rays;       ///< strength of the still light rays painted in (the play scene adds moving ones)
  double caustic;    ///< strength of its moving caustic light layer
};

FloorMood moodOf(int floor) {
  switch (floor) {
    case 0: return {0.08, 1.0};    // sunny reef
    case 1: return {0.1, 0.42};    // kelp forest: the fronds shade the water
    case 2: return {0.06, 0.62};   // the wreck lies deeper
    default: return {0.03, 0.24};  // the glowing deep: hardly any sunlight
  }
}

/// The sand's outline: a dune line that sinks into a shallow hollow where
/// the cannon stands.
void dunePath(cairo_t* cr, double level) {
  cairo_move_to(cr, 0, kH);
  cairo_line_to(cr, 0, level - 6);
  cairo_curve_to(cr, kW * 0.18, level - 26, kW * 0.3, level + 4, kW * 0.5, level + 10);
  cairo_curve_to(cr, kW * 0.7, level + 4, kW * 0.84, level - 22, kW, level - 8);
  cairo_line_to(cr, kW, kH);
  cairo_close_path(cr);
}

/// The sand: its dune, shading and texture.
void sandFloor(cairo_t* cr, Lcg& rng, const SeaPalette& p, double level) {
  dunePath(cr, level);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, level - 30, 0, kH);
  addStop(g, 0, shade(p.sand, 0.2));
  addStop(g, 1, p.sandDark);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  setColor(cr, shade(p.sandDark, -0.35));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Texture: ripples across the sand (a furrow in shade under a lit
  // crest), fine grains and a scatter of pebbles, clipped to the sand.
  cairo_save(cr);
  dunePath(cr, level);
  cairo_clip(cr);
  for (double row = level - 24; row < kH + 6; row += rng.range(6.5, 10.5)) {
    const double phase = rng.range(0, 6.28), amp = rng.range(1.2, 3.0), period = rng.range(28, 52);
    // Nearer rows (lower down) are drawn a little bolder.
    const double near = std::clamp((row - level) / (kH - level), 0.0, 1.0);
    for (int pass = 0; pass < 2; ++pass) {
      cairo_new_path(cr);
      for (double x = -6; x <= kW + 6; x += 6) {
        const double y = row + amp * std::sin(x / period + phase) + 1.2 * std::sin(x / 11.0 + phase * 2.3) -
                         (pass == 1 ? 1.6 : 0.0);
        if (x < -5) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
      }
      if (pass == 0) setColor(cr, shade(p.sandDark, -0.25), 0.16 + 0.1 * near);
      else setColor(cr, shade(p.sand, 0.55), 0.22 + 0.12 * near);
      cairo_set_line_width(cr, pass == 0 ? 1.4 + near : 1.0 + 0.6 * near);
      cairo_stroke(cr);
    }
  }
  // Each grain's draws in a fixed order (never two in one call's arguments,
  // whose order is the compiler's).
  for (int i = 0; i < 900; ++i) {
    const double r = rng.range(0.5, 1.2), y = rng.range(level - 20, kH), x = rng.range(0, kW);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    const double alpha = rng.range(0.3, 0.7);
    setColor(cr, rng.next() < 0.5 ? shade(p.sand, 0.6) : shade(p.sandDark, -0.25), alpha);
    cairo_fill(cr);
  }
  const Rgb pebble = mix(p.sandDark, p.rock, 0.45);
  for (int i = 0; i < 26; ++i) {
    const double x = rng.range(0, kW), y = rng.range(level + 8, kH - 3), r = rng.range(1.8, 4.8);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1.0, rng.range(0.55, 0.75));
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, shade(pebble, rng.range(-0.2, 0.2)));
    cairo_fill_preserve(cr);
    setColor(cr, shade(pebble, -0.5), 0.7);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_arc(cr, x - r * 0.3, y - r * 0.25, r * 0.3, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

bool clearOf(const std::vector<Box>& zones, const Box& b) {
  return std::none_of(zones.begin(), zones.end(), [&](const Box& z) { return z.overlaps(b); });
}

sheetpack::Image seaFloor(int index, const SeaPalette& p) {
  Canvas c(kW, kH);
  cairo_t* cr = c.cr();
  Lcg rng{static_cast<unsigned>(1234 + index * 977)};
  const FloorMood mood = moodOf(index);
  const FloorLayout layout = floorLayout(index);
  const std::vector<Box> zones = cannonClearZones();
  cairo_pattern_t* water = cairo_pattern_create_linear(0, 0, 0, kH);
  addStop(water, 0, p.waterTop);
  addStop(water, 1, p.waterBottom);
  cairo_set_source(cr, water);
  cairo_paint(cr);
  cairo_pattern_destroy(water);
  lightRays(cr, rng, mood.rays);
  // Depth: far silhouettes sink into the water, middle rocks a little,
  // the props in the corners stand out at full colour.
  for (const Prop& q : layout.far) drawProp(cr, rng, p, q, 0.55);
  sandFloor(cr, rng, p, kH - 85);
  for (const Prop& q : layout.middle) drawProp(cr, rng, p, q, 0.22);
  for (const Prop& q : layout.front) drawProp(cr, rng, p, q, 0.0);
  if (index == 3) glowSpecks(cr, rng, p, 60, zones);
  // A soft vignette pulls the eye to the middle.
  cairo_pattern_t* v = cairo_pattern_create_radial(kW / 2, kH / 2, kH * 0.45, kW / 2, kH / 2, kW * 0.65);
  cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0.1, 0);
  cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0.15, 0.35);
  cairo_set_source(cr, v);
  cairo_paint(cr);
  cairo_pattern_destroy(v);
  return c.image();
}

// [SECTION] title water

sheetpack::Image titleWater(const NamedColors& colors) {
  Rgb shallow = colors.get("menu.shallow", Rgb{0.5, 0.95, 0.95});
  Rgb deep = colors.get("menu.deep", Rgb{0.1, 0.55, 0.85});
  Rgb sand = colors.get("menu.sand", Rgb{1, 0.94, 0.72});
  Canvas c(kW, kH);
  cairo_t* cr = c.cr();
  cairo_pattern_t* g = cairo_pattern_create_radial(kW * 0.5, kH * 0.3, 60, kW * 0.5, kH * 0.5, kW * 0.7);
  addStop(g, 0, shade(shallow, 0.25));
  addStop(g, 0.5, shallow);
  addStop(g, 1, deep);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  Lcg rng{999};
  // Sandbanks showing through the shallow water at the corners.
  for (int i = 0; i < 4; ++i) {
    double x = i % 2 ? kW + 40 : -40, y = i / 2 ? kH + 30 : -30;
    double r = rng.range(130, 170);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1.6, 1);
    cairo_pattern_t* bank = cairo_pattern_create_radial(0, 0, r * 0.55, 0, 0, r);
    addStop(bank, 0, mix(sand, shallow, 0.25), 0.9);
    addStop(bank, 1, mix(sand, shallow, 0.6), 0);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_set_source(cr, bank);
    cairo_fill(cr);
    cairo_pattern_destroy(bank);
    cairo_restore(cr);
  }
  // Sunlight through the waves on the shallow floor: the same thin, uneven
  // lines as the play scene's light, fine and broad, over the whole picture.
  // (The fish shadows glide over it in the title scene.)
  addLight(c, causticPicture(CausticLayer::Fine, 0.38, Rgb{1, 1, 1}, 4242u, false), 1.0);
  addLight(c, causticPicture(CausticLayer::Broad, 0.5, Rgb{1, 1, 1}, 1717u, false), 2.0);
  // Sun glints on the waves.
  for (int i = 0; i < 40; ++i) {
    const double x = rng.range(0, kW), y = rng.range(0, kH);
    const double alpha = rng.range(0.5, 0.95), size = rng.range(3, 9);
    sparkle(cr, x, y, size, Rgb{1, 1, 1}, alpha);
  }
  radialGlow(cr, kW * 0.5, kH * 0.28, 330, Rgb{1, 1, 0.92}, 0.35);
  return c.image();
}

bool savePngOrJpeg(const sheetpack::Image& img, const std::string& path, std::string* error) {
  bool jpeg = path.size() > 4 && path.substr(path.size() - 4) == ".jpg";
  bool ok = jpeg ? saveJpeg(img, path, 90) : sheetpack::savePng(img, path);
  if (!ok && error) *error = "cannot write " + path;
  return ok;
}

/// The floor's two caustic layers, "gres/map_caustic_<i>.png" (fine) and
/// "gres/map_caustic_<i>_b.png" (broad): dimmer deeper down, tinted in the deep.
bool writeCaustics(int index, const SeaPalette& p, const std::string& gres, std::string* error) {
  const double strength = moodOf(index).caustic;
  const Rgb tint = index == 3 ? mix(Rgb{1, 1, 1}, p.feature, 0.5) : Rgb{1, 1, 1};
  const unsigned seed = 77u + static_cast<unsigned>(index) * 131u;
  const std::string base = gres + "/map_caustic_" + std::to_string(index);
  return savePngOrJpeg(causticPicture(CausticLayer::Fine, strength, tint, seed), base + ".png", error) &&
         savePngOrJpeg(causticPicture(CausticLayer::Broad, strength * 0.8, tint, seed + 1), base + "_b.png", error);
}

}  // namespace

// [SECTION] entry point

bool generateBackgrounds(const std::string& assetsDir, const std::string& resDir,
                         std::string* error) {
  NamedColors colors = loadColors(assetsDir + "/backgrounds.json", error);
  if (colors.colors.empty()) return false;
  std::string gres = resDir + "/gres";
  if (!makeDirs(gres)) {
    if (error) *error = "cannot create " + gres;
    return false;
  }
  const std::vector<Box> zones = cannonClearZones();
  for (int i = 0; i < 4; ++i) {
    FloorLayout layout = floorLayout(i);
    for (const auto* layer : {&layout.far, &layout.middle, &layout.front, &layout.swaying})
      for (const Prop& q : *layer)
        if (!clearOf(zones, q.box())) {
          if (error) *error = "map_bg_" + std::to_string(i) + ": the " + propName(q.kind) +
                              " stands behind a cannon";
          return false;
        }
    SeaPalette palette = seaPalette(colors, "map_" + std::to_string(i));
    sheetpack::Image img = seaFloor(i, palette);
    if (!savePngOrJpeg(img, gres + "/map_bg_" + std::to_string(i) + ".jpg", error)) return false;
    if (i == 0 && !savePngOrJpeg(img, gres + "/map_bg_0.png", error)) return false;
    if (!writeCaustics(i, palette, gres, error)) return false;
  }
  if (!savePngOrJpeg(titleWater(colors), gres + "/bg_menu.jpg", error)) return false;
  // What moves on the floors: the kelp and the pieces of the sea's depth.
  std::vector<sheetpack::Frame> decor = floorDecorFrames(seaPalette(colors, "map_1"));
  // The floor sheet used to be called "kelp": a build tree made before may
  // still hold it, and its frames would clash with the floor sheet's.
  std::remove((gres + "/effect/kelp.plist").c_str());
  std::remove((gres + "/effect/kelp.png").c_str());
  sheetpack::Sheet sheet;
  if (!makeDirs(gres + "/effect") || !sheetpack::packFrames(decor, {}, sheet, error) ||
      !sheetpack::writeSheet(sheet, gres + "/effect/floor.plist", gres + "/effect/floor.png")) {
    if (error && error->empty()) *error = "cannot write " + gres + "/effect/floor.plist";
    return false;
  }
  NamedColors effectColors = loadColors(assetsDir + "/effects.json", nullptr);
  Canvas placeholder(64, 64);
  drawErrorPicture(placeholder.cr(), effectColors, 64);
  return savePngOrJpeg(placeholder.image(), resDir + "/error.png", error);
}

}  // namespace artgen

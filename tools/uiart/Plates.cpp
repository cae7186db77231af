// Plates of the interface: round and wide buttons, tabs, nine-slice panels,
// title ribbons, progress-bar backs and fills, buff rings, the sound switch
// track, the coin counter plate, the level badge, the cannon seats and the
// console they stand on.
//
// Nine-slice panels fill their canvas to the edges (no shadow outside), so
// the packer's trimming keeps the size the cap insets in docs/art.md assume.
#include "tools/uiart/Parts.h"
#include "tools/uiart/Symbols.h"

#include <cmath>
#include <functional>
#include <map>

namespace uiart {

using uikit::Canvas;
using uikit::Rgb;
using uikit::Tone;
using uikit::roundedRect;
using uikit::source;

namespace {

// Pictures that use this come out 12 px larger than the part in both directions, so a part 96 wide
// gives a canvas of 108. Code that places them has to count on that border.
constexpr int kMargin = 6;  // room for shadows around buttons

// Outline width for a shape of the given size: 5 percent, but no less than 2.5. A size of 80 gives
// 4, while 40 gives 2.5 instead of 2.
double rimFor(double size) { return std::max(2.5, size * 0.05); }

/// A round button's picture: with `ringed`, the gold ring round every round
/// button that ties the set together, the tone's disc inside it and the
/// symbol; without, one glossy disc of the tone with a single rim (a switch's
/// knob, where a gold ring round a gold disc would read as two rings).
sheetpack::Image roundPicture(const Part& p, const UiRecipe& recipe, bool ringed) {
  Canvas c(p.width + 2 * kMargin, p.height + 2 * kMargin);
  cairo_t* cr = c.cr();
  Tone t = recipe.toneOf(p.tone);
  double r = std::min(p.width, p.height) / 2.0 - 1;
  double cx = c.width() / 2.0, cy = c.height() / 2.0 - 1;
  if (!ringed) {
    uikit::disc(cr, cx, cy, r, t, rimFor(r * 2) * 0.9);
    return c.image();
  }
  uikit::disc(cr, cx, cy, r, uikit::tone("#ffc21a", "#6b3a00"), rimFor(r * 2) * 0.9);
  uikit::disc(cr, cx, cy, r * 0.8, t, rimFor(r * 2) * 0.6);
  if (!p.symbol.empty()) drawSymbol(cr, p.symbol, cx, cy + r * 0.02, r * 1.05, uikit::shade(t.base, 0.1), t.outline);
  return c.image();
}

sheetpack::Image round(const Part& p, const UiRecipe& recipe) { return roundPicture(p, recipe, true); }
sheetpack::Image knob(const Part& p, const UiRecipe& recipe) { return roundPicture(p, recipe, false); }

/// A price tag for a caption such as "FREE": a glossy plate with a pointed
/// left end and a punched hole with its string, so the word hangs on the
/// dialog's corner instead of floating over it.
sheetpack::Image tag(const Part& p, const UiRecipe& recipe) {
  Canvas c(p.width + 2 * kMargin, p.height + 2 * kMargin);
  cairo_t* cr = c.cr();
  Tone t = recipe.toneOf(p.tone);
  const double x = kMargin, y = kMargin, w = p.width, h = p.height, point = h * 0.45, r = h * 0.2;
  const double lw = rimFor(h);
  auto outline = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + h / 2);
    cairo_line_to(cr, x + point, y);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_line_to(cr, x + point, y + h);
    cairo_close_path(cr);
  };
  cairo_save(cr);
  cairo_translate(cr, 0, 3);
  outline();
  cairo_set_source_rgba(cr, 0, 0.05, 0.15, 0.3);
  cairo_fill(cr);
  cairo_restore(cr);
  outline();
  uikit::glossFill(cr, t, y, y + h, lw);
  // The hole with its string.
  const double hx = x + point * 0.75, hy = y + h / 2, hr = h * 0.09;
  cairo_arc(cr, hx, hy, hr, 0, 2 * M_PI);
  source(cr, t.outline);
  cairo_fill(cr);
  cairo_move_to(cr, hx, hy);
  cairo_curve_to(cr, hx - point * 0.4, hy - h * 0.2, x - kMargin * 0.2, y - kMargin * 0.5, x - kMargin * 0.6, y - kMargin * 0.9);
  cairo_set_line_width(cr, 1.6);
  source(cr, uikit::hex("#6b3a00"));
  cairo_stroke(cr);
  return c.image();
}

sheetpack::Image wide(const Part& p, const UiRecipe& recipe) {
  Canvas c(p.width + 2 * kMargin, p.height + 2 * kMargin);
  cairo_t* cr = c.cr();
  Tone t = recipe.toneOf(p.tone);
  double x = kMargin, y = kMargin - 1, w = p.width, h = p.height;
  double lw = rimFor(h) * 1.1;
  uikit::plate(cr, x, y, w, h, h * 0.42, t, lw);
  double symbolSize = p.text.empty() ? h * 0.8 : h * 0.62;
  double gap = (!p.text.empty() && !p.symbol.empty()) ? h * 0.12 : 0;
  double sw = p.symbol.empty() ? 0 : symbolSize * 0.8;
  // Longer words (German, Spanish) are drawn smaller to stay on the plate.
  double textSize = uikit::fitTextSize(cr, p.text, h * 0.5, w - h * 0.5 - sw - gap);
  double tw = p.text.empty() ? 0 : uikit::textWidth(cr, p.text, textSize);
  double start = x + (w - (tw + gap + sw)) / 2;
  if (!p.symbol.empty())
    drawSymbol(cr, p.symbol, start + sw / 2, y + h / 2, symbolSize, uikit::shade(t.base, 0.2),
               t.outline);
  if (!p.text.empty())
    uikit::titleText(cr, p.text, start + sw + gap + tw / 2, y + h * 0.5, textSize, Rgb{1, 1, 1},
                     uikit::hex("#fff0b0"), t.outline, lw);
  return c.image();
}

sheetpack::Image tab(const Part& p, const UiRecipe& recipe) {
  Canvas c(p.width, p.height);
  cairo_t* cr = c.cr();
  Tone t = recipe.toneOf(p.tone);
  double lw = rimFor(p.height);
  double r = p.height * 0.4, w = p.width, h = p.height;
  cairo_new_path(cr);
  // The outline is inset by lw at the sides and top but runs down to the very bottom of the
  // canvas, so the tab ends flat against whatever lies under it. cairo_arc adds the straight edges
  // itself by joining the current point to the start of each arc.
  cairo_move_to(cr, lw, h);
  cairo_arc(cr, lw + r, lw + r, r, M_PI, 1.5 * M_PI);
  cairo_arc(cr, w - lw - r, lw + r, r, -M_PI / 2, 0);
  cairo_line_to(cr, w - lw, h);
  cairo_close_path(cr);
  uikit::glossFill(cr, t, 0, h, lw);
  uikit::glossHighlight(cr, lw * 2, lw * 1.5, w - lw * 4, h * 0.8, r * 0.7, 0.35);
  return c.image();
}

/// Dialog frame: gold rim, blue sea-glass body with soft bubbles, rivets.
sheetpack::Image panel(const Part& p, const UiRecipe& recipe) {
  Canvas c(p.width, p.height);
  cairo_t* cr = c.cr();
  Tone t = recipe.toneOf(p.tone);
  double w = p.width, h = p.height;
  if (p.style == "dialog") {
    double r = 40, lw = 4;
    uikit::roundedRect(cr, lw / 2, lw / 2, w - lw, h - lw, r);
    uikit::glossFill(cr, uikit::tone("#ffc21a", "#6b3a00"), 0, h, lw);
    double g = 14;
    uikit::roundedRect(cr, g, g, w - 2 * g, h - 2 * g, r - g * 0.6);
    source(cr, uikit::hex("#6b3a00"));
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, g, 0, h - g);
    Rgb a = uikit::shade(t.base, 0.1), b = uikit::shade(t.base, -0.45);
    cairo_pattern_add_color_stop_rgb(body, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(body, 1, b.r, b.g, b.b);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    // Light from the top edge of the glass.
    uikit::roundedRect(cr, g + 4, g + 4, w - 2 * g - 8, 26, 18);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    cairo_fill(cr);
    // Rivets in the corners of the rim (inside the cap insets).
    for (int i = 0; i < 4; ++i) {
      double cx = i % 2 ? w - 22 : 22, cy = i / 2 ? h - 22 : 22;
      uikit::disc(cr, cx, cy, 6, uikit::tone("#fff0a0", "#6b3a00"), 1.5);
    }
    // Nothing more on the glass: the middle and the edges stretch with the
    // panel, and any spot there would smear into a blob or a streak.
    return c.image();
  }
  double r = p.style == "row" ? 22 : p.style == "tip" ? 26 : 18;
  double lw = 3;
  r = std::min(r, std::min(w, h) / 2 - 2);
  uikit::roundedRect(cr, lw / 2, lw / 2, w - lw, h - lw, r);
  if (p.style == "inner") {
    cairo_set_source_rgba(cr, 0.02, 0.1, 0.3, 0.72);
    cairo_fill_preserve(cr);
    source(cr, uikit::shade(t.base, 0.3), 0.9);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    roundedRect(cr, lw * 2, lw * 2, w - lw * 4, h - lw * 4, r - lw);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  } else if (p.style == "row") {
    uikit::glossFill(cr, t, 0, h, lw);
    roundedRect(cr, lw * 3, h * 0.5, w - lw * 6, h * 0.5 - lw * 3, r * 0.6);
    cairo_set_source_rgba(cr, 0, 0.1, 0.3, 0.18);
    cairo_fill(cr);
    uikit::glossHighlight(cr, lw, lw, w - 2 * lw, h - 2 * lw, r, 0.3);
  } else {  // tip: cream paper with a gold edge, for guide and descriptions
    cairo_pattern_t* q = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(q, 0, 1, 0.99, 0.9);
    cairo_pattern_add_color_stop_rgb(q, 1, 1, 0.9, 0.66);
    cairo_set_source(cr, q);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(q);
    source(cr, t.outline);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    roundedRect(cr, lw * 2.5, lw * 2.5, w - lw * 5, h - lw * 5, r - lw * 2);
    source(cr, t.base, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  return c.image();
}

/// Title ribbon: a wide plate with folded ends and the title in white.
sheetpack::Image ribbon(const Part& p, const UiRecipe& recipe) {
  Canvas c(p.width, p.height + 8);
  cairo_t* cr = c.cr();
  Tone t = recipe.toneOf(p.tone);
  double w = p.width, h = p.height, lw = 3.5;
  double bandTop = h * 0.18, bandH = h * 0.64, tail = w * 0.12;
  for (int side = -1; side <= 1; side += 2) {
    double x0 = side < 0 ? 0 : w;
    double xi = side < 0 ? tail * 1.3 : w - tail * 1.3;
    cairo_move_to(cr, x0 + -side * lw, bandTop + bandH * 0.3);
    cairo_line_to(cr, xi, bandTop + bandH * 0.3);
    cairo_line_to(cr, xi, bandTop + bandH * 1.25);
    cairo_line_to(cr, x0 + -side * lw, bandTop + bandH * 1.25);
    cairo_line_to(cr, x0 + -side * (tail * 0.45), bandTop + bandH * 0.78);
    cairo_close_path(cr);
    uikit::glossFill(cr, Tone{uikit::shade(t.base, -0.3), t.outline}, bandTop, bandTop + bandH * 1.3, lw);
  }
  uikit::plate(cr, tail, bandTop - h * 0.1, w - 2 * tail, bandH + h * 0.1, 16, t, lw);
  uikit::titleText(cr, p.text, w / 2, bandTop + bandH * 0.47,
                   uikit::fitTextSize(cr, p.text, h * 0.42, (w - 2 * tail) * 0.84), Rgb{1, 1, 1},
                   uikit::hex("#ffe9a0"), t.outline, 3.5);
  return c.image();
}

// A pill: the radius is half the height, so calling it again with a smaller box gives a concentric
// inner pill without a separate radius. The width should be no less than the height.
void barShape(cairo_t* cr, double x, double y, double w, double h) {
  uikit::roundedRect(cr, x, y, w, h, h / 2);
}

sheetpack::Image barBack(const Part& p, const UiRecipe& recipe) {
  Canvas c(p.width, p.height);
  cairo_t* cr = c.cr();
  Tone t = recipe.toneOf(p.tone);
  double lw = std::max(2.0, p.height * 0.12);
  barShape(cr, lw / 2, lw / 2, p.width - lw, p.height - lw);
  source(cr, uikit::hex("#ffc21a"));
  cairo_fill_preserve(cr);
  source(cr, uikit::hex("#6b3a00"));
  cairo_set_line_width(cr, lw);
  cairo_stroke(cr);
  // The trough starts 1.6 line widths in, which leaves gold visible between it and the dark
  // outline. A bar 30 high has lw = 3.6 and an inset of 5.76; with the minimum lw of 2 the inset
  // is 3.2, so a bar must be more than 6.4 high.
  double in = lw * 1.6;
  barShape(cr, in, in, p.width - 2 * in, p.height - 2 * in);
  cairo_pattern_t* q = cairo_pattern_create_linear(0, in, 0, p.height - in);
  // The darker shade is at the top, the reverse of a raised surface, which makes the trough look
  // sunken.
  Rgb a = uikit::shade(t.base, -0.6), b = uikit::shade(t.base, -0.2);
  cairo_pattern_add_color_stop_rgb(q, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(q, 1, b.r, b.g, b.b);
  cairo_set_source(cr, q);
  cairo_fill(cr);
  cairo_pattern_destroy(q);
  return c.image();
}

sheetpack::Image barFill(const Part& p, const UiRecipe& recipe) {
  Canvas c(p.width, p.height);
  cairo_t* cr = c.cr();
  Tone t = recipe.toneOf(p.tone);
  barShape(cr, 0.5, 0.5, p.width - 1, p.height - 1);
  uikit::glossFill(cr, Tone{uikit::shade(t.base, 0.1), t.outline}, 0, p.height, 0);
  // Diagonal light stripes make a filling bar read as moving energy.
  cairo_save(cr);
  // The fill above has used up its path, so the pill is built again as a clip. It cuts the stripes
  // and the highlight to the rounded ends, and the restore at the end lifts it.
  barShape(cr, 0.5, 0.5, p.width - 1, p.height - 1);
  cairo_clip(cr);
  // Each stripe is half a bar height wide, leans 0.6 heights to the right and repeats every 1.4
  // heights. A bar 20 high has stripes of 10 px with 18 px between them. Starting one height left
  // of the bar covers the corner that the slant would otherwise leave bare.
  for (double x = -p.height; x < p.width + p.height; x += p.height * 1.4) {
    cairo_move_to(cr, x, p.height);
    cairo_line_to(cr, x + p.height * 0.6, 0);
    cairo_line_to(cr, x + p.height * 1.1, 0);
    cairo_line_to(cr, x + p.height * 0.5, p.height);
    cairo_close_path(cr);
  }
  cairo_set_source_rgba(cr, 1, 1, 1, 0.16);
  cairo_fill(cr);
  uikit::roundedRect(cr, p.height * 0.3, 1.5, p.width - p.height * 0.6, p.height * 0.32, p.height * 0.16);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
  cairo_fill(cr);
  cairo_restore(cr);
  return c.image();
}

sheetpack::Image ringBack(const Part& p, const UiRecipe& recipe) {
  Canvas c(p.width + 2 * kMargin, p.height + 2 * kMargin);
  double r = p.width / 2.0;
  // For the same part width this disc has a radius 2 px larger than the outer radius of ring(), so
  // it shows around a ring centred on it.
  uikit::disc(c.cr(), c.width() / 2.0, c.height() / 2.0, r - 1, recipe.toneOf(p.tone), 3);
  return c.image();
}

sheetpack::Image ring(const Part& p, const UiRecipe& recipe, bool warn) {
  Canvas c(p.width, p.height);
  cairo_t* cr = c.cr();
  Tone t = recipe.toneOf(p.tone);
  // The 3 px taken off the radius leave room for the outline. They are also what the warning glow
  // extends into, since its radius of r + 3 ends at the canvas edge.
  double cx = p.width / 2.0, cy = p.height / 2.0, r = p.width / 2.0 - 3;
  double band = warn ? r * 0.2 : r * 0.16;
  if (warn) uikit::glow(cr, cx, cy, r + 3, t.base, 0.5);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  // The inner circle runs the opposite way, so the winding rule leaves the centre open. With both
  // circles in the same direction the fill would be a solid disc. A part 66 wide has r = 30 and a
  // band of 4.8, or 6 for the warning ring.
  cairo_arc_negative(cr, cx, cy, r - band, 2 * M_PI, 0);
  cairo_pattern_t* q = cairo_pattern_create_linear(0, 0, 0, p.height);
  Rgb a = uikit::shade(t.base, 0.45), b = uikit::shade(t.base, -0.1);
  cairo_pattern_add_color_stop_rgb(q, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(q, 1, b.r, b.g, b.b);
  cairo_set_source(cr, q);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(q);
  source(cr, t.outline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  return c.image();
}

sheetpack::Image switchTrack(const Part& p, const UiRecipe& recipe) {
  Canvas c(p.width, p.height);
  cairo_t* cr = c.cr();
  Tone t = recipe.toneOf(p.tone);
  double lw = 3, w = p.width, h = p.height;
  barShape(cr, lw / 2, lw / 2, w - lw, h - lw);
  source(cr, uikit::hex("#ffc21a"));
  cairo_fill_preserve(cr);
  source(cr, uikit::hex("#6b3a00"));
  cairo_set_line_width(cr, lw);
  cairo_stroke(cr);
  double in = lw * 2;
  // Left half green "ON", right half red "OFF": the knob covers the other.
  cairo_save(cr);
  barShape(cr, in, in, w - 2 * in, h - 2 * in);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 0, w / 2, h);
  source(cr, uikit::hex("#2fb33a"));
  cairo_fill(cr);
  cairo_rectangle(cr, w / 2, 0, w / 2, h);
  source(cr, uikit::shade(t.base, -0.3));
  cairo_fill(cr);
  cairo_rectangle(cr, 0, in, w, h * 0.3);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
  cairo_fill(cr);
  cairo_restore(cr);
  const std::string on = recipe.say("cap_on", "ON"), off = recipe.say("cap_off", "OFF");
  uikit::titleText(cr, on, w * 0.27, h / 2, uikit::fitTextSize(cr, on, h * 0.38, w * 0.36), Rgb{1, 1, 1},
                   uikit::hex("#e8ffe0"), uikit::hex("#0f4a16"), 2);
  uikit::titleText(cr, off, w * 0.73, h / 2, uikit::fitTextSize(cr, off, h * 0.38, w * 0.36), Rgb{1, 1, 1},
                   uikit::hex("#dde6ff"), t.outline, 2);
  return c.image();
}

/// Counter plate: dark glass with a gold rim and a big coin at the left.
sheetpack::Image coinPlate(const Part& p, const UiRecipe& recipe) {
  Canvas c(p.width + 2 * kMargin, p.height + 2 * kMargin);
  cairo_t* cr = c.cr();
  Tone t = recipe.toneOf(p.tone);
  // The plate begins 0.35 heights to the right so the coin can hang over its left end. For a part
  // 160 by 50 it covers x from 23.5 to 166 and is 36 high, while the coin of radius 24 spans 6 to
  // 54 and is painted last, on top.
  double x = kMargin + p.height * 0.35, y = kMargin + p.height * 0.14;
  double w = p.width - p.height * 0.35, h = p.height * 0.72;
  uikit::dropShadow(cr, x, y, w, h, h / 2, 3);
  barShape(cr, x, y, w, h);
  source(cr, uikit::hex("#ffc21a"));
  cairo_fill_preserve(cr);
  source(cr, uikit::hex("#6b3a00"));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  barShape(cr, x + 5, y + 5, w - 10, h - 10);
  cairo_pattern_t* q = cairo_pattern_create_linear(0, y, 0, y + h);
  Rgb a = uikit::shade(t.base, -0.65), b = uikit::shade(t.base, -0.3);
  cairo_pattern_add_color_stop_rgb(q, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(q, 1, b.r, b.g, b.b);
  cairo_set_source(cr, q);
  cairo_fill(cr);
  cairo_pattern_destroy(q);
  double r = p.height / 2.0 - 1;
  uikit::coin(cr, kMargin + r, kMargin + p.height / 2.0 - 1, r);
  uikit::sparkle(cr, kMargin + r * 1.5, kMargin + r * 0.45, r * 0.35);
  return c.image();
}

sheetpack::Image badge(const Part& p, const UiRecipe& recipe) {
  Canvas c(p.width + 2 * kMargin, p.height + 2 * kMargin);
  cairo_t* cr = c.cr();
  Tone t = recipe.toneOf(p.tone);
  double cx = c.width() / 2.0, cy = c.height() / 2.0, r = p.width / 2.0;
  uikit::starPath(cr, cx, cy + 2, r, r * 0.72, 12);
  cairo_set_source_rgba(cr, 0, 0.05, 0.15, 0.3);
  cairo_fill(cr);
  uikit::starPath(cr, cx, cy, r, r * 0.72, 12);
  uikit::glossFill(cr, t, cy - r, cy + r, 2.5);
  // The blue middle takes up most of the star, so two digits fit on it.
  uikit::disc(cr, cx, cy, r * 0.66, uikit::tone("#1552b0", "#071a40"), 2.5);
  return c.image();
}

/// Backing for a count (skill uses left, items held): a pill in the tone
/// with a gold rim and a gloss, sized for two or three digits of the small
/// character maps on top.
sheetpack::Image countBadge(const Part& p, const UiRecipe& recipe) {
  Canvas c(p.width + 2 * kMargin, p.height + 2 * kMargin);
  cairo_t* cr = c.cr();
  Tone t = recipe.toneOf(p.tone);
  double x = kMargin, y = kMargin, w = p.width, h = p.height;
  uikit::dropShadow(cr, x, y, w, h, h / 2, 3);
  barShape(cr, x, y, w, h);
  source(cr, uikit::hex("#ffc21a"));
  cairo_fill_preserve(cr);
  source(cr, uikit::hex("#6b3a00"));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // The inner pill is 3 px smaller all round and keeps the gold as a rim. The part must be more
  // than 6 px high for it to exist.
  barShape(cr, x + 3, y + 3, w - 6, h - 6);
  uikit::glossFill(cr, t, y + 3, y + h - 3, 1.5);
  return c.image();
}

/// The curved base plate under a cannon, like the top of a turret ring.
sheetpack::Image seat(const Part& p, const UiRecipe& recipe) {
  Canvas c(p.width, p.height);
  cairo_t* cr = c.cr();
  Tone t = recipe.toneOf(p.tone);
  double w = p.width, h = p.height, lw = std::max(2.5, h * 0.06);
  cairo_move_to(cr, lw, h);
  // A curve passes well below its control points: with these at 0.1h the crest lies at 0.25h +
  // 0.75 * 0.1h = 0.325h. The gold line follows the same rule and peaks at 0.52h.
  cairo_curve_to(cr, w * 0.08, h * 0.1, w * 0.92, h * 0.1, w - lw, h);
  cairo_close_path(cr);
  uikit::glossFill(cr, t, h * 0.1, h, lw);
  cairo_move_to(cr, w * 0.14, h);
  cairo_curve_to(cr, w * 0.2, h * 0.36, w * 0.8, h * 0.36, w * 0.86, h);
  source(cr, uikit::hex("#ffc21a"));
  cairo_set_line_width(cr, lw * 1.6);
  cairo_stroke(cr);
  for (int i = 1; i < 6; ++i) {
    double u = i / 6.0;
    double x = w * (0.1 + 0.8 * u);
    // A half sine approximates the outer curve, moved down by lw so the rivets sit just inside it.
    // With h = 60 the middle one is at 18 + 3.6 = 21.6, under a crest at 19.5. The limit of h - lw
    // takes effect for seats less than about 14 high.
    double y = h * (1.0 - 0.7 * std::sin(M_PI * u)) + lw;
    uikit::disc(cr, x, std::min(y, h - lw), std::max(2.0, h * 0.06),
                uikit::tone("#fff0a0", "#6b3a00"), 1.2);
  }
  return c.image();
}

/// The docked console along the bottom edge that the purse, the bet controls
/// and the cannon sit on: a low deck with a gold rim from edge to edge that
/// rises in the middle into a raised hood under the cannon, studded with
/// rivets. The picture's top edge is the hood's crest.
sheetpack::Image console(const Part& p, const UiRecipe& recipe) {
  Canvas c(p.width, p.height);
  cairo_t* cr = c.cr();
  Tone t = recipe.toneOf(p.tone);
  const double w = p.width, h = p.height, lw = std::max(2.5, h * 0.05);
  const double deck = h * 0.42;  // height of the flat deck
  const double hoodL = w * 0.31, hoodR = w * 0.69, shoulder = w * 0.06;
  // The sides and bottom lie lw outside the canvas, so their outline falls out of view and the rim
  // shows along the upper edge alone. The inset moves that edge straight down without narrowing
  // it, which makes the gold full width on the flat stretches and thinner on the steep flanks of
  // the hood.
  auto outline = [&](double inset) {
    cairo_move_to(cr, -lw, h + lw);
    cairo_line_to(cr, -lw, h - deck + inset);
    cairo_line_to(cr, hoodL - shoulder, h - deck + inset);
    cairo_curve_to(cr, hoodL, h - deck + inset, hoodL, inset + lw, hoodL + shoulder * 1.5, inset + lw);
    cairo_line_to(cr, hoodR - shoulder * 1.5, inset + lw);
    cairo_curve_to(cr, hoodR, inset + lw, hoodR, h - deck + inset, hoodR + shoulder, h - deck + inset);
    cairo_line_to(cr, w + lw, h - deck + inset);
    cairo_line_to(cr, w + lw, h + lw);
    cairo_close_path(cr);
  };
  // Gold rim, then the navy body inside it.
  outline(0);
  source(cr, uikit::hex("#ffc21a"));
  cairo_fill_preserve(cr);
  source(cr, uikit::hex("#6b3a00"));
  cairo_set_line_width(cr, lw);
  cairo_stroke(cr);
  // With h = 200, lw is 10: the gold crest is at y = 10 and the body's at 28, while the deck's
  // edge moves from 116 to 134.
  outline(lw * 1.8);
  uikit::glossFill(cr, t, lw * 2, h, lw * 0.6);
  // A darker groove along the deck and rivets on the hood.
  cairo_move_to(cr, 0, h - deck * 0.35);
  cairo_line_to(cr, w, h - deck * 0.35);
  cairo_set_source_rgba(cr, 0, 0.04, 0.15, 0.35);
  cairo_set_line_width(cr, lw);
  cairo_stroke(cr);
  for (int i = 0; i < 7; ++i) {
    // Runs from 0.406w to 0.594w, inside the flat part of the crest between 0.4w and 0.6w, so a
    // single height suits all seven rivets.
    const double x = hoodL + shoulder * 1.6 + (hoodR - hoodL - shoulder * 3.2) * i / 6.0;
    uikit::disc(cr, x, lw * 4.2, std::max(2.0, h * 0.045), uikit::tone("#fff0a0", "#6b3a00"), 1.2);
  }
  return c.image();
}

}  // namespace

bool drawPlate(const Part& part, const UiRecipe& recipe, sheetpack::Image& out) {
  using Draw = std::function<sheetpack::Image(const Part&, const UiRecipe&)>;
  static const std::map<std::string, Draw> table = {
      {"round", round},
      {"knob", knob},
      {"tag", tag},
      {"wide", wide},
      {"tab", tab},
      {"panel", panel},
      {"ribbon", ribbon},
      {"bar_back", barBack},
      {"bar_fill", barFill},
      {"ring_back", ringBack},
      {"ring", [](const Part& p, const UiRecipe& s) { return ring(p, s, false); }},
      {"ring_warn", [](const Part& p, const UiRecipe& s) { return ring(p, s, true); }},
      {"switch_track", switchTrack},
      {"coin_plate", coinPlate},
      {"badge", badge},
      {"count_badge", countBadge},
      {"seat", seat},
      {"console", console},
  };
  auto it = table.find(part.kind);
  if (it == table.end()) return false;
  out = it->second(part, recipe);
  return true;
}

}  // namespace uiart

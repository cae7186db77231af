// The round-lined canvas and the glossy cartoon shapes of the interface.
#include "tools/uiart/UiKit.h"

#include <algorithm>
#include <cmath>

namespace uikit {

// Round joins and caps are set once here and hold for every later stroke on this context, so
// shapes need not set them. Code that changes either should do so between cairo_save and
// cairo_restore.
Canvas::Canvas(int width, int height) : toolcanvas::Canvas(width, height) {
  cairo_set_line_join(cr(), CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr(), CAIRO_LINE_CAP_ROUND);
}

Tone tone(const std::string& baseHex, const std::string& outlineHex) {
  return Tone{hex(baseHex), hex(outlineHex)};
}

// Adds a closed star to the current path and leaves painting to the caller. Outer and inner
// corners alternate, so 5 points give 10 corners 36 degrees apart, and with `turn` at 0 the first
// tip points straight up.
void starPath(cairo_t* cr, double cx, double cy, double ro, double ri, int points, double turn) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    double a = -M_PI / 2 + turn + i * M_PI / points;
    double r = i % 2 == 0 ? ro : ri;
    if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

// Paints and uses up the path the caller has just laid. `y0` and `y1` place the gradient in canvas
// coordinates, so they should match the shape's top and bottom. The outline is centred on the
// path, so half of `lineWidth` falls outside it.
void glossFill(cairo_t* cr, const Tone& t, double y0, double y1, double lineWidth) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  Rgb top = shade(t.base, 0.35), bottom = shade(t.base, -0.22);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 0.55, t.base.r, t.base.g, t.base.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  if (lineWidth > 0) {
    source(cr, t.outline);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
  } else {
    // Without a stroke the preserved path would still be there and would join the next shape
    // drawn.
    cairo_new_path(cr);
  }
}

// Lays a fading white band over the upper part of a box. For a 200 by 100 box the inset is 8 and
// the band is 42 high, starting 5.6 below the top.
void glossHighlight(cairo_t* cr, double x, double y, double w, double h, double r, double alpha) {
  double inset = std::max(2.0, std::min(w, h) * 0.08);
  double hh = h * 0.42;
  roundedRect(cr, x + inset, y + inset * 0.7, w - 2 * inset, hh, std::max(1.0, r - inset));
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + hh + inset);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, alpha * 0.08);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Stacks three faint layers, widest first, so the overlap is darkest near the shape and the edge
// looks soft. The widest reaches 2.6 past each side, and 3.6 plus `dy` below the bottom, which the
// canvas needs room for.
void dropShadow(cairo_t* cr, double x, double y, double w, double h, double r, double dy) {
  for (int i = 3; i >= 1; --i) {
    double g = i * 1.2;
    roundedRect(cr, x - g + 1, y + dy - g + 2, w + 2 * g - 2, h + 2 * g - 2, r + g);
    cairo_set_source_rgba(cr, 0.0, 0.05, 0.15, 0.13);
    cairo_fill(cr);
  }
}

// The order matters: the shadow lies under the body, and the bevel and highlight go over the
// finished gloss. Both inner radii are held at 1 or more, so a thick rim on a small corner cannot
// turn them negative.
void plate(cairo_t* cr, double x, double y, double w, double h, double r, const Tone& t,
           double lineWidth) {
  dropShadow(cr, x, y, w, h, r, lineWidth * 0.9);
  roundedRect(cr, x, y, w, h, r);
  glossFill(cr, t, y, y + h, lineWidth);
  // Inner bevel: a light line just inside the rim and a darker lip at the bottom.
  double in = lineWidth * 0.9;
  roundedRect(cr, x + in, y + in, w - 2 * in, h - 2 * in, std::max(1.0, r - in));
  source(cr, shade(t.base, 0.55), 0.55);
  cairo_set_line_width(cr, std::max(1.0, lineWidth * 0.45));
  cairo_stroke(cr);
  glossHighlight(cr, x + in, y + in, w - 2 * in, h - 2 * in, std::max(1.0, r - in));
}

// Expects no open path, since cairo_arc would draw a line to it from the current point. The shadow
// reaches `radius` + 3.9 + `lineWidth` below the centre.
void disc(cairo_t* cr, double cx, double cy, double radius, const Tone& t, double lineWidth) {
  for (int i = 3; i >= 1; --i) {
    cairo_arc(cr, cx, cy + lineWidth, radius + i * 1.3, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.0, 0.05, 0.15, 0.13);
    cairo_fill(cr);
  }
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - radius * 0.3, cy - radius * 0.45,
                                                   radius * 0.1, cx, cy, radius * 1.05);
  Rgb top = shade(t.base, 0.45), bottom = shade(t.base, -0.25);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 0.6, t.base.r, t.base.g, t.base.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  source(cr, t.outline);
  cairo_set_line_width(cr, lineWidth);
  cairo_stroke(cr);
  // The light ring sits just inside the rim. With a line width of 4 the rim ends 2 inside the edge
  // and the ring covers 2.7 to 4.5.
  cairo_arc(cr, cx, cy, radius - lineWidth * 0.9, 0, 2 * M_PI);
  source(cr, shade(t.base, 0.6), 0.5);
  cairo_set_line_width(cr, std::max(1.0, lineWidth * 0.45));
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy - radius * 0.42);
  cairo_scale(cr, radius * 0.68, radius * 0.38);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // Restoring before the fill keeps the ellipse, because the path is not part of the saved state,
  // and lets the gradient below use plain canvas coordinates.
  cairo_restore(cr);
  p = cairo_pattern_create_linear(0, cy - radius * 0.8, 0, cy - radius * 0.05);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.55);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

namespace {

// One family shared by measuring and drawing. Changing it between fitTextSize and titleText would
// make the fitted size wrong.
std::string& titleFamily() {
  static std::string family = "DejaVu Sans";
  return family;
}

void selectTitleFace(cairo_t* cr, double size) {
  cairo_select_font_face(cr, titleFamily().c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
}

}  // namespace

// Returns the advance, which includes the side bearings, and leaves the title font selected on the
// context.
double textWidth(cairo_t* cr, const std::string& text, double size) {
  selectTitleFace(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return e.x_advance;
}

void setTitleFamily(const std::string& family) { titleFamily() = family; }

// Only ever shrinks, in proportion: a word 120 wide at size 30 with 100 available gets size 25. A
// limit of zero or less means no fitting. The rim is not measured, so leave space for it.
double fitTextSize(cairo_t* cr, const std::string& text, double size, double maxWidth) {
  if (maxWidth <= 0 || text.empty()) return size;
  const double w = textWidth(cr, text, size);
  return w > maxWidth ? size * maxWidth / w : size;
}

void titleText(cairo_t* cr, const std::string& text, double cx, double cy, double size,
               const Rgb& top, const Rgb& bottom, const Rgb& rim, double rimWidth) {
  selectTitleFace(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // Taking off the bearings centres the visible ink, not the text origin. With width 40, bearing 2
  // and `cx` 100, x is 78 and the ink runs from 80 to 120.
  double x = cx - e.width / 2 - e.x_bearing;
  double y = cy - e.height / 2 - e.y_bearing;
  cairo_save(cr);
  // Shadow, rim, fill, then a thin light line along the top of the letters.
  cairo_move_to(cr, x, y + rimWidth * 0.7);
  cairo_text_path(cr, text.c_str());
  cairo_set_source_rgba(cr, 0, 0.04, 0.12, 0.45);
  cairo_set_line_width(cr, rimWidth * 2);
  cairo_stroke(cr);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text.c_str());
  source(cr, rim);
  // The stroke is centred on the letter edge and the fill then covers its inner half, so doubling
  // the width leaves `rimWidth` showing outside.
  cairo_set_line_width(cr, rimWidth * 2);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y + e.y_bearing, 0, y + e.y_bearing + e.height);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

// `squash` narrows the coin sideways, as if it were turning. It is held at 0.08 or more because a
// zero scale would put the cairo context into an error state.
void coin(cairo_t* cr, double cx, double cy, double radius, double squash) {
  Rgb gold = hex("#ffd21f"), deep = hex("#e89a00"), rim = hex("#8a4a00");
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, std::max(0.08, squash), 1.0);
  // Edge thickness seen below the face.
  cairo_arc(cr, 0, radius * 0.1, radius, 0, 2 * M_PI);
  source(cr, shade(deep, -0.2));
  cairo_fill(cr);
  cairo_arc(cr, 0, 0, radius, 0, 2 * M_PI);
  cairo_pattern_t* p = cairo_pattern_create_radial(-radius * 0.35, -radius * 0.4, radius * 0.1,
                                                   0, 0, radius);
  Rgb light = shade(gold, 0.55);
  cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(p, 0.55, gold.r, gold.g, gold.b);
  cairo_pattern_add_color_stop_rgb(p, 1, deep.r, deep.g, deep.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_arc(cr, 0, 0, radius * 0.72, 0, 2 * M_PI);
  source(cr, deep, 0.9);
  cairo_set_line_width(cr, radius * 0.1);
  cairo_stroke(cr);
  starPath(cr, 0, 0, radius * 0.46, radius * 0.2, 5);
  source(cr, shade(gold, 0.35));
  cairo_fill_preserve(cr);
  source(cr, deep);
  cairo_set_line_width(cr, radius * 0.06);
  cairo_stroke(cr);
  // The rim comes last to cover the seam between face and edge. The edge disc still shows below
  // it, reaching 1.1 radii down against the rim's 1.05.
  cairo_arc(cr, 0, 0, radius, 0, 2 * M_PI);
  source(cr, rim);
  cairo_set_line_width(cr, std::max(1.2, radius * 0.1));
  cairo_stroke(cr);
  cairo_restore(cr);
}

void sparkle(cairo_t* cr, double x, double y, double s, double alpha) {
  toolcanvas::sparkle(cr, x, y, s, Rgb{1, 1, 0.92}, alpha);
}

void glow(cairo_t* cr, double x, double y, double radius, const Rgb& c, double alpha) {
  toolcanvas::radialGlow(cr, x, y, radius, c, alpha);
}

}  // namespace uikit

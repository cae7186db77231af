// Pictures of the interface: outlined captions, the level-up banner, the
// guide arrow and target frame, coin-reward bursts, shop goods, weapon
// icons, the title logo and the three pictures of every item.
#include "tools/uiart/Parts.h"
#include "tools/uiart/Symbols.h"

#include <algorithm>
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

// Shared by the banner's stars, the chest's lock, the weapon icons and the large item icon. The
// burst plate spells out the same two colours itself, so a change here does not reach its rim.
const Tone kGold = uikit::tone("#ffc21a", "#6b3a00");

/// Text colours for a tone: a pale top fading into the tone itself.
void captionColours(const Tone& t, Rgb& top, Rgb& bottom) {
  // Reads just the tone's base colour. The outline is not passed on, so callers hand t.outline or
  // a colour of their own to titleText as the rim.
  top = uikit::shade(t.base, 0.75);
  bottom = uikit::shade(t.base, 0.05);
}

// The part's width and height play no role here: the picture is sized by its text, with p.font as
// the letter size and p.maxWidth as the limit (0 for none).
sheetpack::Image caption(const Part& p, const UiRecipe& recipe) {
  return captionImage(p.text, p.font, recipe.toneOf(p.tone), p.maxWidth);
}

/// Sun rays around (cx, cy), alternating two alphas.
void rays(cairo_t* cr, double cx, double cy, double r, int n, const Rgb& c, double alpha) {
  // Each ray fills the first half of its step and leaves the second half open, so rays and gaps
  // are equally wide. With n = 18 a step is 20 degrees: 10 of ray, then 10 of gap. The wedges
  // gather in one path that is filled once at the end, so the context must arrive with no path
  // pending.
  for (int i = 0; i < n; ++i) {
    double a0 = i * 2 * M_PI / n, a1 = a0 + M_PI / n;
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, r, a0, a1);
    cairo_close_path(cr);
  }
  // The gradient fades to nothing at radius r, so the rays have no hard outer ends. Cairo keeps
  // its own reference to a pattern set as source, which is why destroying it after the fill only
  // drops ours.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

sheetpack::Image banner(const Part& p, const UiRecipe& recipe) {
  Canvas c(p.width, p.height);
  cairo_t* cr = c.cr();
  Tone t = recipe.toneOf(p.tone);
  double w = p.width, h = p.height;
  // The rays are drawn round and squashed by the scale. Their radius of w * 0.5 becomes h * 0.7
  // vertically, more than half the height, so the canvas cuts them at top and bottom. The restore
  // must come before the glow, because everything after it is placed in plain pixels.
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_scale(cr, 1.0, h / w * 1.4);
  rays(cr, 0, 0, w * 0.5, 18, uikit::hex("#fff6a0"), 0.7);
  cairo_restore(cr);
  uikit::glow(cr, w / 2, h / 2, h * 0.6, uikit::hex("#ffe45c"), 0.6);
  // Ribbon band under the letters.
  double bandY = h * 0.3, bandH = h * 0.42;
  // side is -1 for the left tail and 1 for the right one; x0 is the outer end and xi the inner.
  for (int side = -1; side <= 1; side += 2) {
    double x0 = side < 0 ? w * 0.04 : w * 0.96, xi = side < 0 ? w * 0.2 : w * 0.8;
    cairo_move_to(cr, x0, bandY + bandH * 0.25);
    cairo_line_to(cr, xi, bandY + bandH * 0.25);
    cairo_line_to(cr, xi, bandY + bandH * 1.15);
    cairo_line_to(cr, x0, bandY + bandH * 1.15);
    // Subtracting side moves the notch towards the middle at both ends: from 0.04 to 0.09 of the
    // width on the left, from 0.96 to 0.91 on the right. That gives the swallowtail cut.
    cairo_line_to(cr, x0 - side * w * 0.05, bandY + bandH * 0.7);
    cairo_close_path(cr);
    uikit::glossFill(cr, uikit::tone("#d8243a", "#5a0612"), bandY, bandY + bandH * 1.2, 3);
  }
  // Drawn after the tails to hide their inner ends: the plate covers 0.14 to 0.86 of the width,
  // while the tails run in to 0.2 and 0.8.
  uikit::plate(cr, w * 0.14, bandY, w * 0.72, bandH, 14, uikit::tone("#ff4455", "#5a0612"), 3.5);
  Rgb top, bottom;
  captionColours(t, top, bottom);
  uikit::titleText(cr, p.text, w / 2, bandY + bandH * 0.47, uikit::fitTextSize(cr, p.text, bandH * 0.78, w * 0.64),
                   top, bottom, uikit::hex("#5a0612"), 4);
  // The middle star is larger and higher than its neighbours. Its centre and radius are both h *
  // 0.13, so its tip touches the top of the picture; a larger radius also needs a lower centre.
  for (int i = 0; i < 3; ++i) {
    double x = w * (0.38 + 0.12 * i), y = h * (i == 1 ? 0.13 : 0.19);
    uikit::starPath(cr, x, y, h * (i == 1 ? 0.13 : 0.1), h * (i == 1 ? 0.055 : 0.042), 5);
    uikit::glossFill(cr, kGold, y - h * 0.13, y + h * 0.13, 2.5);
  }
  uikit::sparkle(cr, w * 0.2, h * 0.22, h * 0.1);
  uikit::sparkle(cr, w * 0.84, h * 0.82, h * 0.08);
  return c.image();
}

/// A fat arrow pointing down (the tip at the bottom centre).
sheetpack::Image arrow(const Part& p, const UiRecipe& recipe) {
  Canvas c(p.width, p.height);
  cairo_t* cr = c.cr();
  Tone t = recipe.toneOf(p.tone);
  // lw is both the outline width and the inset of the outermost points, so that the stroke round
  // the tip and the two barbs stays on the canvas.
  double w = p.width, h = p.height, lw = 4;
  auto path = [&](double dy) {
    cairo_move_to(cr, w / 2, h - lw - dy);
    cairo_line_to(cr, w - lw, h * 0.5 - dy);
    cairo_line_to(cr, w * 0.7, h * 0.5 - dy);
    cairo_line_to(cr, w * 0.7, lw * 1.5 - dy);
    cairo_curve_to(cr, w * 0.7, lw * 0.5, w * 0.3, lw * 0.5, w * 0.3, lw * 1.5 - dy);
    cairo_line_to(cr, w * 0.3, h * 0.5 - dy);
    cairo_line_to(cr, lw, h * 0.5 - dy);
    cairo_close_path(cr);
  };
  path(0);
  uikit::glossFill(cr, t, 0, h, lw);
  // A pale streak left of the middle of the shaft. The shaft spans 0.3 to 0.7 of the width and the
  // streak about 0.365 to 0.435, so it stays clear of the outline.
  cairo_move_to(cr, w * 0.4, h * 0.12);
  cairo_line_to(cr, w * 0.4, h * 0.5);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
  cairo_set_line_width(cr, w * 0.07);
  cairo_stroke(cr);
  return c.image();
}

/// The guide's spotlight: the veil's black, clear in a round middle and
/// darkening softly to its full strength at the rim and in the corners, so
/// that laid over the veil round a button it turns the veil's edge into a
/// soft round light.
sheetpack::Image spotlight(const Part& p, const UiRecipe&) {
  Canvas c(p.width, p.height);
  cairo_t* cr = c.cr();
  // The smaller half-size is the radius, so the full circle fits even when the picture is not
  // square.
  const double cx = p.width / 2.0, cy = p.height / 2.0, r = std::min(cx, cy);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(g, 0.0, 0, 0, 0, 0);
  // A second stop with alpha 0 keeps the middle flat and clear instead of darkening from the
  // centre on. In a 200 pixel square r is 100: clear up to 45 pixels, alpha 0.45 at 70, 0.9 at 90
  // and solid at 100.
  cairo_pattern_add_color_stop_rgba(g, 0.45, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(g, 0.7, 0, 0, 0, 0.45);
  cairo_pattern_add_color_stop_rgba(g, 0.9, 0, 0, 0, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 1.0, 0, 0, 0, 1);
  // Past r the last stop carries on, so the corners, about 1.4 r from the centre of a square
  // picture, are solid black too.
  cairo_pattern_set_extend(g, CAIRO_EXTEND_PAD);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  return c.image();
}

/// Four glowing corner brackets around the thing the guide points at.
sheetpack::Image guideFrame(const Part& p, const UiRecipe& recipe) {
  Canvas c(p.width, p.height);
  cairo_t* cr = c.cr();
  Tone t = recipe.toneOf(p.tone);
  double w = p.width, h = p.height, in = 8, arm = w * 0.3;
  // Three strokes of the same path, widest first: a translucent halo, the outline, then the bright
  // core. The 10 pixel outline under a 5 pixel core leaves 2.5 pixels showing on either side. The
  // halo reaches 7 pixels out from the line, which is why the corners are inset by 8.
  for (int pass = 0; pass < 3; ++pass) {
    for (int i = 0; i < 4; ++i) {
      // The low bit of i picks left or right, the next one top or bottom; sx and sy point from
      // that corner inwards. For i = 3 the corner is bottom right and both are -1, so the arms run
      // left and up.
      double sx = i % 2 ? -1 : 1, sy = i / 2 ? -1 : 1;
      double x = i % 2 ? w - in : in, y = i / 2 ? h - in : in;
      cairo_move_to(cr, x, y + sy * arm);
      cairo_line_to(cr, x, y + sy * 8);
      // Both control points lie on the corner itself, which rounds the last 8 pixels of the two
      // arms into each other.
      cairo_curve_to(cr, x, y, x, y, x + sx * 8, y);
      cairo_line_to(cr, x + sx * arm, y);
    }
    if (pass == 0) {
      source(cr, t.base, 0.35);
      cairo_set_line_width(cr, 14);
    } else if (pass == 1) {
      source(cr, t.outline);
      cairo_set_line_width(cr, 10);
    } else {
      source(cr, uikit::shade(t.base, 0.3));
      cairo_set_line_width(cr, 5);
    }
    cairo_stroke(cr);
  }
  return c.image();
}

sheetpack::Image burst(const Part& p, const UiRecipe& recipe) {
  Canvas c(p.width, p.height);
  cairo_t* cr = c.cr();
  Tone t = recipe.toneOf(p.tone);
  double w = p.width, h = p.height;
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  // Turns the circle of radius w / 2 into an ellipse of half-height h / 2, so the rays fade out
  // exactly at the edges of the picture.
  cairo_scale(cr, 1.0, h / w);
  rays(cr, 0, 0, w * 0.5, 16, uikit::shade(t.base, 0.5), 0.85);
  cairo_restore(cr);
  uikit::glow(cr, w / 2, h / 2, h * 0.55, uikit::shade(t.base, 0.6), 0.8);
  // The amount sits on a glossy navy plate with a gold rim.
  double pw = w * 0.64, ph = h * 0.42;
  double px = (w - pw) / 2, py = (h - ph) / 2;
  uikit::dropShadow(cr, px, py, pw, ph, ph / 2, 3);
  roundedRect(cr, px, py, pw, ph, ph / 2);
  source(cr, uikit::hex("#ffc21a"));
  cairo_fill_preserve(cr);
  source(cr, uikit::hex("#6b3a00"));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // The inner plate is inset by 6 and its corner radius is 6 smaller, which keeps the gold rim
  // equally wide along the sides and round the ends. The plate height ph must stay above 12 for
  // this radius to be positive. No text is drawn on it here.
  roundedRect(cr, px + 6, py + 6, pw - 12, ph - 12, ph / 2 - 6);
  cairo_pattern_t* glass = cairo_pattern_create_linear(0, py, 0, py + ph);
  Rgb g0 = uikit::hex("#0a2a66"), g1 = uikit::hex("#1552b0");
  cairo_pattern_add_color_stop_rgb(glass, 0, g0.r, g0.g, g0.b);
  cairo_pattern_add_color_stop_rgb(glass, 1, g1.r, g1.g, g1.b);
  cairo_set_source(cr, glass);
  cairo_fill(cr);
  cairo_pattern_destroy(glass);
  roundedRect(cr, px + 12, py + 8, pw - 24, ph * 0.28, ph * 0.14);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.16);
  cairo_fill(cr);
  const double spots[][3] = {{0.12, 0.3, 0.09}, {0.86, 0.26, 0.08}, {0.1, 0.74, 0.07},
                             {0.9, 0.72, 0.1}, {0.5, 0.1, 0.06}};
  // Each row holds x as a share of the width, then y and size as shares of the height. The first
  // coin gets a radius of 0.09 * 1.4, about 0.126 of the height.
  for (const auto& s : spots) uikit::coin(cr, w * s[0], h * s[1], h * s[2] * 1.4, 0.8 + 0.2 * s[0]);
  uikit::sparkle(cr, w * 0.25, h * 0.16, h * 0.08);
  uikit::sparkle(cr, w * 0.74, h * 0.88, h * 0.07);
  return c.image();
}

sheetpack::Image goodsCoins(const Part& p, const UiRecipe&) {
  Canvas c(p.width, p.height);
  cairo_t* cr = c.cr();
  double w = p.width, h = p.height, r = h * 0.17;
  uikit::glow(cr, w / 2, h * 0.55, h * 0.5, uikit::hex("#fff0a0"), 0.6);
  // The count picks the picture: 4 and up the chest, 3 the sack, 1 a single stack. Whatever is
  // left, 2 as well as 0 or less, gets three stacks.
  if (p.count >= 4) {
    // Treasure chest spilling coins.
    uikit::plate(cr, w * 0.14, h * 0.42, w * 0.72, h * 0.46, 8, uikit::tone("#b8651d", "#3a1a00"), 3);
    cairo_rectangle(cr, w * 0.14, h * 0.56, w * 0.72, h * 0.08);
    source(cr, uikit::hex("#ffc21a"));
    cairo_fill(cr);
    // Odd coins sit h * 0.06 higher, for an uneven heap. Drawn after the chest, they lap over its
    // top edge: centres at 0.38 of the height with a radius of 0.17 reach down to 0.55, just above
    // the gold band at 0.56.
    for (int i = 0; i < 5; ++i) uikit::coin(cr, w * (0.22 + 0.14 * i), h * 0.38 - (i % 2) * h * 0.06, r);
    uikit::coin(cr, w * 0.5, h * 0.26, r * 1.1);
    uikit::plate(cr, w * 0.44, h * 0.54, w * 0.12, h * 0.14, 3, kGold, 2);
  } else if (p.count == 3) {
    // A bulging sack with a coin badge.
    cairo_move_to(cr, w * 0.36, h * 0.26);
    cairo_curve_to(cr, w * 0.05, h * 0.5, w * 0.1, h * 0.92, w * 0.5, h * 0.92);
    cairo_curve_to(cr, w * 0.9, h * 0.92, w * 0.95, h * 0.5, w * 0.64, h * 0.26);
    cairo_close_path(cr);
    uikit::glossFill(cr, uikit::tone("#e0a050", "#4a2000"), h * 0.2, h * 0.92, 3);
    // The red tie covers the flat top edge of the sack: the stroke runs from about 0.205 to 0.275
    // of the height, and the sack begins at 0.26.
    cairo_move_to(cr, w * 0.34, h * 0.24);
    cairo_line_to(cr, w * 0.66, h * 0.24);
    source(cr, uikit::hex("#ff4455"));
    cairo_set_line_width(cr, h * 0.07);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) uikit::coin(cr, w * (0.36 + 0.14 * i), h * 0.16, r * 0.8);
    uikit::coin(cr, w * 0.5, h * 0.62, r * 1.2);
  } else {
    int stacks = p.count == 1 ? 1 : 3;
    for (int s = 0; s < stacks; ++s) {
      double x = stacks == 1 ? w / 2 : w * (0.28 + 0.22 * s);
      // A lone stack is 4 coins tall; three stacks are 3, 5 and 3.
      int tall = stacks == 1 ? 4 : 3 + (s == 1 ? 2 : 0);
      for (int k = 0; k < tall; ++k) {
        // Coins are laid from the bottom up, each over the last. Squashed to 0.42, a coin is about
        // 0.48 r from centre to edge, so a step of 0.5 r leaves the lower half of the coin beneath
        // in view.
        double y = h * 0.84 - k * r * 0.5;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1.0, 0.42);
        uikit::coin(cr, 0, 0, r * 1.15);
        cairo_restore(cr);
      }
    }
    uikit::coin(cr, w * (stacks == 1 ? 0.66 : 0.5), h * 0.34, r * 1.15);
  }
  uikit::sparkle(cr, w * 0.8, h * 0.2, h * 0.1);
  uikit::sparkle(cr, w * 0.2, h * 0.3, h * 0.07);
  return c.image();
}

sheetpack::Image goodsPack(const Part& p, const UiRecipe& recipe) {
  Canvas c(p.width, p.height);
  cairo_t* cr = c.cr();
  Tone t = recipe.toneOf(p.tone);
  uikit::glow(cr, p.width / 2.0, p.height * 0.55, p.height * 0.5, uikit::shade(t.base, 0.6), 0.6);
  drawSymbol(cr, "gift", p.width / 2.0, p.height * 0.55, p.height * 0.85, t.base, t.outline);
  uikit::sparkle(cr, p.width * 0.8, p.height * 0.18, p.height * 0.1);
  return c.image();
}

/// A small cannon on a tinted disc; more barrels and a crown for higher tiers.
sheetpack::Image weaponIcon(const Part& p, const UiRecipe& recipe) {
  // The canvas is 8 pixels larger than the part while r is taken from the part's width, which
  // leaves 6 pixels round the disc. The star of the high tiers needs them: it reaches 1.1 r above
  // the centre. At a width of 80, r is 38 and the star rises 41.8 of the 44 pixels available.
  Canvas c(p.width + 8, p.height + 8);
  cairo_t* cr = c.cr();
  Tone t = recipe.toneOf(p.tone);
  double cx = c.width() / 2.0, cy = c.height() / 2.0, r = p.width / 2.0 - 2;
  uikit::disc(cr, cx, cy, r, kGold, 2.5);
  uikit::disc(cr, cx, cy, r * 0.8, uikit::tone("#1552b0", "#071a40"), 2);
  // The cannon stands in a glow of its own colour, so the tier reads at a
  // glance even at icon size.
  uikit::glow(cr, cx, cy - r * 0.1, r * 0.78, uikit::shade(t.base, 0.3), 0.75);
  // Counts 1 and 2 give one barrel, 3 and 4 two, 5 and up three. Barrels are slimmer when there
  // are several, so the row fits on the disc.
  int barrels = p.count >= 5 ? 3 : p.count >= 3 ? 2 : 1;
  double bw = r * (barrels == 1 ? 0.38 : 0.28);
  for (int i = 0; i < barrels; ++i) {
    // Centres the row on cx: two barrels sit at -0.525 and 0.525 of a barrel step's base width bw,
    // three at -1.05, 0 and 1.05.
    double off = (i - (barrels - 1) / 2.0) * bw * 1.05;
    roundedRect(cr, cx + off - bw / 2, cy - r * 0.62, bw, r * 0.9, bw * 0.3);
    uikit::glossFill(cr, t, cy - r * 0.62, cy + r * 0.3, 2);
    roundedRect(cr, cx + off - bw * 0.62, cy - r * 0.68, bw * 1.24, r * 0.16, 2);
    uikit::glossFill(cr, kGold, cy - r * 0.7, cy - r * 0.5, 1.5);
  }
  // Cairo's y axis points down, so the arc from pi to two pi is the upper half: a dome. It is
  // drawn after the barrels to cover their lower ends, which stop at 0.28 r below the centre.
  cairo_arc(cr, cx, cy + r * 0.36, r * 0.42, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  uikit::glossFill(cr, kGold, cy, cy + r * 0.36, 2);
  // The tier number on a dark backing badge.
  std::string tier = std::to_string(p.count);
  uikit::disc(cr, cx + r * 0.62, cy + r * 0.6, r * 0.32, uikit::tone("#071a40", "#ffc21a"), 2);
  uikit::titleText(cr, tier, cx + r * 0.62, cy + r * 0.62, r * 0.46, Rgb{1, 1, 1},
                   uikit::hex("#fff0a0"), t.outline, 2.5);
  if (p.count >= 7) {
    uikit::starPath(cr, cx, cy - r * 0.88, r * 0.22, r * 0.1, 5);
    uikit::glossFill(cr, kGold, cy - r * 1.1, cy - r * 0.66, 1.5);
  }
  return c.image();
}

/// Title logo: two lines of chunky letters set on a gentle arc, over a
/// sea-blue plate with a fish, bubbles and a starfish; nothing pokes out
/// from behind the plate.
sheetpack::Image logo(const Part& p, const UiRecipe&) {
  Canvas c(p.width, p.height);
  cairo_t* cr = c.cr();
  double w = p.width, h = p.height;
  // The glow is an ellipse that fades out inside the picture: a round one
  // would be cut by the top and bottom edges and show the box on the title.
  cairo_save(cr);
  cairo_translate(cr, w / 2, h * 0.5);
  // The circle of radius w * 0.42 becomes h * 0.48 tall from its centre, just inside the
  // half-height of the picture.
  cairo_scale(cr, 1.0, (h * 0.48) / (w * 0.42));
  uikit::glow(cr, 0, 0, w * 0.42, uikit::hex("#bff3ff"), 0.55);
  cairo_restore(cr);
  // Wave plate behind the letters.
  cairo_move_to(cr, w * 0.1, h * 0.42);
  for (int i = 0; i <= 8; ++i) {
    double x = w * (0.1 + 0.1 * i);
    cairo_curve_to(cr, x + w * 0.03, h * 0.34, x + w * 0.07, h * 0.34, x + w * 0.1, h * 0.42);
  }
  cairo_line_to(cr, w * 0.9, h * 0.42);
  cairo_curve_to(cr, w * 0.96, h * 0.62, w * 0.9, h * 0.86, w * 0.8, h * 0.88);
  cairo_line_to(cr, w * 0.2, h * 0.88);
  cairo_curve_to(cr, w * 0.1, h * 0.86, w * 0.04, h * 0.62, w * 0.1, h * 0.42);
  cairo_close_path(cr);
  cairo_new_path(cr);
  roundedRect(cr, w * 0.12, h * 0.52, w * 0.76, h * 0.36, h * 0.16);
  uikit::glossFill(cr, uikit::tone("#1e8cff", "#071a40"), h * 0.5, h * 0.9, 5);
  // A little yellow fish swimming past the top right.
  {
    // fl is the unit for the whole fish, so changing it scales all its parts together. The fish
    // faces left, with the tail on the right.
    double fx = w * 0.86, fy = h * 0.2, fl = h * 0.2;
    cairo_new_path(cr);
    cairo_move_to(cr, fx + fl * 0.55, fy - fl * 0.28);
    cairo_line_to(cr, fx + fl * 0.85, fy - fl * 0.45);
    cairo_line_to(cr, fx + fl * 0.8, fy);
    cairo_line_to(cr, fx + fl * 0.85, fy + fl * 0.45);
    cairo_line_to(cr, fx + fl * 0.55, fy + fl * 0.28);
    cairo_close_path(cr);
    // Drops the current point left by the tail. Without it cairo_arc would first draw a line from
    // the tail to the start of the body.
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, fx, fy);
    cairo_scale(cr, fl * 0.62, fl * 0.4);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The scale applies only while the ellipse's path is built. Restoring before the fill keeps
    // the outline from being stretched with it.
    cairo_restore(cr);
    uikit::glossFill(cr, uikit::tone("#ffd21f", "#6b3a00"), fy - fl * 0.4, fy + fl * 0.4, 3);
    cairo_arc(cr, fx - fl * 0.32, fy - fl * 0.06, fl * 0.1, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_arc(cr, fx - fl * 0.35, fy - fl * 0.06, fl * 0.055, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.05, 0.1, 0.25);
    cairo_fill(cr);
    cairo_move_to(cr, fx - fl * 0.05, fy - fl * 0.36);
    cairo_line_to(cr, fx - fl * 0.05, fy + fl * 0.36);
    cairo_set_source_rgb(cr, 0.16, 0.55, 1.0);
    cairo_set_line_width(cr, fl * 0.08);
    cairo_stroke(cr);
  }
  auto arcText = [&](const std::string& text, double baseY, double size, double bend,
                     const Rgb& top, const Rgb& bottom, const Rgb& rim) {
    // Letters are set 4 percent closer than their measured width. The same factor is used for the
    // total and for each letter, or the line would drift off centre.
    double total = uikit::textWidth(cr, text, size) * 0.96;
    double x = w / 2 - total / 2;
    for (size_t i = 0; i < text.size(); ++i) {
      // Text is taken one byte at a time, so it must hold single-byte characters; a multi-byte
      // UTF-8 letter would be split. Empty text skips the loop and with it the division by total.
      std::string ch(1, text[i]);
      double cw = uikit::textWidth(cr, ch, size) * 0.96;
      // u is the letter's place along the line, near -1 at the left end, 0 in the middle and near
      // 1 at the right. Its square bends the line: with a bend of h * 0.1, a letter at u = 0.5
      // drops by h * 0.025 and one at the end by almost h * 0.1.
      double u = (x + cw / 2 - w / 2) / (total / 2);
      double y = baseY + bend * u * u;
      cairo_save(cr);
      cairo_translate(cr, x + cw / 2, y);
      // Letters tilt with the curve, by up to about 7 degrees at the ends. The sign follows the
      // bend, so a line whose ends rise leans the other way. The move to the letter's centre comes
      // first, so it turns on the spot.
      cairo_rotate(cr, u * 0.12 * (bend > 0 ? 1 : -1));
      uikit::titleText(cr, ch, 0, 0, size, top, bottom, rim, size * 0.09);
      cairo_restore(cr);
      x += cw;
    }
  };
  arcText(p.text, h * 0.3, h * 0.36, h * 0.1, uikit::hex("#fff8c0"), uikit::hex("#ff9a10"),
          uikit::hex("#5a1f00"));
  // The negative bend lifts the ends of the second line, against the arch of the first. Its base
  // line at 0.69 of the height lies near the middle of the plate, which spans 0.52 to 0.88.
  arcText(p.text2, h * 0.69, h * 0.26, -h * 0.04, uikit::hex("#ffffff"), uikit::hex("#8fe8ff"),
          uikit::hex("#071a40"));
  // Starfish at the right end, bubbles at the left.
  uikit::starPath(cr, w * 0.9, h * 0.8, h * 0.14, h * 0.065, 5, 0.3);
  uikit::glossFill(cr, uikit::tone("#ff6a3a", "#5a1400"), h * 0.66, h * 0.94, 3);
  // The bubbles rise and grow to the right: the first sits at 0.7 of the height with a radius of
  // 0.035, the last at 0.22 with 0.071.
  for (int i = 0; i < 4; ++i) {
    double bx = w * (0.06 + 0.03 * i), by = h * (0.7 - 0.16 * i), br = h * (0.035 + 0.012 * i);
    cairo_arc(cr, bx, by, br, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.85, 0.97, 1, 0.35);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  uikit::sparkle(cr, w * 0.76, h * 0.12, h * 0.07);
  uikit::sparkle(cr, w * 0.22, h * 0.1, h * 0.05);
  return c.image();
}

}  // namespace

sheetpack::Image captionImage(const std::string& text, double size, const Tone& tone, double maxWidth) {
  // The rim is a tenth of the letter size but at least 2.5, so sizes under 25 share the same rim.
  double rim = std::max(2.5, size * 0.1);
  double width;
  {
    // Measuring needs a cairo context, and the real canvas cannot be made before the width is
    // known; this tiny one serves just for that.
    Canvas probe(8, 8);
    width = uikit::textWidth(probe.cr(), text, size);
    // A longer word than the layout has room for is drawn smaller; the
    // picture keeps its height, so the caption's line does not jump.
    const double room = maxWidth - rim * 4 - 8;
    // The margin added to the canvas below is taken off maxWidth first, so the limit holds for the
    // finished picture and not just the letters. A limit too small to leave any room is ignored,
    // as it would give a size of zero or less.
    if (maxWidth > 0 && width > room && room > 0) {
      // For size 28 and a limit of 240 the rim is 2.8 and the room 220.8; a text 300 wide is then
      // drawn at about 20.6.
      const double smaller = size * room / width;
      // Measured again because letter widths need not shrink in exact proportion to the size.
      width = uikit::textWidth(probe.cr(), text, smaller);
      // Height and rim still come from the full size, so a shrunken caption of size 28 is 47
      // pixels tall like its neighbours.
      Canvas c(static_cast<int>(width + rim * 4 + 8), static_cast<int>(size * 1.3 + rim * 4));
      Rgb top, bottom;
      captionColours(tone, top, bottom);
      uikit::titleText(c.cr(), text, c.width() / 2.0, c.height() / 2.0, smaller, top, bottom, tone.outline, rim);
      return c.image();
    }
  }
  // Keep these sums in step with the shrunken case above and with the margin taken off for room.
  // The fixed part also keeps the canvas from being empty when the text has no width.
  Canvas c(static_cast<int>(width + rim * 4 + 8), static_cast<int>(size * 1.3 + rim * 4));
  Rgb top, bottom;
  captionColours(tone, top, bottom);
  uikit::titleText(c.cr(), text, c.width() / 2.0, c.height() / 2.0, size, top, bottom,
                   tone.outline, rim);
  return c.image();
}

sheetpack::Image itemIcon(const ItemLook& item, const UiRecipe& recipe) {
  // The part serves only to hold the size: a disc of 88 pixels on a canvas of 100, its centre one
  // pixel above the middle.
  Part p;
  p.width = p.height = 88;
  Canvas c(p.width + 12, p.height + 12);
  cairo_t* cr = c.cr();
  Tone t = recipe.toneOf(item.tone);
  double cx = c.width() / 2.0, cy = c.height() / 2.0 - 1, r = p.width / 2.0;
  uikit::disc(cr, cx, cy, r, kGold, 3.5);
  // At 0.8 of the radius, the coloured disc leaves a gold ring 8.8 pixels wide.
  uikit::disc(cr, cx, cy, r * 0.8, t, 2.5);
  drawSymbol(cr, item.symbol, cx, cy, r * 1.15, uikit::shade(t.base, 0.15), t.outline);
  return c.image();
}

sheetpack::Image itemSmallIcon(const ItemLook& item, const UiRecipe& recipe) {
  // Has no gold ring, and the symbol takes a larger share of the disc than in the large icon: 36
  // of 52 pixels against about 51 of 88.
  Canvas c(62, 62);
  cairo_t* cr = c.cr();
  Tone t = recipe.toneOf(item.tone);
  uikit::disc(cr, 31, 30, 26, t, 2.5);
  drawSymbol(cr, item.symbol, 31, 30, 36, uikit::shade(t.base, 0.15), t.outline);
  return c.image();
}

sheetpack::Image itemName(const ItemLook& item, const UiRecipe& recipe) {
  Tone t = recipe.toneOf(item.tone);
  // Names sit on dark panels: a light fill with the item's colour as the rim.
  // At most as wide as the longest English name ("Side Cannons"): the
  // upgrade row puts the level right after it.
  constexpr double kNameWidest = 240;
  // A positive shade lightens the fill and a negative one darkens the rim, which sets the letters
  // off. The limit covers the whole picture, so the letters themselves get 220.8 pixels.
  return captionImage(item.name, 28, Tone{uikit::shade(t.base, 0.35), uikit::shade(t.outline, -0.2)}, kNameWidest);
}

bool drawPicture(const Part& part, const UiRecipe& recipe, sheetpack::Image& out) {
  using Draw = std::function<sheetpack::Image(const Part&, const UiRecipe&)>;
  // Built once, on the first call. A new kind of picture needs an entry here, and its function
  // must have this signature, which is why spotlight and logo accept a recipe they do not use.
  static const std::map<std::string, Draw> table = {
      {"caption", caption},        {"banner", banner},         {"arrow", arrow},
      {"guide_frame", guideFrame}, {"burst", burst},           {"goods_coins", goodsCoins},
      {"goods_pack", goodsPack},   {"weapon_icon", weaponIcon}, {"logo", logo},
      {"spotlight", spotlight},
  };
  auto it = table.find(part.kind);
  // An unknown kind leaves out untouched, so the caller must check the result before using the
  // picture.
  if (it == table.end()) return false;
  out = it->second(part, recipe);
  return true;
}

}  // namespace uiart

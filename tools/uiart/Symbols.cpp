// Pictograms for buttons and item icons. Each one is built as a path, then
// inked twice: first a wide stroke in the rim colour (the bold cartoon
// outline sits outside the shape), then the fill on top.
#include "tools/uiart/Symbols.h"

#include <cmath>
#include <functional>
#include <map>

namespace uiart {

using uikit::Rgb;

namespace {

// Paints one pictogram, chosen by a string key, on a caller's cairo context. drawSymbol packs the
// context, box size and two colours into a Pen and runs the matching function from a fixed table.
// Those functions place their points as fractions of the box size around a centre, with y growing
// downwards, and build mainly on Pen::ink for closed shapes and Pen::line for strokes. Later
// pieces cover earlier ones, so the order of calls inside a function is the stacking order. They
// change source, line width and sometimes the transform freely, because drawSymbol saves and
// restores the context around them.
const Rgb kWhite{1, 1, 1};

// Carries the drawing settings by value, apart from the borrowed context. It sets neither line
// caps nor joins, so strokes have round ends only on a context prepared that way, as uikit::Canvas
// does.
struct Pen {
  cairo_t* cr;
  double s;      ///< box size
  Rgb accent, rim;
  // Visible rim thickness: 7.5 for a box of 100. The floor of 2 takes over below a size of about
  // 27, where the scaled rim would get too thin to read.
  double rimWidth() const { return std::max(2.0, s * 0.075); }

  /// Outline then fill of the path that `build` makes.
  void ink(const std::function<void()>& build, const Rgb& fill, bool gradient = true) const {
    // Clears leftovers first, since an old path would otherwise be outlined along with the new
    // shape.
    cairo_new_path(cr);
    build();
    uikit::source(cr, rim);
    // The stroke is centred on the path, so twice the rim width leaves one rim width outside; the
    // inner half disappears under the fill.
    cairo_set_line_width(cr, rimWidth() * 2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // Stroking consumed the path, so build runs a second time. It must therefore give the same
    // path on both runs and leave the transform as it found it.
    build();
    double x1, y1, x2, y2;
    // The extents ignore the stroke, so the gradient spans exactly the filled shape, light at y1
    // and dark at y2. They are in user space, which makes the shading turn with a rotated shape.
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    if (gradient) {
      cairo_pattern_t* p = cairo_pattern_create_linear(0, y1, 0, y2);
      Rgb a = uikit::shade(fill, 0.3), b = uikit::shade(fill, -0.12);
      cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
      cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
      cairo_set_source(cr, p);
      cairo_fill(cr);
      // The context holds its own reference to the pattern; this only gives up the one from
      // creation.
      cairo_pattern_destroy(p);
    } else {
      uikit::source(cr, fill);
      cairo_fill(cr);
    }
  }
  /// A stroked line drawn with a rim (used for hands, arms, crossings).
  void line(const std::function<void()>& build, const Rgb& colour, double width) const {
    // The whole path gets its rim before the colour goes on, so where strokes of one call cross
    // they merge with no dark seam. With a box of 100 and a width of 7, the strokes are 22 and
    // then 7 wide, leaving 7.5 of rim on each side.
    cairo_new_path(cr);
    build();
    uikit::source(cr, rim);
    cairo_set_line_width(cr, width + rimWidth() * 2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    build();
    uikit::source(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  }
};

void clock(const Pen& p, double x, double y) {
  double r = p.s * 0.36;
  cairo_t* cr = p.cr;
  p.ink([&] { cairo_arc(cr, x, y, r, 0, 2 * M_PI); }, kWhite);
  // The tinted dial is translucent, so the white face shows through and stays as a ring outside
  // 0.8 r.
  cairo_arc(cr, x, y, r * 0.8, 0, 2 * M_PI);
  uikit::source(cr, p.accent, 0.35);
  cairo_fill(cr);
  for (int i = 0; i < 12; ++i) {
    double a = i * M_PI / 6;
    // Every third mark starts further in, which makes the quarter marks longer: they run from 0.62
    // r to 0.8 r, the others from 0.7 r.
    double r0 = i % 3 == 0 ? r * 0.62 : r * 0.7;
    cairo_move_to(cr, x + r0 * std::cos(a), y + r0 * std::sin(a));
    cairo_line_to(cr, x + r * 0.8 * std::cos(a), y + r * 0.8 * std::sin(a));
  }
  uikit::source(cr, p.rim);
  cairo_set_line_width(cr, p.s * 0.03);
  cairo_stroke(cr);
  // The second move_to starts a separate hand at the centre. One hand points straight up, the
  // other right and slightly down; the hub drawn next hides where they meet.
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x, y - r * 0.58);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + r * 0.42, y + r * 0.12);
  uikit::source(cr, p.rim);
  cairo_set_line_width(cr, p.s * 0.065);
  cairo_stroke(cr);
  cairo_arc(cr, x, y, p.s * 0.05, 0, 2 * M_PI);
  uikit::source(cr, p.accent);
  cairo_fill(cr);
  // The alarm knob on top reads as "stopwatch".
  p.ink([&] { uikit::roundedRect(cr, x - r * 0.22, y - r * 1.32, r * 0.44, r * 0.3, r * 0.08); },
        p.accent);
}

// A single zigzag outline of six points, wider at the top right and bottom left. The fill is a
// fixed yellow, so the accent has no effect here.
void bolt(const Pen& p, double x, double y) {
  double s = p.s;
  p.ink([&] {
    cairo_move_to(p.cr, x + s * 0.1, y - s * 0.42);
    cairo_line_to(p.cr, x - s * 0.26, y + s * 0.06);
    cairo_line_to(p.cr, x - s * 0.02, y + s * 0.06);
    cairo_line_to(p.cr, x - s * 0.12, y + s * 0.42);
    cairo_line_to(p.cr, x + s * 0.28, y - s * 0.1);
    cairo_line_to(p.cr, x + s * 0.04, y - s * 0.1);
    cairo_close_path(p.cr);
  }, uikit::hex("#fff35a"));
}

void crosshair(const Pen& p, double x, double y) {
  cairo_t* cr = p.cr;
  // The four ticks run from 0.135 to 0.426 of the box, across the ring at 0.3. They come from a
  // second line call, so their rim cuts visibly over the white ring.
  double r = p.s * 0.3, w = p.s * 0.07;
  p.line([&] { cairo_arc(cr, x, y, r, 0, 2 * M_PI); }, kWhite, w);
  p.line([&] {
    for (int i = 0; i < 4; ++i) {
      double a = i * M_PI / 2;
      cairo_move_to(cr, x + r * 0.45 * std::cos(a), y + r * 0.45 * std::sin(a));
      cairo_line_to(cr, x + r * 1.42 * std::cos(a), y + r * 1.42 * std::sin(a));
    }
  }, kWhite, w);
  // Drawn last so that its rim, which reaches out to 0.15 of the box at normal sizes, covers the
  // inner ends of the ticks.
  p.ink([&] { cairo_arc(cr, x, y, p.s * 0.075, 0, 2 * M_PI); }, p.accent, false);
}

void twin(const Pen& p, double x, double y) {
  // Two small cannon barrels leaning outwards.
  cairo_t* cr = p.cr;
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    // Moves the origin to the foot of the barrel so that the rotation pivots there. Positive
    // angles turn clockwise on screen, so side 1 leans right and side -1 leans left.
    cairo_translate(cr, x + side * p.s * 0.17, y + p.s * 0.16);
    cairo_rotate(cr, side * 0.35);
    p.ink([&] { uikit::roundedRect(cr, -p.s * 0.09, -p.s * 0.5, p.s * 0.18, p.s * 0.46, p.s * 0.05); },
          kWhite);
    p.ink([&] { uikit::roundedRect(cr, -p.s * 0.12, -p.s * 0.54, p.s * 0.24, p.s * 0.1, p.s * 0.04); },
          p.accent);
    cairo_restore(cr);
  }
  // With y pointing down, the arc from pi to 2 pi is the upper half circle, and closing it gives a
  // flat bottom. It comes after the restore, so it stands upright over the feet of the barrels.
  p.ink([&] { cairo_arc(cr, x, y + p.s * 0.22, p.s * 0.18, M_PI, 2 * M_PI); cairo_close_path(cr); },
        p.accent);
}

void swirl(const Pen& p, double x, double y) {
  cairo_t* cr = p.cr;
  p.line([&] {
    const int n = 80;
    for (int i = 0; i <= n; ++i) {
      double t = static_cast<double>(i) / n;
      // The spiral makes 2.6 turns while the radius grows evenly from 0.03 to 0.39 of the box,
      // about 0.138 per turn. The white stroke is 0.08 wide, so some 0.058 of dark rim stays
      // between neighbouring turns; a wider stroke or more turns would close that gap.
      double a = t * 2.6 * 2 * M_PI;
      double r = p.s * (0.03 + 0.36 * t);
      if (i == 0) cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
      else cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    }
  }, kWhite, p.s * 0.08);
}

void beam(const Pen& p, double x, double y) {
  cairo_t* cr = p.cr;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // Turns the horizontal bar so that its right end points to the upper right. The glow goes down
  // first, to lie behind the bar.
  cairo_rotate(cr, -M_PI / 4);
  uikit::glow(cr, 0, 0, p.s * 0.5, p.accent, 0.8);
  p.ink([&] { uikit::roundedRect(cr, -p.s * 0.48, -p.s * 0.1, p.s * 0.96, p.s * 0.2, p.s * 0.1); },
        kWhite, false);
  uikit::roundedRect(cr, -p.s * 0.44, -p.s * 0.04, p.s * 0.88, p.s * 0.08, p.s * 0.04);
  uikit::source(cr, uikit::shade(p.accent, 0.4));
  cairo_fill(cr);
  cairo_restore(cr);
  // Placed after the restore, in unrotated coordinates: equal steps right and up still land on the
  // axis of the bar.
  uikit::sparkle(cr, x + p.s * 0.2, y - p.s * 0.2, p.s * 0.16);
}

void star(const Pen& p, double x, double y) {
  // A five-pointed star reaches 0.44 of the box above its centre but only about 0.36 below, so it
  // is moved down a little to look centred.
  p.ink([&] { uikit::starPath(p.cr, x, y + p.s * 0.03, p.s * 0.44, p.s * 0.2, 5); },
        uikit::hex("#ffe14a"));
  uikit::sparkle(p.cr, x - p.s * 0.1, y - p.s * 0.05, p.s * 0.09);
}

void cross(const Pen& p, double x, double y) {
  double a = p.s * 0.25;
  // Both diagonals share one line call, so they join into a single shape instead of one rim
  // cutting across the other.
  p.line([&] {
    cairo_move_to(p.cr, x - a, y - a);
    cairo_line_to(p.cr, x + a, y + a);
    cairo_move_to(p.cr, x + a, y - a);
    cairo_line_to(p.cr, x - a, y + a);
  }, kWhite, p.s * 0.16);
}

// Serves both the plus and the minus key; without vertical only the horizontal bar is drawn.
void plus(const Pen& p, double x, double y, bool vertical) {
  double a = p.s * 0.28;
  p.line([&] {
    cairo_move_to(p.cr, x - a, y);
    cairo_line_to(p.cr, x + a, y);
    if (vertical) {
      cairo_move_to(p.cr, x, y - a);
      cairo_line_to(p.cr, x, y + a);
    }
  }, kWhite, p.s * 0.17);
}

void gear(const Pen& p, double x, double y) {
  cairo_t* cr = p.cr;
  double ro = p.s * 0.42, ri = p.s * 0.32;
  p.ink([&] {
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
      double a = i * M_PI * 2 / (teeth * 4);
      // Each tooth takes four points, 11.25 degrees apart: two on the outer radius and two on the
      // inner. Points 0 and 1 make the top of a tooth, 1 to 2 its slope, 2 and 3 the gap, and 3 to
      // 4 the rise to the next.
      double r = (i % 4 == 0 || i % 4 == 1) ? ro : ri;
      if (i == 0) cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
      else cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    }
    cairo_close_path(cr);
    // Starts the hole afresh; otherwise a line would join the outline to the arc.
    cairo_new_sub_path(cr);
    // Runs against the direction of the outline, so under cairo's default winding rule the two
    // cancel and the centre stays open. A plain cairo_arc would fill it.
    cairo_arc_negative(cr, x, y, p.s * 0.13, 2 * M_PI, 0);
  }, kWhite);
}

void cart(const Pen& p, double x, double y) {
  cairo_t* cr = p.cr;
  double s = p.s;
  p.ink([&] {
    cairo_move_to(cr, x - s * 0.3, y - s * 0.2);
    cairo_line_to(cr, x + s * 0.38, y - s * 0.2);
    cairo_line_to(cr, x + s * 0.26, y + s * 0.14);
    cairo_line_to(cr, x - s * 0.2, y + s * 0.14);
    cairo_close_path(cr);
  }, kWhite);
  // The handle, the slanted post and the lower rail are one open stroke, drawn over the basket.
  p.line([&] {
    cairo_move_to(cr, x - s * 0.44, y - s * 0.3);
    cairo_line_to(cr, x - s * 0.3, y - s * 0.3);
    cairo_line_to(cr, x - s * 0.18, y + s * 0.22);
    cairo_line_to(cr, x + s * 0.28, y + s * 0.22);
  }, kWhite, s * 0.06);
  for (int i = 0; i < 2; ++i)
    p.ink([&] { cairo_arc(cr, x - s * 0.12 + i * s * 0.34, y + s * 0.33, s * 0.07, 0, 2 * M_PI); },
          p.accent, false);
  uikit::coin(cr, x + s * 0.05, y - s * 0.3, s * 0.13);
}

void arrowUp(const Pen& p, double x, double y) {
  double s = p.s;
  p.ink([&] {
    cairo_move_to(p.cr, x, y - s * 0.44);
    cairo_line_to(p.cr, x + s * 0.36, y - s * 0.04);
    cairo_line_to(p.cr, x + s * 0.14, y - s * 0.04);
    cairo_line_to(p.cr, x + s * 0.14, y + s * 0.4);
    cairo_line_to(p.cr, x - s * 0.14, y + s * 0.4);
    cairo_line_to(p.cr, x - s * 0.14, y - s * 0.04);
    cairo_line_to(p.cr, x - s * 0.36, y - s * 0.04);
    cairo_close_path(p.cr);
  }, uikit::hex("#7dff6a"));
}

void gift(const Pen& p, double x, double y) {
  cairo_t* cr = p.cr;
  double s = p.s;
  p.ink([&] { uikit::roundedRect(cr, x - s * 0.32, y - s * 0.08, s * 0.64, s * 0.46, s * 0.05); },
        p.accent);
  // The lid overlaps the top of the box by 0.04 of the size, and the ribbon then runs over both,
  // from the top of the lid to the bottom of the box.
  p.ink([&] { uikit::roundedRect(cr, x - s * 0.38, y - s * 0.2, s * 0.76, s * 0.16, s * 0.04); },
        uikit::shade(p.accent, 0.2));
  p.ink([&] { cairo_rectangle(cr, x - s * 0.07, y - s * 0.2, s * 0.14, s * 0.58); },
        uikit::hex("#ffe14a"), false);
  for (int side = -1; side <= 1; side += 2)
    p.ink([&] {
      cairo_move_to(cr, x, y - s * 0.2);
      // The curve starts and ends at the knot, and its two control points pull it out into a loop;
      // side mirrors it for the other half of the bow.
      cairo_curve_to(cr, x + side * s * 0.1, y - s * 0.5, x + side * s * 0.38, y - s * 0.42, x,
                     y - s * 0.2);
      cairo_close_path(cr);
    }, uikit::hex("#ffe14a"), false);
}

void note(const Pen& p, double x, double y) {
  cairo_t* cr = p.cr;
  double s = p.s;
  // Stems, beam and both heads form one path, so no rim shows where they overlap. The outline and
  // the arcs run in the same direction; opposite ones would cut holes in the overlaps.
  p.ink([&] {
    cairo_move_to(cr, x - s * 0.14, y + s * 0.22);
    cairo_line_to(cr, x - s * 0.14, y - s * 0.3);
    cairo_line_to(cr, x + s * 0.3, y - s * 0.4);
    cairo_line_to(cr, x + s * 0.3, y + s * 0.14);
    cairo_line_to(cr, x + s * 0.22, y + s * 0.14);
    cairo_line_to(cr, x + s * 0.22, y - s * 0.22);
    cairo_line_to(cr, x - s * 0.06, y - s * 0.15);
    cairo_line_to(cr, x - s * 0.06, y + s * 0.22);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, x - s * 0.22, y + s * 0.24);
    cairo_scale(cr, s * 0.14, s * 0.1);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path keeps the points already transformed, so the scale shapes the head into an ellipse
    // but is gone before ink strokes it. The rim thus keeps an even width.
    cairo_restore(cr);
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, x + s * 0.14, y + s * 0.16);
    cairo_scale(cr, s * 0.14, s * 0.1);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
  }, kWhite);
}

void speaker(const Pen& p, double x, double y) {
  cairo_t* cr = p.cr;
  double s = p.s;
  p.ink([&] {
    cairo_move_to(cr, x - s * 0.36, y - s * 0.12);
    cairo_line_to(cr, x - s * 0.18, y - s * 0.12);
    cairo_line_to(cr, x + s * 0.06, y - s * 0.34);
    cairo_line_to(cr, x + s * 0.06, y + s * 0.34);
    cairo_line_to(cr, x - s * 0.18, y + s * 0.12);
    cairo_line_to(cr, x - s * 0.36, y + s * 0.12);
    cairo_close_path(cr);
  }, kWhite);
  p.line([&] {
    cairo_arc(cr, x + s * 0.08, y, s * 0.18, -0.8, 0.8);
    // Keeps the two sound waves apart; without it a line would link the end of the first arc to
    // the start of the second.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + s * 0.08, y, s * 0.33, -0.8, 0.8);
  }, kWhite, s * 0.06);
}

void play(const Pen& p, double x, double y) {
  double s = p.s;
  p.ink([&] {
    // The triangle reaches further right than left, since its visual weight lies towards the flat
    // left side.
    cairo_move_to(p.cr, x - s * 0.22, y - s * 0.34);
    cairo_line_to(p.cr, x + s * 0.34, y);
    cairo_line_to(p.cr, x - s * 0.22, y + s * 0.34);
    cairo_close_path(p.cr);
  }, kWhite);
}

void home(const Pen& p, double x, double y) {
  cairo_t* cr = p.cr;
  double s = p.s;
  p.ink([&] {
    cairo_move_to(cr, x, y - s * 0.4);
    cairo_line_to(cr, x + s * 0.4, y - s * 0.02);
    cairo_line_to(cr, x + s * 0.28, y - s * 0.02);
    cairo_line_to(cr, x + s * 0.28, y + s * 0.36);
    cairo_line_to(cr, x - s * 0.28, y + s * 0.36);
    cairo_line_to(cr, x - s * 0.28, y - s * 0.02);
    cairo_line_to(cr, x - s * 0.4, y - s * 0.02);
    cairo_close_path(cr);
  }, kWhite);
  // The door ends at the same height as the walls, 0.36 of the box below the centre.
  p.ink([&] { uikit::roundedRect(cr, x - s * 0.08, y + s * 0.1, s * 0.16, s * 0.26, s * 0.03); },
        p.accent, false);
}

void check(const Pen& p, double x, double y) {
  double s = p.s;
  p.line([&] {
    cairo_move_to(p.cr, x - s * 0.3, y);
    cairo_line_to(p.cr, x - s * 0.08, y + s * 0.24);
    cairo_line_to(p.cr, x + s * 0.32, y - s * 0.26);
  }, kWhite, s * 0.15);
}

// dir is 1 for right or -1 for left and mirrors the x offsets. With a box of 100 and dir -1, the
// tip is at x - 32 and the flat side at x + 16.
void arrowSide(const Pen& p, double x, double y, int dir) {
  double s = p.s;
  p.ink([&] {
    cairo_move_to(p.cr, x + dir * s * 0.32, y);
    cairo_line_to(p.cr, x - dir * s * 0.16, y - s * 0.34);
    cairo_line_to(p.cr, x - dir * s * 0.16, y + s * 0.34);
    cairo_close_path(p.cr);
  }, kWhite);
}

void coinPile(const Pen& p, double x, double y) {
  double s = p.s;
  uikit::coin(p.cr, x - s * 0.16, y + s * 0.12, s * 0.24);
  uikit::coin(p.cr, x + s * 0.16, y + s * 0.1, s * 0.24);
  // The upper coin is slightly larger and comes last, so it lies in front of the other two.
  uikit::coin(p.cr, x, y - s * 0.12, s * 0.27);
  uikit::sparkle(p.cr, x + s * 0.26, y - s * 0.3, s * 0.12);
}

}  // namespace

bool drawSymbol(cairo_t* cr, const std::string& key, double cx, double cy, double size,
                const Rgb& accent, const Rgb& rim) {
  Pen p{cr, size, accent, rim};
  // Built once, on the first call, and shared afterwards. Entries must match the common signature,
  // so functions with an extra argument are wrapped in lambdas that fix it.
  static const std::map<std::string, std::function<void(const Pen&, double, double)>> table = {
      {"clock", clock},
      {"bolt", bolt},
      {"crosshair", crosshair},
      {"twin", twin},
      {"swirl", swirl},
      {"beam", beam},
      {"star", star},
      {"coin", [](const Pen& q, double x, double y) { uikit::coin(q.cr, x, y, q.s * 0.4); }},
      {"coins", coinPile},
      {"x", cross},
      {"plus", [](const Pen& q, double x, double y) { plus(q, x, y, true); }},
      {"minus", [](const Pen& q, double x, double y) { plus(q, x, y, false); }},
      {"gear", gear},
      {"cart", cart},
      {"up", arrowUp},
      {"gift", gift},
      {"music", note},
      {"sound", speaker},
      {"play", play},
      {"home", home},
      {"check", check},
      {"left", [](const Pen& q, double x, double y) { arrowSide(q, x, y, -1); }},
      {"right", [](const Pen& q, double x, double y) { arrowSide(q, x, y, 1); }},
  };
  auto it = table.find(key);
  // Leaves before the context is touched, so a failed lookup needs no clean-up.
  if (it == table.end()) return false;
  cairo_save(cr);
  it->second(p, cx, cy);
  cairo_restore(cr);
  return true;
}

}  // namespace uiart

// Muzzle flash, target marker and guide hand: pictures and movements.
#include "tools/armgen/Markers.h"

#include "tools/armgen/Sketch.h"
#include "tools/sheetpack/SheetPacker.h"

#include <cmath>
#include <functional>

namespace armgen {

using uikit::Rgb;
using uikit::Tone;
using uikit::source;

namespace {

/// Cuts a display down to its visible pixels, keeping its pivot in place.
Display cropped(const Display& d) {
  // The pivot counts pixels from the picture's left and top edges, so cutting r.x columns and r.y
  // rows there must lower it by the same amounts. With a pivot of 30 and 20 columns removed it
  // becomes 10, still on the same pixel.
  sheetpack::TrimRect r = sheetpack::trimBounds(d.image);
  Display out{d.frame, sheetpack::Image(r.width, r.height), d.pivotX - r.x, d.pivotY - r.y};
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) out.image.at(x, y) = d.image.at(r.x + x, r.y + y);
  return out;
}

// Full opacity is not written, so such a key keeps the value it got from at().
Key scaled(int frame, double s, int opacity = 255) {
  Key k = at(frame);
  k.scaleX = s;
  k.scaleY = s;
  if (opacity != 255) k.opacity = opacity;
  return k;
}

// Takes the key by value, so it can wrap at() or scaled() inside a list of keys. Display -1 hides
// the bone, 0 shows its first picture.
Key shown(Key k, int display) {
  k.display = display;
  return k;
}

// [muzzle]

Display flameDisplay(const MuzzleLook& l) {
  Sketch s(-40, -6, 40, 70);
  cairo_t* cr = s.cr();
  uikit::glow(cr, 0, -20, 40, l.flame, 0.7);
  auto petal = [&](double scale, const Rgb& c) {
    cairo_new_path(cr);
    // Must stay odd. The vertex with i == tips is the middle of the fan, and only odd vertices are
    // tips: for 7 it lies at the angle 1.5 pi, straight up because cairo's y points down. An even
    // count would make it a valley and lose the tall flame.
    const int tips = 7;
    for (int i = 0; i <= tips * 2; ++i) {
      double a = M_PI + i * M_PI / (tips * 2);  // fan over the upper half
      bool tip = i % 2 == 1;
      double r = (tip ? (i == tips ? 62 : 40 + 10 * std::sin(i * 1.7)) : 18) * scale;
      double x = r * std::cos(a), y = r * std::sin(a) * 1.0;
      if (i == 0) cairo_move_to(cr, x, y);
      else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    source(cr, c);
    cairo_fill(cr);
  };
  // Largest first, as each later petal covers the middle of the one before. The tall tip reaches
  // 62, about 48 and 31, which leaves bands of edge and flame colour round the core.
  petal(1.0, l.edge);
  petal(0.78, l.flame);
  petal(0.5, l.core);
  uikit::glow(cr, 0, -4, 16, Rgb{1, 1, 1}, 1.0);
  return s.display("muzzle_flame.png");
}

Display shockDisplay(const MuzzleLook& l) {
  Sketch s(-34, -12, 34, 12);
  cairo_t* cr = s.cr();
  cairo_save(cr);
  // The squash applies to the path only, giving an ellipse of 30 by 9.6. Restoring before the
  // stroke keeps the pen round, so the line is 4 wide all the way.
  cairo_scale(cr, 1.0, 0.32);
  cairo_arc(cr, 0, 0, 30, 0, 2 * M_PI);
  cairo_restore(cr);
  source(cr, l.core, 0.9);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  return s.display("muzzle_ring.png");
}

// [target]

Display targetRing(const TargetLook& l) {
  Sketch s(-64, -64, 64, 64);
  cairo_t* cr = s.cr();
  double r = 50;
  // The wide dark pass goes first and the coloured one over it, leaving a rim of (11 - 6) / 2 =
  // 2.5 on both sides.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 4; ++i) {
      // Leaving out 0.25 radians at both ends opens a gap of 0.5 on each axis, about 25 pixels at
      // radius 50, where the arrowheads sit.
      double a0 = i * M_PI / 2 + 0.25, a1 = (i + 1) * M_PI / 2 - 0.25;
      // Without a new sub-path cairo would join each arc to the end of the last one with a
      // straight line.
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, 0, r, a0, a1);
    }
    source(cr, pass == 0 ? l.outline : l.ring);
    cairo_set_line_width(cr, pass == 0 ? 11 : 6);
    cairo_stroke(cr);
  }
  // Four arrowheads pointing inwards.
  for (int i = 0; i < 4; ++i) {
    double a = i * M_PI / 2;
    double ca = std::cos(a), sa = std::sin(a);
    // Turns a point given along and across the arrow's axis into canvas coordinates. The tip lies
    // at 38 and the base at 60, hence the inward direction.
    auto pt = [&](double along, double across, bool first) {
      double x = ca * along - sa * across, y = sa * along + ca * across;
      if (first) cairo_move_to(cr, x, y);
      else cairo_line_to(cr, x, y);
    };
    pt(r - 12, 0, true);
    pt(r + 10, -10, false);
    pt(r + 10, 10, false);
    cairo_close_path(cr);
    uikit::glossFill(cr, Tone{l.inner, l.outline}, -r, r, 2.5);
  }
  return s.display("target_2_ring.png");
}

Display targetInner(const TargetLook& l) {
  Sketch s(-34, -34, 34, 34);
  cairo_t* cr = s.cr();
  cairo_arc(cr, 0, 0, 26, 0, 2 * M_PI);
  source(cr, l.outline);
  cairo_set_line_width(cr, 8);
  cairo_stroke_preserve(cr);
  source(cr, l.inner);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  for (int i = 0; i < 4; ++i) {
    double a = i * M_PI / 2;
    cairo_move_to(cr, 14 * std::cos(a), 14 * std::sin(a));
    cairo_line_to(cr, 32 * std::cos(a), 32 * std::sin(a));
  }
  source(cr, l.outline);
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
  // The white lines are 1 shorter at both ends and 4 narrower than the dark ones, so a dark edge
  // stays visible.
  for (int i = 0; i < 4; ++i) {
    double a = i * M_PI / 2;
    cairo_move_to(cr, 15 * std::cos(a), 15 * std::sin(a));
    cairo_line_to(cr, 31 * std::cos(a), 31 * std::sin(a));
  }
  source(cr, Rgb{1, 1, 1});
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  uikit::disc(cr, 0, 0, 5, Tone{l.ring, l.outline}, 1.5);
  return s.display("target_2_inner.png");
}

Display targetGlow(const TargetLook& l) {
  Sketch s(-66, -66, 66, 66);
  cairo_t* cr = s.cr();
  cairo_arc(cr, 0, 0, 60, 0, 2 * M_PI);
  // Running the inner arc backwards makes it a hole under cairo's default winding rule.
  cairo_arc_negative(cr, 0, 0, 36, 2 * M_PI, 0);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 36, 0, 0, 62);
  cairo_pattern_add_color_stop_rgba(p, 0, l.ring.r, l.ring.g, l.ring.b, 0);
  // The strongest point is at 36 + 0.45 x 26 = 47.7, close to the radius of 50 that targetRing
  // draws.
  cairo_pattern_add_color_stop_rgba(p, 0.45, l.ring.r, l.ring.g, l.ring.b, 0.55);
  cairo_pattern_add_color_stop_rgba(p, 1, l.ring.r, l.ring.g, l.ring.b, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  return s.display("target_2_glow.png");
}

// [finger]

/// A white cartoon glove pointing up and to the left; the bone origin is the
/// fingertip.
Display handDisplay(const FingerLook& l) {
  Sketch s(-30, -150, 150, 30);
  cairo_t* cr = s.cr();
  // The glove is drawn upright with the fingertip near the origin. Turning about the origin tilts
  // it to the left while the tip stays put.
  cairo_rotate(cr, -32 * M_PI / 180);
  // Strokes 7 wide and then fills over the inner half, so 3.5 of outline remains. Stroke and fill
  // both consume the path, so the callback runs twice and must only build it. Later pieces cover
  // earlier ones, so the order of the calls matters.
  auto ink = [&](const std::function<void()>& path, const Rgb& fill) {
    cairo_new_path(cr);
    path();
    source(cr, l.outline);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    cairo_new_path(cr);
    path();
    cairo_pattern_t* p = cairo_pattern_create_linear(-20, 0, 50, 0);
    Rgb a = fill, b = uikit::mix(fill, uikit::hex("#b8d4ff"), 0.55);
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  };
  // Curled fingers behind the palm.
  for (int i = 0; i < 3; ++i)
    ink([&] { uikit::roundedRect(cr, 10 + i * 13, 40 + i * 3, 16, 30, 8); }, l.glove);
  // Index finger, palm, thumb.
  ink([&] { uikit::roundedRect(cr, -9, 2, 19, 60, 9.5); }, l.glove);
  // The palm starts at 50 and hides the lower ends of the curled fingers, whose tops at 40, 43 and
  // 46 peep out by 10, 7 and 4.
  ink([&] { uikit::roundedRect(cr, -12, 50, 62, 48, 20); }, l.glove);
  ink([&] {
    cairo_move_to(cr, -10, 62);
    cairo_curve_to(cr, -30, 56, -34, 74, -22, 82);
    cairo_curve_to(cr, -14, 88, -8, 84, -4, 80);
    cairo_close_path(cr);
  }, l.glove);
  // Glove seams and the cuff.
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, 2 + i * 12, 70);
    cairo_line_to(cr, 4 + i * 12, 84);
  }
  source(cr, uikit::hex("#9ab4e0"));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_new_path(cr);
  uikit::roundedRect(cr, -14, 94, 66, 18, 7);
  uikit::glossFill(cr, Tone{l.cuff, l.outline}, 94, 112, 3.5);
  // Shine on the finger.
  uikit::roundedRect(cr, -4, 8, 5, 26, 2.5);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_fill(cr);
  // Cropping the empty margins puts the fingertip at the top left of the box, with the pivot still
  // near it.
  return cropped(s.display("finger_hand.png"));
}

Display tapRing(const FingerLook& l) {
  Sketch s(-40, -40, 40, 40);
  cairo_t* cr = s.cr();
  uikit::glow(cr, 0, 0, 36, l.ring, 0.35);
  cairo_arc(cr, 0, 0, 28, 0, 2 * M_PI);
  source(cr, l.outline, 0.7);
  cairo_set_line_width(cr, 8);
  cairo_stroke_preserve(cr);
  source(cr, l.ring);
  cairo_set_line_width(cr, 4.5);
  cairo_stroke(cr);
  return s.display("finger_ring.png");
}

/// One press of the hand towards the fingertip with a ring from the tip.
void press(Movement& m, Track& hand, Track& ring, int start) {
  Key down = scaled(start + 4, 0.92);
  move(down, -6, 6);
  down.easing = 2;
  hand.keys.push_back(at(start));
  hand.keys.push_back(down);
  hand.keys.push_back(at(start + 9));
  // The ring appears when the hand is down, at start + 4, and reaches opacity 0 one frame before
  // it is hidden, so the switch cannot be seen.
  ring.keys.push_back(shown(at(start), -1));
  ring.keys.push_back(shown(scaled(start + 4, 0.3), 0));
  ring.keys.push_back(shown(scaled(start + 14, 1.5, 0), 0));
  ring.keys.push_back(shown(at(start + 15), -1));
  (void)m;
}

}  // namespace

Armature buildMuzzle(const MuzzleLook& l) {
  Armature a;
  a.name = l.name;
  a.bones = {shownBone("ring", 0, shockDisplay(l)), shownBone("flame", 1, flameDisplay(l))};
  Movement fire;
  fire.name = l.name + "_fire";
  fire.duration = 8;
  // The flame bursts open in two frames and spends the other six fading. Both tracks reach opacity
  // 0 at frame 8, the movement's duration.
  fire.tracks.push_back({"flame", {scaled(0, 0.35), scaled(2, 1.15), scaled(8, 1.35, 0)}});
  fire.tracks.push_back({"ring", {scaled(0, 0.4), scaled(8, 1.7, 0)}});
  a.movements = {fire};
  return a;
}

Armature buildTarget(const TargetLook& l) {
  Armature a;
  a.name = l.name;
  a.bones = {shownBone("glow", 0, targetGlow(l)), shownBone("ring", 1, targetRing(l)),
             shownBone("inner", 2, targetInner(l))};
  Movement m;
  m.name = l.movement;
  m.duration = 48;
  m.loop = true;
  m.durationTo = 0;
  // A full turn ends in the pose it began with, so the loop shows no jump.
  Key spin = at(48);
  spin.rotation = 360;
  Key first = at(0);
  first.easing = 0;
  m.tracks.push_back({"ring", {first, spin}});
  // The inner ring shrinks while the glow swells, both turning back at frame 24. Frame 48 repeats
  // frame 0 to close the loop.
  Key in0 = at(0), in1 = scaled(24, 0.8), in2 = at(48);
  in0.easing = 3;
  in1.easing = 3;
  m.tracks.push_back({"inner", {in0, in1, in2}});
  Key g0 = at(0), g1 = scaled(24, 1.12, 130), g2 = at(48);
  g0.easing = 3;
  g1.easing = 3;
  m.tracks.push_back({"glow", {g0, g1, g2}});
  a.movements = {m};
  return a;
}

Armature buildFinger(const FingerLook& l) {
  Armature a;
  a.name = l.name;
  Bone ring = shownBone("ring", 0, tapRing(l));
  ring.display = -1;  // only during a tap, so the box starts at the fingertip
  a.bones = {ring, shownBone("hand", 1, handDisplay(l))};

  Movement click;
  click.name = "click";
  click.duration = 24;
  click.loop = true;
  Track h1{"hand", {}}, r1{"ring", {}};
  // Keys are appended, so the closing key at 24 has to follow this call, and the tracks are copied
  // into the movement only once they are full.
  press(click, h1, r1, 0);
  h1.keys.push_back(at(24));
  click.tracks = {h1, r1};

  Movement twice;
  twice.name = "click_2";
  twice.duration = 36;
  twice.loop = true;
  Track h2{"hand", {}}, r2{"ring", {}};
  // Takes the ring keys that press() adds regardless. Its ring would be hidden at frame 15, just
  // after the second tap lands at 14, so this movement has its own ring track.
  Track unusedRing{"ring", {}};
  press(twice, h2, unusedRing, 0);
  Key down = scaled(14, 0.92);
  move(down, -6, 6);
  h2.keys.push_back(down);
  h2.keys.push_back(at(20));
  h2.keys.push_back(at(36));
  // Two rings from the tip, the second starting as the first fades.
  r2.keys = {shown(at(0), -1), shown(scaled(4, 0.3), 0),  shown(scaled(12, 1.3, 60), 0), shown(scaled(14, 0.3), 0),
             shown(scaled(26, 1.6, 0), 0), shown(at(27), -1)};
  twice.tracks = {h2, r2};
  a.movements = {click, twice};
  return a;
}

}  // namespace armgen

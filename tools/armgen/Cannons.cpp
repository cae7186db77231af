// Cannon pictures (barrels, hub, core gem, barrel flash) and their two
// movements. Higher tiers get more barrels, side fins, spikes on the muzzle
// rings and finally a crown, so the upgrade path reads at a glance.
#include "tools/armgen/Cannons.h"

#include "tools/armgen/Sketch.h"

#include <algorithm>
#include <cmath>

namespace armgen {

using uikit::Rgb;
using uikit::Tone;
using uikit::source;

namespace {

constexpr double kTopMargin = 6;  // clear pixels above the muzzle
constexpr double kShotGap = 3;    // the shot starts this far past the tip

/// Height of the whole box (from the hub's lowest pixel to above the tip)
/// that puts 0.8 x the height kShotGap past the muzzle.
double boxHeight(const CannonLook& l) { return (l.length + kShotGap) / 0.8; }
double hubBottom(const CannonLook& l) { return -(boxHeight(l) - l.length - kTopMargin); }

/// Fills the current path with metal shaded across x0..x1 (dark edges, a
/// light stripe) and strokes the rim outline.
void metalFill(cairo_t* cr, double x0, double x1, const Tone& t) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
  Rgb a = uikit::shade(t.base, -0.35), b = uikit::shade(t.base, 0.55), c = t.base,
      d = uikit::shade(t.base, -0.45);
  cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(p, 0.3, b.r, b.g, b.b);
  cairo_pattern_add_color_stop_rgb(p, 0.55, c.r, c.g, c.b);
  cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  source(cr, t.outline);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

/// A tube seen from the side, lit from the upper left: dark edges, a light
/// stripe, the rim outline. x0..x1 across, y0 (bottom) .. y1 (top) in bone y.
void tube(cairo_t* cr, double x0, double x1, double y0, double y1, const Tone& t, double r) {
  uikit::roundedRect(cr, x0, -y1, x1 - x0, y1 - y0, r);
  metalFill(cr, x0, x1, t);
}

/// A barrel body wider at the breech than under the muzzle ring.
void taperedTube(cairo_t* cr, double cx, double wBottom, double wTop, double y0, double y1,
                 const Tone& t) {
  double r = wTop * 0.2;
  cairo_move_to(cr, cx - wBottom / 2, -y0);
  cairo_line_to(cr, cx - wTop / 2, -(y1 - r));
  cairo_curve_to(cr, cx - wTop / 2, -y1, cx - wTop / 2, -y1, cx - wTop / 2 + r, -y1);
  cairo_line_to(cr, cx + wTop / 2 - r, -y1);
  cairo_curve_to(cr, cx + wTop / 2, -y1, cx + wTop / 2, -y1, cx + wTop / 2, -(y1 - r));
  cairo_line_to(cr, cx + wBottom / 2, -y0);
  cairo_close_path(cr);
  metalFill(cr, cx - wBottom / 2, cx + wBottom / 2, t);
}

/// One barrel centred on x = cx, from below the hub up to `top`.
void barrel(cairo_t* cr, const CannonLook& l, double cx, double top, double w) {
  Tone trim{l.trim, l.tone.outline};
  double bottom = -0.1 * l.length;
  double ringH = std::max(8.0, w * 0.42);
  taperedTube(cr, cx, w * 1.18, w * 0.92, bottom, top - ringH * 0.6, l.tone);
  if (l.power > 0.3) {
    // A glowing seam of energy up the barrel, brighter on higher tiers.
    double a = 0.35 + 0.6 * l.power;
    uikit::glow(cr, cx, -top * 0.72, w * (0.5 + 0.4 * l.power), uikit::shade(l.tone.base, 0.6), a * 0.5);
    uikit::roundedRect(cr, cx - w * 0.12, -(top - ringH * 1.2), w * 0.24, top - ringH * 1.2 - bottom * 0.2, w * 0.12);
    source(cr, uikit::shade(l.tone.base, 0.85), a);
    cairo_fill(cr);
  }
  // Middle band and the flared muzzle ring.
  tube(cr, cx - w * 0.58, cx + w * 0.58, top * 0.5 - 3, top * 0.5 + 3, trim, 2);
  tube(cr, cx - w * 0.68, cx + w * 0.68, top - ringH, top, trim, ringH * 0.35);
  // The bore: a dark ellipse on the top of the ring.
  cairo_save(cr);
  cairo_translate(cr, cx, -top + 1.5);
  cairo_scale(cr, w * 0.42, 2.2);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  source(cr, uikit::shade(l.tone.outline, -0.3));
  cairo_fill(cr);
  if (l.spikes) {
    for (int side = -1; side <= 1; side += 2) {
      double x = cx + side * w * 0.68;
      cairo_move_to(cr, x, -(top - ringH * 0.9));
      cairo_line_to(cr, x + side * w * 0.32, -(top - ringH * 0.5));
      cairo_line_to(cr, x, -(top - ringH * 0.15));
      cairo_close_path(cr);
      uikit::glossFill(cr, trim, -top, -(top - ringH), 2);
    }
  }
}

void laserBarrel(cairo_t* cr, const CannonLook& l) {
  double w = l.width, top = l.length;
  Tone body{uikit::hex("#e8f6ff"), l.tone.outline};
  tube(cr, -w / 2, w / 2, -0.1 * top, top - 14, body, w * 0.3);
  // Energy coils glowing in the tone colour.
  for (int i = 0; i < 3; ++i) {
    double y = top * (0.3 + 0.2 * i);
    uikit::glow(cr, 0, -y, w * 0.9, l.tone.base, 0.45);
    tube(cr, -w * 0.66, w * 0.66, y - 4, y + 4, l.tone, 3);
  }
  // Focusing prongs and the crystal at the tip.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, side * w * 0.3, -(top - 22));
    cairo_curve_to(cr, side * w * 0.75, -(top - 14), side * w * 0.7, -(top - 4), side * w * 0.42, -top);
    cairo_line_to(cr, side * w * 0.28, -(top - 10));
    cairo_close_path(cr);
    uikit::glossFill(cr, Tone{l.trim, l.tone.outline}, -top, -(top - 22), 2);
  }
  uikit::glow(cr, 0, -(top - 9), w * 0.8, l.tone.base, 0.9);
  cairo_arc(cr, 0, -(top - 9), w * 0.22, 0, 2 * M_PI);
  source(cr, Rgb{1, 1, 1});
  cairo_fill(cr);
}

void vortexBarrel(cairo_t* cr, const CannonLook& l) {
  double w = l.width, top = l.length;
  // A short neck widening into a horn whose mouth shows a swirl.
  cairo_move_to(cr, -w * 0.3, 0.1 * top);
  cairo_line_to(cr, -w * 0.3, -top * 0.45);
  cairo_curve_to(cr, -w * 0.3, -top * 0.75, -w * 0.75, -top * 0.8, -w * 0.8, -(top - 10));
  cairo_line_to(cr, w * 0.8, -(top - 10));
  cairo_curve_to(cr, w * 0.75, -top * 0.8, w * 0.3, -top * 0.75, w * 0.3, -top * 0.45);
  cairo_line_to(cr, w * 0.3, 0.1 * top);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(-w, 0, w, 0);
  Rgb a = uikit::shade(l.tone.base, -0.35), b = uikit::shade(l.tone.base, 0.5),
      d = uikit::shade(l.tone.base, -0.45);
  cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(p, 0.32, b.r, b.g, b.b);
  cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  source(cr, l.tone.outline);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  tube(cr, -w * 0.86, w * 0.86, top - 12, top, Tone{l.trim, l.tone.outline}, 5);
  // The swirl painted on the mouth.
  cairo_save(cr);
  cairo_translate(cr, 0, -(top - 6));
  cairo_scale(cr, 1.0, 0.22);
  cairo_arc(cr, 0, 0, w * 0.7, 0, 2 * M_PI);
  source(cr, uikit::hex("#1a0640"));
  cairo_fill(cr);
  for (int i = 0; i <= 60; ++i) {
    double t = i / 60.0, a2 = t * 4 * M_PI, r = w * 0.65 * t;
    if (i == 0) cairo_move_to(cr, r * std::cos(a2), r * std::sin(a2));
    else cairo_line_to(cr, r * std::cos(a2), r * std::sin(a2));
  }
  cairo_restore(cr);
  source(cr, uikit::hex("#e0b8ff"));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  for (int i = 0; i < 3; ++i) uikit::sparkle(cr, w * (-0.5 + 0.5 * i), -(top * (0.55 + 0.1 * (i % 2))), 5);
}

double turretRadius(const CannonLook& l) {
  if (l.style == "vortex") return l.width * 0.45;
  return std::max(l.length * 0.17, l.width * (0.55 + 0.3 * (l.barrels - 1)));
}

Display barrelDisplay(const CannonLook& l) {
  double spread = l.style == "vortex" ? l.width : l.width * (0.75 + 0.5 * (l.barrels - 1)) + 8;
  if (l.spikes) spread += l.width * 0.4;
  Sketch s(-spread - 4, -0.1 * l.length - 6, spread + 4, l.length + kTopMargin);
  cairo_t* cr = s.cr();
  if (l.style == "laser") {
    laserBarrel(cr, l);
  } else if (l.style == "vortex") {
    vortexBarrel(cr, l);
  } else {
    double gap = l.width * 1.02;
    // Side barrels first (behind), a little shorter than the centre one.
    for (int i = 0; i < l.barrels; ++i) {
      int k = l.barrels == 3 ? (i == 2 ? 1 : i * 2) : i;  // draw 0, 2, then 1 for three
      double offset = (k - (l.barrels - 1) / 2.0) * gap;
      bool centre = l.barrels == 3 ? k == 1 : true;
      barrel(cr, l, offset, centre ? l.length : l.length * 0.86, l.width);
    }
  }
  return s.display(l.name + "_barrel.png");
}

/// The hub: a domed turret ring with a gold band, rivets and optional fins
/// and crown; its bottom edge is the lowest point of the armature.
Display hubDisplay(const CannonLook& l) {
  double W = std::max(l.length * 0.86, l.width * l.barrels * 1.2 + 30);
  if (l.style == "vortex") W = std::max(W, l.width * 1.7);
  double bottom = hubBottom(l), top = l.length * 0.15;
  double finW = l.fins ? W * 0.28 : 0;
  double crownH = l.crown ? 20 : 0;
  Sketch s(-W / 2 - finW - 4, bottom, W / 2 + finW + 4,
           top + turretRadius(l) * (l.crown ? 0.7 : 1.0) + crownH + 6);
  cairo_t* cr = s.cr();
  Tone trim{l.trim, l.tone.outline};
  double yb = bottom + 3;  // shape bottom, inside the box
  if (l.power > 0) {
    // Energy welling up round the turret: wider and stronger tier by tier,
    // and kept inside the hub's own height so the muzzle rule still holds.
    cairo_save(cr);
    cairo_translate(cr, 0, -top);
    double rx = W / 2 + finW * (0.6 + 0.4 * l.power);
    cairo_scale(cr, 1.0, std::min(1.0, (top - bottom) / rx));
    uikit::glow(cr, 0, 0, rx, uikit::shade(l.tone.base, 0.55), 0.35 + 0.55 * l.power);
    cairo_restore(cr);
  }
  if (l.fins) {
    for (int side = -1; side <= 1; side += 2) {
      double x = side * W * 0.38;
      cairo_move_to(cr, x, -(yb + 6));
      cairo_curve_to(cr, x + side * finW * 1.2, -(yb + 2), x + side * finW * 1.3, -(top + 8),
                     x + side * finW * 0.9, -(top + 14));
      cairo_curve_to(cr, x + side * finW * 0.7, -(top * 0.5), x + side * finW * 0.2, -(top * 0.4), x,
                     -(top * 0.35));
      cairo_close_path(cr);
      uikit::glossFill(cr, Tone{uikit::shade(l.tone.base, -0.1), l.tone.outline}, -(top + 14),
                       -yb, 2.5);
      cairo_move_to(cr, x + side * finW * 0.2, -(yb + 8));
      cairo_curve_to(cr, x + side * finW * 0.8, -(yb + 10), x + side * finW * 0.9, -(top * 0.6),
                     x + side * finW * 0.85, -(top + 6));
      source(cr, uikit::shade(l.tone.base, 0.5), 0.8);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
  }
  // Dome.
  uikit::roundedRect(cr, -W / 2, -top, W, top - yb, std::min(W / 2, (top - yb)) * 0.9);
  uikit::glossFill(cr, l.tone, -top, -yb, 3);
  // Gold band along the dome's lower part with rivets.
  double bandY = yb + (top - yb) * 0.28;
  uikit::roundedRect(cr, -W / 2 + 2, -(bandY + 7), W - 4, 14, 6);
  uikit::glossFill(cr, trim, -(bandY + 7), -(bandY - 7), 2);
  for (int i = 0; i < 5; ++i) {
    double x = -W * 0.36 + i * W * 0.18;
    uikit::disc(cr, x, -bandY, 2.6, Tone{uikit::shade(l.trim, 0.5), l.tone.outline}, 1);
  }
  // Light on the dome's top.
  cairo_save(cr);
  cairo_translate(cr, -W * 0.12, -(top - (top - yb) * 0.22));
  cairo_scale(cr, W * 0.3, (top - yb) * 0.12);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_fill(cr);
  // The turret ball the barrels come out of, with the core gem at its centre.
  double ball = turretRadius(l);
  if (l.power > 0) {
    // A halo of energy round the turret ball, the plainest sign of the tier.
    uikit::glow(cr, 0, -top, ball * (1.35 + 0.45 * l.power), uikit::shade(l.tone.base, 0.7),
                0.45 + 0.5 * l.power);
  }
  uikit::disc(cr, 0, -top, ball, l.tone, 3);
  cairo_arc(cr, 0, -top, ball * 0.72, M_PI * 1.05, M_PI * 1.95);
  source(cr, l.trim);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  if (l.power >= 0.8)
    for (int side = -1; side <= 1; side += 2)
      uikit::sparkle(cr, side * (ball + W * 0.12), -(top - (top - yb) * 0.35), 4 + 3 * l.power);
  if (l.crown) {
    top += ball * 0.7;
    cairo_move_to(cr, -18, -(top - 2));
    cairo_line_to(cr, -18, -(top + 12));
    cairo_line_to(cr, -9, -(top + 5));
    cairo_line_to(cr, 0, -(top + 18));
    cairo_line_to(cr, 9, -(top + 5));
    cairo_line_to(cr, 18, -(top + 12));
    cairo_line_to(cr, 18, -(top - 2));
    cairo_close_path(cr);
    uikit::glossFill(cr, uikit::tone("#ffe14a", "#6b3a00"), -(top + 18), -top, 2);
    uikit::disc(cr, 0, -(top + 4), 3, uikit::tone("#ff4455", "#5a0612"), 1);
  }
  return s.display(l.name + "_base.png");
}

Display coreDisplay(const CannonLook& l) {
  double r = std::max(7.0, l.length * 0.085);
  Sketch s(-r - 8, -r - 8, r + 8, r + 8);
  cairo_t* cr = s.cr();
  Rgb gem = l.style == "barrel" ? uikit::shade(l.tone.base, 0.25) : l.tone.base;
  uikit::glow(s.cr(), 0, 0, r + 7, uikit::shade(gem, 0.5), 0.6 + 0.35 * l.power);
  uikit::disc(cr, 0, 0, r, Tone{gem, l.tone.outline}, 2);
  uikit::sparkle(cr, -r * 0.3, -r * 0.35, r * 0.45);
  return s.display(l.name + "_core.png");
}

/// Glow that lights the muzzle for a moment when the cannon fires.
Display flashDisplay(const CannonLook& l) {
  // Bigger cannons flash wider, tinted with their own colour, with a star
  // of rays that grows with the tier.
  double spread = l.style == "barrel" ? l.width * (0.75 + 0.5 * (l.barrels - 1)) : l.width;
  double r = spread * (l.style == "vortex" ? 1.2 : 0.9) * (1 + 0.5 * l.power) + 6;
  Sketch s(-r, -r, r, r);
  cairo_t* cr = s.cr();
  Rgb c = l.style == "barrel" ? uikit::mix(uikit::hex("#fff2a0"), uikit::shade(l.tone.base, 0.4), 0.5 * l.power)
                              : uikit::shade(l.tone.base, 0.5);
  uikit::glow(cr, 0, 0, r, c, 0.95);
  const int rays = 4 + static_cast<int>(std::lround(4 * l.power));
  for (int i = 0; i < rays && l.power > 0; ++i) {
    double a = i * 2 * M_PI / rays + M_PI / rays, len = r * (0.7 + 0.3 * (i % 2)), w = r * 0.12;
    cairo_move_to(cr, std::cos(a + M_PI / 2) * w, std::sin(a + M_PI / 2) * w);
    cairo_line_to(cr, std::cos(a) * len, std::sin(a) * len);
    cairo_line_to(cr, std::cos(a - M_PI / 2) * w, std::sin(a - M_PI / 2) * w);
    cairo_close_path(cr);
    source(cr, Rgb{1, 1, 0.92}, 0.55 + 0.35 * l.power);
    cairo_fill(cr);
  }
  uikit::glow(cr, 0, 0, r * 0.45, Rgb{1, 1, 1}, 1.0);
  return s.display(l.name + "_flash.png");
}

Key scaled(int frame, double sx, double sy) {
  Key k = at(frame);
  k.scaleX = sx;
  k.scaleY = sy;
  return k;
}

}  // namespace

double cannonShootHeight(const CannonLook& look) { return 0.8 * boxHeight(look); }

Armature buildCannon(const CannonLook& l) {
  Armature a;
  a.name = l.name;
  a.frameRate = 24;
  Bone core = shownBone("core", 3, coreDisplay(l));
  core.parent = "base";
  core.y = l.length * 0.15;
  Bone flash = shownBone("flash", 4, flashDisplay(l));
  flash.parent = "barrel";
  flash.y = l.length - 4;
  flash.display = -1;  // hidden at rest, so it does not widen the box
  a.bones = {shownBone("barrel", 1, barrelDisplay(l)), shownBone("base", 2, hubDisplay(l)), core,
             flash};

  // Fire: the barrel kicks back and springs out again, the hub squashes, the
  // muzzle glows and fades, the core flares.
  Movement fire;
  fire.name = l.name + "_fire";
  fire.duration = 8;
  fire.durationTo = 0;
  Key kick = scaled(1, 1.06, 0.86);
  kick.y = -l.length * 0.1;
  kick.easing = 2;
  Key over = scaled(5, 0.98, 1.04);
  over.easing = 3;
  fire.tracks.push_back({"barrel", {at(0), kick, over, at(8)}});
  fire.tracks.push_back({"base", {at(0), scaled(1, 1.05, 0.94), at(6)}});
  Key f0 = scaled(0, 0.5, 0.5);
  f0.display = 0;
  Key f1 = scaled(2, 1.3, 1.3);
  f1.display = 0;
  Key f2 = scaled(7, 1.6, 1.6);
  f2.display = 0;
  f2.opacity = 0;
  Key f3 = at(8);
  f3.display = -1;
  fire.tracks.push_back({"flash", {f0, f1, f2, f3}});
  Key c1 = scaled(2, 1.4, 1.4);
  fire.tracks.push_back({"core", {at(0), c1, at(8)}});

  // Standby: the core gem breathes and the barrel bobs a little.
  Movement standby;
  standby.name = l.name + "_standby";
  standby.duration = 48;
  standby.loop = true;
  standby.durationTo = 4;
  standby.easing = 3;
  Key glowUp = scaled(24, 1.18, 1.18);
  glowUp.opacity = 190;
  standby.tracks.push_back({"core", {at(0), glowUp, at(48)}});
  Key bob = at(24);
  bob.y = 1.5;
  standby.tracks.push_back({"barrel", {at(0), bob, at(48)}});
  Key hidden = at(0);
  hidden.display = -1;
  standby.tracks.push_back({"flash", {hidden}});
  a.movements = {fire, standby};
  return a;
}

}  // namespace armgen

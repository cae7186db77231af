// Plots with cairo: axes, a few labels and the data, on a white card.
#include "tools/balance/BalancePlots.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/canvas/Canvas.h"

namespace balance {

namespace {

// Pixel size of both pictures and the margins around the plot area. The left margin holds the
// value labels, the top one the title, and the bottom one the labels under the axis and, in
// plotReturns, the legend. Those texts sit at fixed offsets, so a smaller margin can push them off
// the picture.
constexpr int kWidth = 900, kHeight = 480;
constexpr double kLeft = 70, kRight = 20, kTop = 40, kBottom = 60;

/// The plot area and the value range it shows.
struct Frame {
  double x0 = kLeft, y0 = kTop, w = kWidth - kLeft - kRight, h = kHeight - kTop - kBottom;
  double ymin = 0.0, ymax = 1.0;
  // Values grow upwards while cairo's y grows downwards, hence the subtraction from the bottom
  // edge. With ymax at 1.4 the value 1.0 lands at 420 - 380 / 1.4, about 148.6. ymax must differ
  // from ymin, or this divides by zero.
  double y(double v) const { return y0 + h - (v - ymin) / (ymax - ymin) * h; }
};

void text(cairo_t* cr, double x, double y, const std::string& s, double size, double alignX = 0.0) {
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  cairo_move_to(cr, x - e.width * alignX, y);
  cairo_show_text(cr, s.c_str());
}

// Has to run before any data is drawn, since the paint turns the whole canvas white. It also
// selects the font face that the later text calls on this context rely on.
void axes(cairo_t* cr, const Frame& f, const std::string& title, double step, const char* format) {
  toolcanvas::setColor(cr, toolcanvas::parseColor("#ffffff"));
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  toolcanvas::setColor(cr, toolcanvas::parseColor("#222222"));
  text(cr, kWidth / 2.0, 24, title, 16, 0.5);
  cairo_set_line_width(cr, 1.0);
  // The tolerance keeps the top grid line when the repeated additions overshoot ymax by a rounding
  // error. If ymax is no multiple of the step, the lines stop below it: 2.2 with a step of 0.5
  // ends at 2.0.
  for (double v = f.ymin; v <= f.ymax + 1e-9; v += step) {
    toolcanvas::setColor(cr, toolcanvas::parseColor("#dddddd"));
    cairo_move_to(cr, f.x0, f.y(v));
    cairo_line_to(cr, f.x0 + f.w, f.y(v));
    cairo_stroke(cr);
    char label[32];
    std::snprintf(label, sizeof label, format, v);
    toolcanvas::setColor(cr, toolcanvas::parseColor("#444444"));
    text(cr, f.x0 - 8, f.y(v) + 4, label, 11, 1.0);
  }
  toolcanvas::setColor(cr, toolcanvas::parseColor("#222222"));
  cairo_rectangle(cr, f.x0, f.y0, f.w, f.h);
  cairo_stroke(cr);
}

bool save(const toolcanvas::Canvas& canvas, const std::string& path) {
  // Cairo may hold drawing back; the flush completes it before the pixels are read for the file.
  cairo_surface_flush(canvas.surface());
  return sheetpack::savePng(canvas.image(), path);
}

const char* const kBarColors[] = {"#3b7dd8", "#e08a2c", "#4aa35a", "#b0479e", "#888888"};

}  // namespace

bool plotReturns(const Summary& s, double promisedLow, double promisedHigh, const std::string& path) {
  // Without figures no file is written. This also keeps the divisions by the number of cannons and
  // multipliers below from dividing by zero.
  if (s.base.empty()) return false;
  toolcanvas::Canvas canvas(kWidth, kHeight);
  cairo_t* cr = canvas.cr();
  Frame f;
  // Starting at 1.2 keeps the cost line at 1.0 inside the plot even when all returns are low.
  double top = std::max(1.2, promisedHigh);
  for (const Figure& g : s.base) top = std::max(top, g.p95);
  // Rounds up to a multiple of 0.2 with at least 0.1 of headroom: 1.2 gives ceil(6.5) / 5 = 1.4,
  // and 1.35 gives ceil(7.25) / 5 = 1.6.
  f.ymax = std::ceil(top * 5.0 + 0.5) / 5.0;
  const double step = f.ymax > 4.0 ? 1.0 : f.ymax > 2.0 ? 0.5 : 0.2;
  axes(cr, f, "Coins back per coin bet, by cannon (bars: all runs; whiskers: 5-95 % of runs)", step, "%.1f");

  // The promised band and the cost line.
  toolcanvas::setColor(cr, toolcanvas::parseColor("#4aa35a"), 0.15);
  // The upper value has the smaller y, so the rectangle starts there and its height comes out
  // positive.
  cairo_rectangle(cr, f.x0, f.y(promisedHigh), f.w, f.y(promisedLow) - f.y(promisedHigh));
  cairo_fill(cr);
  toolcanvas::setColor(cr, toolcanvas::parseColor("#c0392b"));
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, f.x0, f.y(1.0));
  cairo_line_to(cr, f.x0 + f.w, f.y(1.0));
  cairo_stroke(cr);
  text(cr, f.x0 + f.w - 4, f.y(1.0) - 4, "cost", 11, 1.0);
  toolcanvas::setColor(cr, toolcanvas::parseColor("#2d7a3a"));
  text(cr, f.x0 + 6, f.y(promisedLow) + 13, "the model's aim", 11);

  std::vector<int> cannons, pers;
  for (const Figure& g : s.base) {
    // Searching a vector instead of filling a set keeps the order of first appearance, which
    // decides the order of the bars and the colour of each multiplier.
    if (std::find(cannons.begin(), cannons.end(), g.cannon) == cannons.end()) cannons.push_back(g.cannon);
    if (std::find(pers.begin(), pers.end(), g.per) == pers.end()) pers.push_back(g.per);
  }
  // Each cannon gets an equal share of the width, and its bars fill the middle 70 % of it. Three
  // cannons get 270 pixels each: 40.5 of margin on either side and 189 for bars, so 63 per bar
  // with three multipliers.
  const double group = f.w / static_cast<double>(cannons.size());
  const double bar = group * 0.7 / static_cast<double>(pers.size());
  for (size_t ci = 0; ci < cannons.size(); ++ci) {
    const double gx = f.x0 + group * static_cast<double>(ci) + group * 0.15;
    toolcanvas::setColor(cr, toolcanvas::parseColor("#222222"));
    text(cr, gx + group * 0.35, f.y0 + f.h + 18, "cannon " + std::to_string(cannons[ci]), 12, 0.5);
    for (size_t pi = 0; pi < pers.size(); ++pi) {
      const Figure* g = nullptr;
      for (const Figure& c : s.base)
        if (c.cannon == cannons[ci] && c.per == pers[pi]) g = &c;
      // A bet without a figure leaves its slot empty, so the other bars keep their place and
      // colour.
      if (!g) continue;
      const double x = gx + bar * static_cast<double>(pi);
      toolcanvas::setColor(cr, toolcanvas::parseColor(kBarColors[pi % 5]), 0.85);
      cairo_rectangle(cr, x + 2, f.y(g->ret), bar - 4, f.y(0.0) - f.y(g->ret));
      cairo_fill(cr);
      toolcanvas::setColor(cr, toolcanvas::parseColor("#111111"));
      cairo_set_line_width(cr, 1.5);
      const double mid = x + bar / 2.0;
      cairo_move_to(cr, mid, f.y(g->p5));
      cairo_line_to(cr, mid, f.y(g->p95));
      cairo_move_to(cr, mid - 4, f.y(g->p5));
      cairo_line_to(cr, mid + 4, f.y(g->p5));
      cairo_move_to(cr, mid - 4, f.y(g->p95));
      cairo_line_to(cr, mid + 4, f.y(g->p95));
      cairo_stroke(cr);
    }
  }
  // Legend: one swatch per multiplier.
  for (size_t pi = 0; pi < pers.size(); ++pi) {
    const double x = f.x0 + 10 + 90.0 * static_cast<double>(pi);
    const double y = kHeight - 18;
    toolcanvas::setColor(cr, toolcanvas::parseColor(kBarColors[pi % 5]), 0.85);
    cairo_rectangle(cr, x, y - 10, 14, 12);
    cairo_fill(cr);
    toolcanvas::setColor(cr, toolcanvas::parseColor("#222222"));
    text(cr, x + 20, y, "x" + std::to_string(pers[pi]), 12);
  }
  return save(canvas, path);
}

bool plotLevels(const Summary& s, const std::string& path) {
  if (s.levelMinutes.empty()) return false;
  toolcanvas::Canvas canvas(kWidth, kHeight);
  cairo_t* cr = canvas.cr();
  Frame f;
  // The promised curve: the sum of the minutes of the levels before.
  std::map<int, double> promisedAt;
  double sum = 0.0;
  promisedAt[1] = 0.0;
  // A level's promised minutes are spent in that level, so they count towards reaching the next.
  // Minutes of 2, 3 and 5 for levels 1 to 3 give 0, 2 and 5 as arrival times; the last level's own
  // 5 minutes lead to no listed level and are left out.
  const int lastPromised = s.promised.empty() ? 1 : s.promised.rbegin()->first;
  for (const auto& [lv, minutes] : s.promised) {
    sum += minutes;
    if (lv + 1 <= lastPromised) promisedAt[lv + 1] = sum;
  }
  double top = 10.0;
  for (const auto& [lv, m] : s.levelMinutes) top = std::max(top, m);
  for (const auto& [lv, m] : promisedAt) top = std::max(top, m);
  const double step = top > 100 ? 20.0 : 10.0;
  f.ymax = std::ceil(top / step) * step;
  axes(cr, f, "Minutes of play to reach each level (solid: measured; dashed: promised)", step, "%.0f");
  int maxLevel = 1;
  for (const auto& [lv, m] : promisedAt) maxLevel = std::max(maxLevel, lv);
  for (const auto& [lv, m] : s.levelMinutes) maxLevel = std::max(maxLevel, lv);
  // Level 1 sits on the left edge and maxLevel on the right. The lower bound of 1 avoids dividing
  // by zero when only level 1 is known.
  auto x = [&](int lv) { return f.x0 + f.w * static_cast<double>(lv - 1) / std::max(1, maxLevel - 1); };
  toolcanvas::setColor(cr, toolcanvas::parseColor("#222222"));
  for (int lv = 1; lv <= maxLevel; lv += (maxLevel > 30 ? 5 : 2)) text(cr, x(lv), f.y0 + f.h + 18, std::to_string(lv), 11, 0.5);
  text(cr, f.x0 + f.w / 2.0, f.y0 + f.h + 40, "level", 12, 0.5);

  auto curve = [&](const std::map<int, double>& points, const char* color, bool dashed) {
    toolcanvas::setColor(cr, toolcanvas::parseColor(color));
    cairo_set_line_width(cr, 2.5);
    const double dash[] = {8.0, 5.0};
    cairo_set_dash(cr, dash, dashed ? 2 : 0, 0.0);
    bool first = true;
    for (const auto& [lv, m] : points) {
      if (first) cairo_move_to(cr, x(lv), f.y(m));
      else cairo_line_to(cr, x(lv), f.y(m));
      first = false;
    }
    cairo_stroke(cr);
    // A dash count of zero makes the line solid again, so the pattern does not leak into later
    // strokes.
    cairo_set_dash(cr, dash, 0, 0.0);
    for (const auto& [lv, m] : points) {
      cairo_arc(cr, x(lv), f.y(m), 3.0, 0.0, 6.2832);
      cairo_fill(cr);
    }
  };
  // promisedAt holds level 1 even without any promise, so a single entry means there is no curve
  // to draw.
  if (promisedAt.size() > 1) curve(promisedAt, "#888888", true);
  curve(s.levelMinutes, "#3b7dd8", false);
  return save(canvas, path);
}

}  // namespace balance

// Caustic light pictures. The lines are the borders between the cells of a
// jittered grid of points (where the nearest and the second nearest point
// are equally far), bent by a gentle warp. Each border gets its own width
// and brightness, a slow wave along the lines breaks them into brighter and
// fainter runs, and a broad pattern of patches makes some parts of the sea
// brighter than others, so the net never reads as a regular pane of glass.
// Everything that varies across the picture has whole periods over its
// width: the picture repeats seamlessly from side to side.
#include "tools/artgen/Caustics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace artgen {

namespace {

constexpr double kTau = 2 * M_PI;
constexpr double kScreenTop = 540.0;

struct LayerShape {
  int width, height;   ///< pixels
  double scale;        ///< design points per pixel
  int columns, rows;   ///< cells of the point grid across the width and down the height
  double lineWidth;    ///< half width of an average line, in pixels
  double glow;         ///< share of a line's light in its soft wide glow
};

LayerShape shapeOf(CausticLayer layer) {
  if (layer == CausticLayer::Fine) return {512, 560, 1.0, 8, 9, 1.5, 0.35};
  return {256, 280, 2.0, 5, 5, 2.2, 0.55};
}

/// A well-mixed hash of two integers, 0..1.
double hash01(unsigned a, unsigned b, unsigned seed) {
  unsigned h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ seed * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return (h & 0xFFFFFFu) / 16777216.0;
}

}  // namespace

int causticWidth(CausticLayer layer) { return shapeOf(layer).width; }
int causticHeight(CausticLayer layer) { return shapeOf(layer).height; }

double causticDepth(double y) {
  const double u = std::clamp((y - kCausticFloorY) / (kScreenTop - 60.0 - kCausticFloorY), 0.0, 1.0);
  // Smooth at both ends: no edge where the light begins over the sand.
  const double s = u * u * (3 - 2 * u);
  return s;
}

sheetpack::Image causticPicture(CausticLayer layer, double strength, const Rgb& tint, unsigned seed,
                                bool fadeWithDepth) {
  const LayerShape L = shapeOf(layer);
  const double cw = static_cast<double>(L.width) / L.columns, ch = static_cast<double>(L.height) / L.rows;
  // The points: one per cell, anywhere in it, plus a row above and below.
  const int gridRows = L.rows + 2;
  std::vector<double> px(static_cast<size_t>(L.columns) * gridRows), py(px.size());
  for (int j = 0; j < gridRows; ++j)
    for (int i = 0; i < L.columns; ++i) {
      const size_t k = static_cast<size_t>(j) * L.columns + i;
      px[k] = (i + 0.08 + 0.84 * hash01(i, j, seed)) * cw;
      py[k] = (j - 1 + 0.08 + 0.84 * hash01(i, j, seed + 17)) * ch;
    }
  const double W = L.width;
  const double phaseA = kTau * hash01(1, 2, seed), phaseB = kTau * hash01(3, 4, seed);
  sheetpack::Image img(L.width, L.height);
  for (int y = 0; y < L.height; ++y) {
    // Design height of this row with the layer at rest.
    const double designY = kScreenTop + 20.0 - kCausticMargin - y * L.scale;
    const double depth = fadeWithDepth ? causticDepth(designY) : 1.0;
    if (depth <= 0) continue;
    for (int x = 0; x < L.width; ++x) {
      // The warp bends the borders into the wobbly lines of light.
      const double wx = x + ch * 0.11 * std::sin(kTau * y / (ch * 2.3) + phaseA) +
                        cw * 0.07 * std::sin(kTau * 3.0 * x / W + phaseB);
      const double wy = y + ch * 0.1 * std::sin(kTau * 2.0 * x / W + phaseB) +
                        ch * 0.05 * std::sin(kTau * y / (ch * 1.7) + phaseA);
      const int ci = static_cast<int>(std::floor(wx / cw)), cj = static_cast<int>(std::floor(wy / ch)) + 1;
      double d1 = 1e18, d2 = 1e18;
      int k1 = 0, k2 = 0;
      for (int dj = -2; dj <= 2; ++dj) {
        const int j = cj + dj;
        if (j < 0 || j >= gridRows) continue;
        for (int di = -2; di <= 2; ++di) {
          // Points beyond a side edge are those of the other side, one
          // picture width away: the net wraps.
          const int i = ci + di, wi = ((i % L.columns) + L.columns) % L.columns;
          const double ox = static_cast<double>(i - wi) / L.columns * W;
          const size_t k = static_cast<size_t>(j) * L.columns + wi;
          const double dx = px[k] + ox - wx, dy = py[k] - wy, d = dx * dx + dy * dy;
          if (d < d1) {
            d2 = d1;
            k2 = k1;
            d1 = d;
            k1 = static_cast<int>(k);
          } else if (d < d2) {
            d2 = d;
            k2 = static_cast<int>(k);
          }
        }
      }
      const double edge = std::sqrt(d2) - std::sqrt(d1);
      // Each border between two cells has its own width and brightness.
      const unsigned lo = static_cast<unsigned>(std::min(k1, k2)), hi = static_cast<unsigned>(std::max(k1, k2));
      const double width = L.lineWidth * (0.45 + 1.1 * hash01(lo, hi, seed + 5));
      const double bright = 0.3 + 0.7 * hash01(lo, hi, seed + 9);
      const double core = std::exp(-(edge * edge) / (width * width));
      const double glow = std::exp(-edge / (width * 3.5));
      double a = bright * ((1 - L.glow) * core + L.glow * glow * 0.6);
      // Runs of light along the lines, and brighter and fainter patches.
      const double run = 0.55 + 0.45 * std::sin(kTau * (4.0 * x / W + y / (ch * 1.3)) + phaseA) *
                                    std::sin(kTau * (3.0 * x / W - y / (ch * 2.1)) + phaseB);
      const double patch = 0.6 + 0.4 * std::sin(kTau * (1.0 * x / W + y / (ch * 3.7)) + phaseB) *
                                     std::cos(kTau * (2.0 * x / W - y / (ch * 5.3)));
      a = std::clamp(a * run * patch * depth * strength, 0.0, 1.0);
      auto channel = [&](double v) { return static_cast<uint32_t>(std::lround(255 * v * a)); };
      img.at(x, y) = (channel(1.0) << 24) | (channel(tint.r) << 16) | (channel(tint.g) << 8) | channel(tint.b);
    }
  }
  return img;
}

}  // namespace artgen

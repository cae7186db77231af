// Geometry, chance, money-text, time-stamp and number helpers.
//
// Index: [SECTION] Points and angles, [SECTION] Nodes and quads,
//        [SECTION] Numbers and texts
#include "gex/Geometry.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/scene/Node.h"
#include "gex/OBB.h"

namespace gex {

// [SECTION] Points and angles

float range(const engine::Vec2& a, const engine::Vec2& b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

float angle(const engine::Vec2& a, const engine::Vec2& b) {
  return std::atan2(b.x - a.x, b.y - a.y) * 180.f / kPi;
}

float quickAngle(const engine::Vec2& a, const engine::Vec2& b) {
  // atan2(dx, dy) folded into [0, 1] and a polynomial for atan there (error
  // below 1e-5 radians), then unfolded into the octant it came from.
  const float x = b.y - a.y, y = b.x - a.x;
  const float ax = std::fabs(x), ay = std::fabs(y);
  const float big = std::max(ax, ay);
  if (big == 0.f) return 0.f;
  const float t = std::min(ax, ay) / big, s = t * t;
  float r = t * (0.99997726f + s * (-0.33262347f + s * (0.19354346f + s * (-0.11643287f + s * (0.05265332f +
                                                                                             s * -0.01172120f)))));
  if (ay > ax) r = kPi / 2.f - r;
  if (x < 0.f) r = kPi - r;
  if (y < 0.f) r = -r;
  return r * 180.f / kPi;
}

engine::Vec2 rotatePoint(const engine::Vec2& p, const engine::Vec2& c, float deg) {
  const float t = (360.f - deg) * kPi / 180.f;
  const float dx = p.x - c.x, dy = p.y - c.y;
  const float cs = std::cos(t), sn = std::sin(t);
  return engine::Vec2(dx * cs - dy * sn + c.x, dx * sn + dy * cs + c.y);
}

engine::Vec2 rayInRect(const engine::Vec2& p, float deg, const engine::Rect& rect) {
  const float left = rect.getMinX(), right = rect.getMaxX();
  const float bottom = rect.getMinY(), top = rect.getMaxY();
  const float a = deg - 360.f * std::trunc(deg / 360.f);
  if (a == 0.f) return engine::Vec2(p.x, top);
  if (a == 180.f || a == -180.f) return engine::Vec2(p.x, bottom);
  if (a == -90.f || a == 270.f) return engine::Vec2(left, p.y);
  if (a == 90.f || a == -270.f) return engine::Vec2(right, p.y);
  const bool downward = (a > -270.f && a < -90.f) || (a > 90.f && a < 270.f);
  float x, y;
  if (downward) {
    const float t = std::tan((180.f - a) * kPi / 180.f);
    x = (p.y - bottom) * t + p.x;
    y = bottom;
    if (x >= p.x && x >= right) {
      x = right;
      y = p.y - std::fabs((right - p.x) / t);
    } else if (x < p.x && x <= left) {
      x = left;
      y = p.y - std::fabs((p.x - left) / t);
    }
  } else {
    const float t = std::tan(a * kPi / 180.f);
    x = (top - p.y) * t + p.x;
    y = top;
    if (x >= p.x && x >= right) {
      x = right;
      y = std::fabs((right - p.x) / t) + p.y;
    } else if (x < p.x && x <= left) {
      x = left;
      y = std::fabs((p.x - left) / t) + p.y;
    }
  }
  return engine::Vec2(x, y);
}

engine::Vec2 rangePoint(const engine::Vec2& a, const engine::Vec2& b, float v) {
  const engine::Vec2 m((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
  if (a.y == b.y) {
    // Vertical bisector: the formula's limit, straight down by v (the
    // perpendicular offset of a horizontal leg).
    return a.x == b.x ? m : engine::Vec2(m.x, m.y - v);
  }
  const float k = -(a.x - b.x) / (a.y - b.y);
  if (k + 1.f == 0.f) {
    // Bisector of slope -1: the offset v along it, x decreasing as for k > -1.
    const float d = v / std::sqrt(2.f);
    return engine::Vec2(m.x - d, m.y + d);
  }
  // y = m.y - k (m.x - x) with m.x - x = v / (k + 1), written so that a
  // nearly horizontal a-b (k huge) still gives its offset of about v in y
  // instead of losing it when x rounds back to m.x.
  const float dx = v / (k + 1.f);
  return engine::Vec2(m.x - dx, m.y - v * (k / (k + 1.f)));
}

engine::Vec2 trapPoint(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c) {
  const double A = 2.0 * (static_cast<double>(a.x) - b.x);
  const double B = 2.0 * (static_cast<double>(a.y) - b.y);
  const double g = -(static_cast<double>(a.x) * a.x - static_cast<double>(b.x) * b.x +
                     static_cast<double>(a.y) * a.y - static_cast<double>(b.y) * b.y);
  const double D = A * A + B * B;
  if (D == 0.0) return c;  // a == b: no bisector to mirror across
  const double x = ((B * B - A * A) * c.x - 2.0 * A * B * c.y - 2.0 * A * g) / D;
  const double y = ((A * A - B * B) * c.y - 2.0 * A * B * c.x - 2.0 * B * g) / D;
  return engine::Vec2(static_cast<float>(x), static_cast<float>(y));
}

// [SECTION] Nodes and quads

engine::Vec2 midNodeP(const engine::Node* node) { return anNodeP(node, engine::Vec2(0.5f, 0.5f)); }

engine::Vec2 anNodeP(const engine::Node* node, const engine::Vec2& f) {
  if (!node) return engine::Vec2();
  const engine::Vec2& pos = node->getPosition();
  const engine::Vec2& anchor = node->getAnchorPointInPoints();
  const engine::Size& size = node->getContentSize();
  return engine::Vec2(pos.x - anchor.x + size.width * f.x, pos.y - anchor.y + size.height * f.y);
}

engine::Vec2 convertPosTo(const engine::Node* node, const engine::Node* target) {
  if (!node) return engine::Vec2();
  engine::Vec2 world = node->getPosition();
  if (const engine::Node* parent = node->getParent()) world = parent->convertToWorldSpace(world);
  return target ? target->convertToNodeSpace(world) : world;
}

Quad areaNode(const engine::Node* node) {
  if (!node) return Quad(4);
  const engine::Vec2& p = node->getPosition();
  const float r = node->getRotation();
  const engine::Vec2& anchor = node->getAnchorPoint();
  const float w = node->getContentSize().width * node->getScaleX();
  const float h = node->getContentSize().height * node->getScaleY();
  const engine::Vec2 o(p.x - anchor.x * w, p.y - anchor.y * h);
  return Quad{rotatePoint(o, p, r), rotatePoint(engine::Vec2(o.x + w, o.y), p, r),
              rotatePoint(engine::Vec2(o.x + w, o.y + h), p, r),
              rotatePoint(engine::Vec2(o.x, o.y + h), p, r)};
}

namespace {
/// Whether the corners of `a` all lie strictly beyond one side of those of `b`
/// along x or y. Two boxes so apart cannot overlap, so most pairs of a frame's
/// tests end here before the separating-axis test turns and projects edges.
bool apartOnAnAxis(const Quad& a, const Quad& b) {
  float aMinX = a[0].x, aMaxX = a[0].x, aMinY = a[0].y, aMaxY = a[0].y;
  float bMinX = b[0].x, bMaxX = b[0].x, bMinY = b[0].y, bMaxY = b[0].y;
  for (size_t i = 1; i < 4; ++i) {
    aMinX = std::min(aMinX, a[i].x), aMaxX = std::max(aMaxX, a[i].x);
    aMinY = std::min(aMinY, a[i].y), aMaxY = std::max(aMaxY, a[i].y);
    bMinX = std::min(bMinX, b[i].x), bMaxX = std::max(bMaxX, b[i].x);
    bMinY = std::min(bMinY, b[i].y), bMaxY = std::max(bMaxY, b[i].y);
  }
  return aMaxX < bMinX || bMaxX < aMinX || aMaxY < bMinY || bMaxY < aMinY;
}
}  // namespace

bool isAreaCollid(const Quad& q1, const Quad& q2) {
  if (q1.size() < 4 || q2.size() < 4) return false;
  if (apartOnAnAxis(q1, q2)) return false;
  OBB first, second;
  for (int i = 0; i < 4; ++i) {
    first.setVertex(i, q1[static_cast<size_t>(i)].x, q1[static_cast<size_t>(i)].y);
    second.setVertex(i, q2[static_cast<size_t>(i)].x, q2[static_cast<size_t>(i)].y);
  }
  return first.isCollidWithOBB(second);
}

AreaBounds areaBounds(const Quad& q) {
  AreaBounds b;
  if (q.size() < 4) return b;
  b = {q[0].x, q[0].y, q[0].x, q[0].y, false};
  for (size_t i = 1; i < 4; ++i) {
    b.minX = std::min(b.minX, q[i].x), b.maxX = std::max(b.maxX, q[i].x);
    b.minY = std::min(b.minY, q[i].y), b.maxY = std::max(b.maxY, q[i].y);
  }
  return b;
}

bool isAreaNear(const Quad& q, const engine::Vec2& c, float r) { return isAreaNear(areaBounds(q), c, r); }

bool isAreaCollidNode(const engine::Node* node, const Quad& q) { return isAreaCollid(areaNode(node), q); }

bool isCollide(const engine::Node* first, const engine::Node* second) {
  return isAreaCollid(areaNode(first), areaNode(second));
}

// [SECTION] Numbers and texts

bool isRandTrue(int n, int m) {
  if (n == 0 || m <= 0) return false;
  const int r = engine::Random::shared().nextRand() % m;
  // r < n - 1, written so that the lowest n cannot overflow (r + 1 <= m).
  return r + 1 < n;
}

std::string getMoneyMess(const std::string& mess, int cents) {
  char number[32];
  if (cents % 100 == 0) {
    std::snprintf(number, sizeof number, "%d", cents / 100);
  } else if (cents % 10 == 0) {
    std::snprintf(number, sizeof number, "%.1f", cents / 100.0);
  } else {
    std::snprintf(number, sizeof number, "%.2f", cents / 100.0);
  }
  // The message comes from the data tables, so it is never used as a format
  // string: each "%d" takes the amount, "%%" a percent sign.
  std::string out;
  for (size_t i = 0; i < mess.size(); ++i) {
    if (mess[i] == '%' && i + 1 < mess.size() && mess[i + 1] == 'd') {
      out += number;
      ++i;
    } else if (mess[i] == '%' && i + 1 < mess.size() && mess[i + 1] == '%') {
      out += '%';
      ++i;
    } else {
      out += mess[i];
    }
  }
  return out;
}

int32_t getTimeStamp() { return static_cast<int32_t>(engine::Clock::current().nowMillis32()); }

std::string int2str(int value) { return std::to_string(value); }

int str2int(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) break;  // saturate below
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace gex

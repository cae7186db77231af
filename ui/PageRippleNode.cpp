// The water ripple: height buffers, bell-shaped ripple tables, the damped
// wave step and the texture coordinates bent by the slope of the water.
//
// Index
//   [SECTION] Creation
//   [SECTION] Ripples
//   [SECTION] Simulation
//   [SECTION] Drawing
#include "ui/PageRippleNode.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace {

// The texture coordinate arrays go to GL as tightly packed float pairs.
static_assert(sizeof(engine::Vec2) == 2 * sizeof(float), "Vec2 must be two packed floats");

/// Heights are turned into texture offsets at this many height units per
/// whole texture width, and an offset never goes past half the picture.
constexpr float kSlopeScale = 1.f / 512.f;
constexpr float kMaxOffset = 0.5f;
/// Each step keeps 31/32 of the wave, so the water settles by itself.
constexpr float kDamping = 1.f / 32.f;
/// Depth of a ripple table's centre (the table is -64 x (1 + cos)).
constexpr double kRippleDepth = 64.0;
constexpr double kPi = 3.14159265358979323846;

float clampOffset(float v) { return std::min(kMaxOffset, std::max(-kMaxOffset, v)); }

/// c / n as a float division of the two indices.
float fraction(int c, int n) { return static_cast<float>(c) / static_cast<float>(n); }

}  // namespace

// [SECTION] Creation

PageRippleNode::PageRippleNode() {
  const PageRippleNodeConfig defaults;
  _cols = defaults.cols;
  _rows = defaults.rows;
  _radius = defaults.radius;
  _interval = defaults.interval;
}

PageRippleNode::~PageRippleNode() = default;

PageRippleNode* PageRippleNode::create(const char* file) {
  return engine::makeAutoreleased(new PageRippleNode(), [file](PageRippleNode& node) {
    return node.initWithFile(file, PageRippleNodeConfig());
  });
}

PageRippleNode* PageRippleNode::create(engine::Texture2D* texture) {
  return engine::makeAutoreleased(new PageRippleNode(), [texture](PageRippleNode& node) {
    return node.initWithTexture(texture, PageRippleNodeConfig());
  });
}

bool PageRippleNode::initWithFile(const char* file, const PageRippleNodeConfig& config) {
  engine::Texture2D* texture = file ? engine::TextureCache::getInstance()->addImage(file) : nullptr;
  return initWithTexture(texture, config);
}

bool PageRippleNode::initWithTexture(engine::Texture2D* texture, const PageRippleNodeConfig& config) {
  // A grid needs at least one cell; a step needs a positive pace.
  if (!texture || config.cols < 1 || config.rows < 1 || !(config.interval > 0.f)) return false;
  _vertexCount = 0;
  _vertices.clear();
  _texCoords.clear();
  _rippleSource.clear();
  _rippleDest.clear();
  _coeffCache.clear();
  _elapsed = 0.f;
  _texture = texture;
  _cols = config.cols;
  _rows = config.rows;
  _radius = config.radius;
  _interval = config.interval;

  initRippleBuffer();
  initRippleCoeff();
  initRippleMesh();

  setContentSize(texture->getContentSize());
  setGLProgram(engine::GLProgramCache::getInstance()->getProgram(engine::kShaderPositionTexture));
  scheduleUpdate();
  return true;
}

void PageRippleNode::initRippleBuffer() {
  const size_t cells = static_cast<size_t>(_cols + 2) * static_cast<size_t>(_rows + 2);
  _rippleSource.assign(cells, 0.f);
  _rippleDest.assign(cells, 0.f);
}

void PageRippleNode::initRippleCoeff() {
  if (_radius >= 1) generateRippleCoeff(_radius);
}

engine::Vec2 PageRippleNode::restTexCoord(int column, int row) const {
  const float s = _texture ? _texture->getMaxS() : 1.f;
  const float t = _texture ? _texture->getMaxT() : 1.f;
  // Grid row 0 is the bottom of the picture; the texture's t runs downwards.
  return engine::Vec2(fraction(column, _cols) * s, t - fraction(row, _rows) * t);
}

void PageRippleNode::initRippleMesh() {
  _vertexCount = _rows * (_cols + 1) * 2;
  _vertices.assign(static_cast<size_t>(_vertexCount), engine::Vec2());
  _texCoords.assign(static_cast<size_t>(_vertexCount), engine::Vec2());
  const engine::Size size = _texture->getContentSize();
  for (int j = 0; j < _rows; ++j) {
    for (int c = 0; c <= _cols; ++c) {
      for (int p = 0; p < 2; ++p) {
        const auto k = static_cast<size_t>(vertexIndex(j, c, p));
        _vertices[k] = engine::Vec2(fraction(c, _cols) * size.width, fraction(j + p, _rows) * size.height);
        _texCoords[k] = restTexCoord(c, j + p);
      }
    }
  }
  // Each strip's triangles as a list, for the one-draw path: triangle k of a
  // strip is its vertices k, k + 1, k + 2 (every other one turned, as a strip
  // turns them). 16-bit indices reach the default mesh's 23,490 vertices.
  _stripTriangles.clear();
  if (_vertexCount > 65535) return;
  const int perStrip = _vertexCount / std::max(1, _rows);
  for (int j = 0; j < _rows; ++j) {
    const int first = j * perStrip;
    for (int k = 0; k + 2 < perStrip; ++k) {
      const auto a = static_cast<uint16_t>(first + k), b = static_cast<uint16_t>(first + k + 1);
      const auto c = static_cast<uint16_t>(first + k + 2);
      if (k % 2 == 0) {
        _stripTriangles.insert(_stripTriangles.end(), {a, b, c});
      } else {
        _stripTriangles.insert(_stripTriangles.end(), {b, a, c});
      }
    }
  }
}

// [SECTION] Ripples

const std::vector<float>& PageRippleNode::generateRippleCoeff(int r) {
  auto found = _coeffCache.find(r);
  if (found != _coeffCache.end()) return found->second;
  const int side = 2 * r + 1;
  std::vector<float> table(static_cast<size_t>(side) * static_cast<size_t>(side), 0.f);
  for (int a = 0; a < side; ++a) {
    for (int b = 0; b < side; ++b) {
      const int squared = (b - r) * (b - r) + (a - r) * (a - r);
      const auto d = static_cast<float>(std::sqrt(static_cast<double>(squared)));
      if (d <= static_cast<float>(r)) {
        // A raised cosine: -128 at the centre, 0 at the rim.
        const float ratio = d / static_cast<float>(r);
        table[static_cast<size_t>(a * side + b)] =
            static_cast<float>(-kRippleDepth * (1.0 + std::cos(kPi * static_cast<double>(ratio))));
      }
    }
  }
  return _coeffCache.emplace(r, std::move(table)).first->second;
}

void PageRippleNode::addRipple(const engine::Vec2& point, float strength) {
  if (!_texture) return;
  // The table's formula divides by the radius: a ripple smaller than one
  // cell (or a negative or broken strength) is no ripple at all. A radius
  // past the grid's larger side could not show more than that much water.
  const float wanted = strength * static_cast<float>(_radius);
  if (!(wanted >= 1.f)) return;
  const int r = static_cast<int>(std::min(wanted, static_cast<float>(std::max(_cols, _rows))));

  const engine::Size size = _texture->getContentSize();
  const float gx = point.x / size.width * static_cast<float>(_cols);
  const float gy = point.y / size.height * static_cast<float>(_rows);
  // A ripple whose square misses the grid (or a point that is no number)
  // stamps nothing; checking before truncating keeps far points in range.
  const auto reach = static_cast<float>(r + 1);
  if (!(gx > -reach && gx < static_cast<float>(_cols) + reach)) return;
  if (!(gy > -reach && gy < static_cast<float>(_rows) + reach)) return;
  const int cx = static_cast<int>(gx);
  const int cy = static_cast<int>(gy);

  const std::vector<float>& table = generateRippleCoeff(r);
  const int side = 2 * r + 1;
  const int stride = _cols + 2;
  for (int y = std::max(0, cy - r); y <= std::min(_rows - 1, cy + r); ++y) {
    for (int x = std::max(0, cx - r); x <= std::min(_cols - 1, cx + r); ++x) {
      _rippleSource[static_cast<size_t>((y + 1) * stride + x + 1)] +=
          table[static_cast<size_t>((y - cy + r) * side + (x - cx + r))];
    }
  }
}

void PageRippleNode::reset() {
  std::fill(_rippleSource.begin(), _rippleSource.end(), 0.f);
  std::fill(_rippleDest.begin(), _rippleDest.end(), 0.f);
  _elapsed = 0.f;
}

// [SECTION] Simulation

void PageRippleNode::update(float dt) {
  _elapsed += dt;
  if (_elapsed < _interval) return;
  // One step per frame whatever the frame rate; whole intervals beyond the
  // first are dropped rather than run in a burst.
  _elapsed -= std::trunc(_elapsed / _interval) * _interval;
  stepWave();
  updateTexCoords();
  std::swap(_rippleSource, _rippleDest);
}

void PageRippleNode::stepWave() {
  const int stride = _cols + 2;
  const float* src = _rippleSource.data();
  float* dest = _rippleDest.data();
  for (int y = 1; y <= _rows; ++y) {
    for (int x = 1; x <= _cols; ++x) {
      const int k = y * stride + x;
      const float v = (src[k - stride] + src[k + stride] + src[k - 1] + src[k + 1]) * 0.5f - dest[k];
      dest[k] = v - v * kDamping;
    }
  }
}

void PageRippleNode::updateTexCoords() {
  const int stride = _cols + 2;
  const float* h = _rippleDest.data();
  const float s = _texture->getMaxS();
  const float t = _texture->getMaxT();
  for (int j = 0; j < _rows; ++j) {
    for (int i = 0; i < _cols; ++i) {
      const int k = (j + 1) * stride + i + 1;
      // The picture shifts along the water's slope: the horizontal offset
      // comes from the rows above and below, the vertical one from the
      // left and right neighbours.
      const float du = clampOffset((h[k + stride] - h[k - stride]) * kSlopeScale);
      const float dv = clampOffset((h[k - 1] - h[k + 1]) * kSlopeScale);
      for (int p = 0; p < 2; ++p) {
        const float v = t - fraction(j + p, _rows) * t + dv;
        _texCoords[static_cast<size_t>(vertexIndex(j, i, p))] = engine::Vec2(fraction(i, _cols) * s + du, v);
        // The strip's closing column takes the offsets of the row's last cell.
        if (i == _cols - 1) _texCoords[static_cast<size_t>(vertexIndex(j, _cols, p))] = engine::Vec2(s + du, v);
      }
    }
  }
  // Grid row j belongs to two strips; both must show it the same way, or
  // the picture would tear along every strip border.
  for (int j = 1; j < _rows; ++j) {
    for (int c = 0; c <= _cols; ++c) {
      _texCoords[static_cast<size_t>(vertexIndex(j - 1, c, 1))] = _texCoords[static_cast<size_t>(vertexIndex(j, c, 0))];
    }
  }
}

// [SECTION] Drawing

void PageRippleNode::draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) {
  engine::GLProgram* program = getGLProgram();
  if (!_texture || !program || _vertexCount == 0) return;
  // Everything queued so far lies beneath the water's strips.
  renderer.flush();
  program->use();
  program->setUniformsForBuiltins(renderer.mvpFor(nodeToWorld));
  const bool shortcuts = engine::Renderer::shortcutsEnabled();
  // An opaque picture covers what is beneath it whole: no blending needed.
  const engine::BlendFunc blend =
      shortcuts && _texture->isOpaque() ? engine::BlendFunc::opaque() : engine::BlendFunc();
  engine::GLStateCache::blendFunc(blend.src, blend.dst);
  engine::GLStateCache::bindTexture2D(_texture->getName());
  engine::GLStateCache::enableVertexAttribs(engine::kVertexAttribFlagPosition | engine::kVertexAttribFlagTexCoords);
  glVertexAttribPointer(engine::GLProgram::kVertexAttribPosition, 2, GL_FLOAT, GL_FALSE, 0, _vertices.data());
  glVertexAttribPointer(engine::GLProgram::kVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, 0, _texCoords.data());
  const int perStrip = _vertexCount / _rows;
  if (shortcuts && !_stripTriangles.empty()) {
    // The strips' triangles listed out, all in one draw: the same triangles as strip by strip.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_stripTriangles.size()), GL_UNSIGNED_SHORT,
                   _stripTriangles.data());
    renderer.addDrawStats(1, static_cast<unsigned>(_vertexCount));
    return;
  }
  for (int j = 0; j < _rows; ++j) glDrawArrays(GL_TRIANGLE_STRIP, j * perStrip, perStrip);
  renderer.addDrawStats(static_cast<unsigned>(_rows), static_cast<unsigned>(_vertexCount));
}

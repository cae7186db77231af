// Water that rings where it is touched: an image drawn as a fine grid of
// triangle strips whose texture coordinates are bent by a two-dimensional
// wave simulation. The title scene lies it under its layout; a finger or a
// timer adds ripples, and damping brings the surface back to rest.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

/// Size of the simulation and its pace. With a 960 x 540 image the default
/// 144 x 81 grid has square cells of 6 2/3 points.
struct PageRippleNodeConfig {
  int cols = 144;  ///< grid columns, also mesh columns
  int rows = 81;   ///< grid rows; one triangle strip per row
  int radius = 5;  ///< ripple radius in cells at strength 1
  float interval = 1.f / 60.f;  ///< seconds between two simulation steps
};

class PageRippleNode : public engine::Node {
 public:
  /// The image through the texture cache with the default configuration;
  /// nullptr when it cannot be loaded.
  static PageRippleNode* create(const char* file);
  static PageRippleNode* create(engine::Texture2D* texture);

  ~PageRippleNode() override;

  /// false when the image cannot be loaded.
  bool initWithFile(const char* file, const PageRippleNodeConfig& config);
  /// false without a texture.
  bool initWithTexture(engine::Texture2D* texture, const PageRippleNodeConfig& config);

  /// Stamps a ripple at `point` (node points, origin at the image's bottom
  /// left) whose radius is trunc(strength x radius) cells. A radius below one
  /// cell stamps nothing; the part of the ripple outside the grid is cut off.
  void addRipple(const engine::Vec2& point, float strength);
  /// Still water: both height buffers and the time towards the next step at 0.
  void reset();

  /// At most one simulation step per call, once a whole interval has gathered.
  void update(float dt) override;
  /// One triangle strip per grid row with the position-and-texture program.
  void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override;

  // [SECTION] Read-only views of the simulation (tests, tools)
  int getCols() const { return _cols; }
  int getRows() const { return _rows; }
  int getRadius() const { return _radius; }
  float getInterval() const { return _interval; }
  int getVertexCount() const { return _vertexCount; }
  engine::Texture2D* getTexture() const { return _texture.get(); }
  /// Current heights, (cols + 2) x (rows + 2) with a zero border; grid cell
  /// (i, j) is at (j + 1) x (cols + 2) + i + 1.
  const std::vector<float>& getRippleSource() const { return _rippleSource; }
  /// Previous heights, the buffer the next step overwrites.
  const std::vector<float>& getRippleDest() const { return _rippleDest; }
  const std::vector<engine::Vec2>& getVertices() const { return _vertices; }
  const std::vector<engine::Vec2>& getTexCoords() const { return _texCoords; }
  /// Vertex index of column c (0..cols) and row j + p (p 0 or 1) of strip j.
  int vertexIndex(int strip, int column, int p) const { return strip * 2 * (_cols + 1) + 2 * column + p; }
  /// The undisturbed texture coordinate of grid column c and grid row `row`.
  engine::Vec2 restTexCoord(int column, int row) const;
  /// The bell-shaped table of radius r, (2r + 1) x (2r + 1) entries row by
  /// row, built on first use and kept.
  const std::vector<float>& generateRippleCoeff(int r);

 protected:
  PageRippleNode();

  void initRippleBuffer();
  void initRippleCoeff();
  void initRippleMesh();
  /// One damped wave step from the current heights into the previous ones.
  void stepWave();
  /// Texture coordinates from the new heights, then both strips of every
  /// inner grid row made to agree.
  void updateTexCoords();

  int _cols;
  int _rows;
  int _radius;
  float _interval;
  engine::RefPtr<engine::Texture2D> _texture;
  int _vertexCount = 0;
  std::vector<engine::Vec2> _vertices;
  std::vector<engine::Vec2> _texCoords;
  std::vector<uint16_t> _stripTriangles;  ///< every strip's triangles as index triples
  std::vector<float> _rippleSource;  ///< current heights
  std::vector<float> _rippleDest;    ///< previous heights
  std::map<int, std::vector<float>> _coeffCache;  ///< ripple tables by radius
  float _elapsed = 0.f;  ///< time gathered towards the next step
};

// The vortex skill's whirlpool: every frame it copies what has been drawn so
// far into a texture of its own and draws it back over the design area,
// turned inside a circle round the screen's centre, the more the nearer the
// centre. Over a 4 s cycle the circle and the twist grow for 2 s and shrink
// back for 2 s turning the other way.
#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

/// Vertex program: the position times the model-view-projection matrix.
extern const char* const rippleVsh;
/// Fragment program: the screen copy, turned by "angle" x 8 x percent^2
/// inside the circle of "radius" (screen fractions) round the centre.
extern const char* const rippleFrag;

class VortexNode : public engine::Node {
 public:
  /// Seconds of one cycle: growing for the first half, shrinking for the second.
  static constexpr float kCycle = 4.f;
  /// Growth of the twist (radians) and of the circle (screen fractions) per second.
  static constexpr float kAngleSpeed = 1.5f;
  static constexpr float kRadiusSpeed = 0.3f;

  static VortexNode* create();

  ~VortexNode() override;
  /// Cycle at its start, the program, the design area as content, and the
  /// rebuild after a lost context; always true.
  bool initWithVertex();
  /// Builds the node's program from rippleVsh and rippleFrag.
  void loadShaderVertex();
  /// The GL context was lost and everything rebuilt in a new one (the
  /// come-to-foreground notification): the copy's texture is made anew at
  /// the next draw and the program's locations are read again.
  void rebuildAfterContextLoss();

  void onEnter() override;
  void onExit() override;
  /// Advances the cycle; the phase is chosen by the time before the frame.
  void update(float dt) override;
  /// Copies the frame drawn so far and draws it back swirled.
  void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override;

  float getTime() const { return _time; }
  float getVortexRadius() const { return _vortexRadius; }
  float getVortexAngle() const { return _vortexAngle; }
  bool getIsReverse() const { return _isReverse; }
  /// The frame size in pixels the last copy used.
  const engine::Size& getFrameSize() const { return _frameSize; }
  /// GL name of the copy's own texture (0 until the first draw).
  unsigned getBgTexName() const { return _bgTexName; }

 protected:
  VortexNode() = default;

 private:
  /// The drawing surface's size in pixels: the view's frame, else the viewport.
  static engine::Size currentFrameSize();
  /// Makes the copy's texture on first use.
  void ensureCopyTexture();

  float _time = 0.f;          ///< seconds into the current cycle
  float _vortexRadius = 0.f;  ///< "radius": 0.5 reaches the screen's edge from its centre
  float _vortexAngle = 0.f;   ///< magnitude of "angle" in radians
  bool _isReverse = false;    ///< "angle" is sent negated
  engine::Size _frameSize;    ///< pixels, followed when the window changes size
  unsigned _bgTexName = 0;    ///< owned GL texture receiving the screen copy
  int _positionLocation = -1;
  int _tex0Location = -1;
  int _radiusLocation = -1;
  int _angleLocation = -1;
  int _resolutionLocation = -1;
};

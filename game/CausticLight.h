// The caustic light of a sea floor: layers of light lines that repeat from
// side to side, added onto what is beneath them. Each layer drifts across
// at its own speed, rises and sinks a little and breathes in brightness, so
// where two layers cross the light shimmers. The pictures carry the light's
// fall-off with depth (strong under the surface, nothing over the sand).
// The light fades with the floor it belongs to and runs on the clock it is
// handed (it freezes with the sea). Its layers are put in place when it is
// drawn (or a layer is asked for), not on every tick.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "game/NodeClock.h"

/// How one layer of light moves.
struct CausticLayerMotion {
  std::string image;        ///< a picture that repeats across
  float scale = 1.f;        ///< drawn this many times its size
  float drift = 0.f;        ///< points a second across (negative: to the left)
  float sway = 0.f;         ///< points it rises and sinks
  float swayPeriod = 1.f;   ///< seconds of one rise and sink
  float shimmer = 0.f;      ///< share of its brightness that comes and goes
  float shimmerPeriod = 1.f;
};

class CausticLight : public ClockSharing<engine::Node> {
 public:
  /// The layers lie this far below the bottom of their area, so that they
  /// can rise and sink without showing an edge.
  static constexpr float kMargin = 10.f;

  /// Light of `layers` over an area of `area`; nullptr when a picture is missing.
  static CausticLight* createInst(const std::vector<CausticLayerMotion>& layers, const engine::Size& area);
  ~CausticLight() override;

  using engine::Node::init;
  virtual bool init(const std::vector<CausticLayerMotion>& layers, const engine::Size& area);

  size_t getLayerCount() const { return _layers.size(); }
  /// The node holding layer i's tiles (its x in (-tile width, 0]), placed for the time the light has moved.
  engine::Node* getLayer(size_t i) const { return settled()._layers[i].node; }
  /// Width of layer i's picture as drawn.
  float getTileWidth(size_t i) const { return _layers[i].tileWidth; }

  void onEnter() override;
  void onExit() override;
  /// Moves each layer on, wrapping it by one picture.
  void update(float dt) override;
  void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) override;

 private:
  CausticLight() = default;
  struct Layer {
    CausticLayerMotion motion;
    engine::Node* node = nullptr;  ///< a child of this node
    float tileWidth = 0.f;
    float offset = 0.f;
  };
  /// Places the layers for `_time` unless they already stand there.
  const CausticLight& settled() const;
  void place() const;

  std::vector<Layer> _layers;
  double _time = 0.0;  ///< seconds the light has moved
  mutable double _placedAt = -1.0;  ///< the time the layers were last placed for
};

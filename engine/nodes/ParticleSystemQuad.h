// A particle system node: reads a particle description ".plist", emits and
// moves its particles every frame (ParticleEmitter) and draws each one as a
// textured, coloured, spinning square. The texture comes from the file named
// in the description or from the image embedded in it.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

class ParticleSystemQuad : public Node {
 public:
  /// nullptr when the file is missing or describes no particles. The node is
  /// placed at the description's source position.
  static ParticleSystemQuad* create(const std::string& plistFile);
  /// A system from a description in memory; `texture` may be nullptr
  /// (particles are then drawn as plain coloured squares).
  static ParticleSystemQuad* createWithConfig(const ParticleConfig& config, Texture2D* texture);

  void setPositionType(ParticlePositionType type) { _positionType = type; }
  ParticlePositionType getPositionType() const { return _positionType; }
  void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return _texture.get(); }
  void setBlendFunc(const BlendFunc& blend) { _emitter.config().blend = blend; }
  const BlendFunc& getBlendFunc() const { return _emitter.getConfig().blend; }
  /// Removes the node from its parent once it has stopped and its last particle died.
  void setAutoRemoveOnFinish(bool autoRemove) { _autoRemoveOnFinish = autoRemove; }
  bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }

  void stopSystem() { _emitter.stop(); }
  void resetSystem() { _emitter.reset(); }
  bool isActive() const { return _emitter.isActive(); }
  size_t getParticleCount() const { return _emitter.getParticleCount(); }
  int getTotalParticles() const { return _emitter.getConfig().maxParticles; }
  float getDuration() const { return _emitter.getConfig().duration; }
  void setDuration(float seconds) { _emitter.config().duration = seconds; }
  float getEmissionRate() const { return _emitter.getConfig().emissionRate; }
  void setEmissionRate(float perSecond) { _emitter.config().emissionRate = perSecond; }
  const ParticleEmitter& getEmitter() const { return _emitter; }

  /// Starts the per-frame update (priority 1, after the actions of the frame).
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  ParticleSystemQuad() = default;
  bool initWithConfig(const ParticleConfig& config, Texture2D* texture);

 private:
  /// Where a particle born now starts, in the space its position type keeps it in.
  Vec2 birthPlace() const;

  ParticleEmitter _emitter;
  RefPtr<Texture2D> _texture;
  ParticlePositionType _positionType = ParticlePositionType::FREE;
  bool _autoRemoveOnFinish = false;
  std::vector<V3F_C4B_T2F_Quad> _quads;  ///< scratch, rebuilt each draw
};

/// The texture a description names (next to the description first) or
/// embeds (Base64, gzip-compressed or plain image bytes); nullptr if neither works.
Texture2D* loadParticleTexture(const ParticleConfig& config, const std::string& plistFile);

}  // namespace engine

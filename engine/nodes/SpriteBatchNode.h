// A parent for many sprites of one texture (a sprite sheet). The renderer
// already merges consecutive quads of one texture into one draw call; the
// batch node keeps the sprites together in drawing order so that they do
// merge, and refuses children that are not sprites of its texture.
#pragma once

#include <string>

#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SpriteBatchNode : public Node {
 public:
  static SpriteBatchNode* create(const std::string& imageFile, unsigned capacity = 29);
  static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = 29);

  Texture2D* getTexture() const { return _texture.get(); }
  void setTexture(Texture2D* texture) { _texture = texture; }
  void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
  const BlendFunc& getBlendFunc() const { return _blendFunc; }

  /// Only sprites using the batch's texture are taken.
  void addChild(Node* child, int localZOrder, int tag) override;
  using Node::addChild;

 protected:
  SpriteBatchNode() = default;
  RefPtr<Texture2D> _texture;
  BlendFunc _blendFunc;
};

}  // namespace engine

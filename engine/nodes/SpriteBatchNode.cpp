/*
 * Builds a parent node around one texture and filters what is added to it: a child that is not a
 * sprite of that texture is silently dropped.
 */
#include "engine/nodes/SpriteBatchNode.h"

#include "engine/render/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& imageFile, unsigned capacity) {
  return createWithTexture(TextureCache::getInstance()->addImage(imageFile), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned capacity) {
  if (!texture) return nullptr;
  return makeAutoreleased(new SpriteBatchNode(), [&](SpriteBatchNode& b) {
    b._texture = texture;
    // Reserves room only; more children than this can still be added.
    b._children.reserve(capacity);
    return b.init();
  });
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, int tag) {
  auto* sprite = dynamic_cast<Sprite*>(child);
  // The cast also yields null for a null child.
  if (!sprite || sprite->getTexture() != _texture.get()) return;
  Node::addChild(child, localZOrder, tag);
}

}  // namespace engine

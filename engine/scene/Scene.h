// The root of a tree the director runs. Full-screen, anchored in the middle
// but placed by its bottom-left corner like a layer.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
 public:
  static Scene* create();
  /// Content size = the current view's design size (GLView::getCurrent).
  bool init() override;

 protected:
  Scene();
};

}  // namespace engine

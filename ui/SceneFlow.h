// How control passes between the game's screens: each screen is a form made
// by a factory registered at start-up, shown in a fresh engine scene of its
// own (z-order 1, tag 110). Going to a screen builds a new scene and form, so
// the screen that is left is destroyed with everything in it.
#pragma once

#include <functional>

namespace engine {
class Scene;
}
namespace gex {
class Form;
}

namespace ui {

enum class SceneKind {
  Title,  ///< the title screen, the first one shown
  Play,   ///< the sea
};

class SceneFlow {
 public:
  /// Builds one screen's form, or nothing when its initialisation fails.
  using FormFactory = std::function<gex::Form*()>;

  /// z-order and tag of the form inside its scene.
  static constexpr int kFormZOrder = 1;
  static constexpr int kFormTag = 110;

  SceneFlow() = delete;

  /// Replaces the factory of `kind` (an empty one unregisters it).
  static void registerForm(SceneKind kind, FormFactory factory);
  static bool hasForm(SceneKind kind);
  /// A new autoreleased scene holding a new form of `kind`; a scene without
  /// a form when `kind` has no factory or the factory gives nothing.
  static engine::Scene* createScene(SceneKind kind);
  /// Shows a new scene of `kind`: the director's first scene, or the
  /// replacement of the running one at the end of the frame (no transition).
  static void runScene(SceneKind kind);
  /// Forgets every factory.
  static void clear();
};

}  // namespace ui

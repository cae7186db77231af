// The scene the desktop program shows when no game is linked in (or with
// --demo): a sea-coloured backdrop, swimming sprites made in code, a pulsing
// clipped panel and additive bubbles, so the renderer can be seen working.
#pragma once

namespace engine {
class Scene;
}

namespace host {

/// An autoreleased demo scene.
engine::Scene* createDemoScene();

}  // namespace host

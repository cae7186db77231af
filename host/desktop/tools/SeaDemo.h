// The scene of "fishgame --demo sea": the sea objects on the real content
// without the rest of the game. Shoals from the shoal table swim over a sea
// floor, the cannon turns towards a fish and fires pooled bullets, nets open
// where they hit and some fish are caught, and a buff badge counts down. It
// runs on a private clock like the play scene, and draws from the game's
// seeded random source, so a run with a fixed step repeats exactly.
#pragma once

namespace engine {
class Scene;
}

namespace host {

/// Opens the build's pack, loads the tables and content, and makes the
/// scene (autoreleased). The sea has been swimming for a few seconds when
/// the scene is first shown.
engine::Scene* createSeaDemoScene();

}  // namespace host

// What the engine does when its drawing surface comes back after the GL
// context was lost: forget cached GL state, rebuild the built-in and
// registered shader programs, upload every texture again, and tell the game
// with the "event_come_to_foreground" notification.
#pragma once

namespace engine {

class Renderer;

/// Rebuilds GL resources in the (new) current context; `renderer` may be nullptr.
void reloadGraphicsAfterContextLoss(Renderer* renderer);

/// The engine's default GL settings (blending on with alpha, no depth test,
/// scissor and stencil off, clear colour black).
void applyDefaultGLState();

}  // namespace engine

// The plain calls through which a native host drives the game: the Java
// host's JNI glue makes them on its rendering thread (the engine's thread),
// the browser host from its animation frames, tests directly. Together they
// own the application object and the runtime (engine/runtime/Runtime.h),
// which live from the first nativeInit to nativeShutdown. Surface sizes of
// zero or less are refused and sides above Runtime::kLargestSurfaceSide
// clamped, wherever they come from.
#pragma once

namespace app {

/// The host's drawing surface exists, its GL context is current and its
/// frame is `widthPx` x `heightPx` pixels.
/// First call (the game has not started): makes the view with that frame
/// size, the default GL settings and programs and the renderer, creates the
/// GameApplication and runs its launch handler (a refused size starts
/// nothing; the next call may).
/// Later calls (a new surface after the old GL context was lost): the view
/// takes the new frame size, every GL resource is rebuilt in the new context
/// (cached state, programs, the renderer's buffers, every texture), the
/// come-to-foreground notification is posted and the default GL settings
/// are restored; the game and its scenes go on where they were.
void nativeInit(int widthPx, int heightPx);

/// The surface changed size and kept its GL context.
void nativeResize(int widthPx, int heightPx);
/// The GL context was lost (the browser took it): no frame runs until the
/// next nativeInit hands over its successor.
void nativeContextLost();

/// One frame, covering the time since the last one (read through the clock
/// seam; the frame interval for the first frame and after a pause, at most a
/// quarter of a second after a stall). False once the game has asked to end
/// (a changed player record is written then): the host then closes. Before
/// the first surface, nothing (true).
bool nativeRender();

/// The host leaves the screen / comes back: the background and foreground
/// handlers. Touches still down when the host leaves are cancelled.
void nativeOnPause();
void nativeOnResume();

/// Ends the game: a changed player record is written, then scenes,
/// application object and renderer go, and the next
/// nativeInit starts from the beginning. For tests and hosts that close
/// without ending the process.
void nativeShutdown();

}  // namespace app

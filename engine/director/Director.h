// Runs the game: the running scene and the frame step, on top of the default
// clocks (scene/DefaultClocks.h) and the current view (render/GLView.h). One
// frame (drawScene) is: scheduler tick (the action manager first), draw the
// running scene if a renderer is set, switch to a scene requested during the
// frame, drain the autorelease pool.
#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class ActionManager;
class GLView;
class Node;
class Renderer;
class Scene;
class Scheduler;

class Director {
 public:
  static Director* getInstance();
  /// Tears the current director down (scenes, default clocks, view) and
  /// makes a fresh one on the next getInstance(); used between tests.
  static void resetInstance();

  /// The default clocks (DefaultClocks), which the director ticks each frame.
  Scheduler* getScheduler() const;
  /// Replaces the global scheduler (retained); the action manager is moved
  /// over to it.
  void setScheduler(Scheduler* scheduler);
  ActionManager* getActionManager() const;
  void setActionManager(ActionManager* manager);

  /// Makes `scene` the running scene at once (only when none runs yet;
  /// otherwise it behaves like replaceScene).
  void runWithScene(Scene* scene);
  /// Asks for `scene` to replace the running one at the end of the current
  /// frame; the old scene exits, is cleaned up and released then. The last
  /// request of a frame wins.
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return _runningScene; }
  /// The scene waiting to replace the running one, or nullptr.
  Scene* getNextScene() const { return _nextScene; }

  /// Seconds per frame (1/60 by default).
  void setAnimationInterval(double interval) { _animationInterval = interval; }
  double getAnimationInterval() const { return _animationInterval; }
  void startAnimation() { _animating = true; }
  void stopAnimation() { _animating = false; }
  bool isAnimating() const { return _animating; }
  /// Frame statistics (frames per second, draw calls, vertices) shown by the
  /// host outside the picture, in the window title; off by default.
  void setDisplayStats(bool display) { _displayStats = display; }
  bool isDisplayStats() const { return _displayStats; }
  /// Asks the host loop to finish.
  void end() { _endRequested = true; }
  bool isEndRequested() const { return _endRequested; }

  /// One frame with the given time step in seconds.
  void drawScene(float dt);
  /// drawScene(dt) when animating; the host and tests call this per frame.
  void mainLoopStep(float dt);
  /// mainLoopStep with the animation interval.
  void mainLoopStep() { mainLoopStep(static_cast<float>(_animationInterval)); }
  /// Runs at the end of every frame, once a scene replacement asked for in
  /// the frame has taken effect, and once more when the director goes, after
  /// the running scene has left; so it sees what a leaving scene did on its
  /// way out. One hook (the game's record writer); nullptr removes it.
  void setFrameEndHook(std::function<void()> hook) { _frameEndHook = std::move(hook); }
  bool hasFrameEndHook() const { return static_cast<bool>(_frameEndHook); }
  unsigned getTotalFrames() const { return _totalFrames; }
  /// Seconds of game time the last frame covered.
  float getDeltaTime() const { return _deltaTime; }

  /// Optional drawing target (not owned); without one frames only tick.
  void setRenderer(Renderer* renderer) { _renderer = renderer; }
  Renderer* getRenderer() const { return _renderer; }
  /// The current view (GLView::setCurrent, retained); it decides the window
  /// size in design points, the renderer's projection and the
  /// screen-to-design conversion of touches.
  void setOpenGLView(GLView* view);
  GLView* getOpenGLView() const;

  /// Design size of the window: the view's design resolution (zero without a view).
  Size getWinSize() const;
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  /// Screen pixels (origin top left, y down) -> design points.
  Vec2 convertToGL(const Vec2& viewPoint) const;

 private:
  Director();
  ~Director();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;
  void setNextScene();
  void purge();

  RefPtr<Scene> _runningScene;
  RefPtr<Scene> _nextScene;
  std::function<void()> _frameEndHook;
  Renderer* _renderer = nullptr;  ///< not owned: the host's
  double _animationInterval = 1.0 / 60.0;
  bool _animating = true;
  bool _endRequested = false;
  bool _displayStats = false;
  unsigned _totalFrames = 0;
  float _deltaTime = 0.f;
};

}  // namespace engine

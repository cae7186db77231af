// The one runtime: the engine's start-up and its frames, written once and
// driven by every host and harness (the desktop program, the Android and
// browser entries through app/NativeEntry.h, the play driver, the
// benchmarks). The host makes the GL context and tells the runtime what
// happens to it and to the program; the runtime makes the view, the GL
// defaults, the built-in programs and the renderer, launches the
// application, times each frame (a fixed step, or the time since the last
// frame, clamped after a stall), and pauses, resumes and rebuilds the GL
// objects of a lost context.
#pragma once

#include <memory>

#include "engine/base/Types.h"

namespace engine {

class Application;
class Clock;
class Renderer;

class Runtime {
 public:
  struct Settings {
    /// The view's design size until the application sets its own (a demo
    /// shows the game's area too); zero: a point is a pixel.
    Size designSize;
    float dpi = 160.f;
    /// False for runs that never draw (a driven play without a GL context):
    /// no GL is touched, no renderer made, pictures stay undecoded.
    bool graphics = true;
    /// What the frames are timed by; nullptr: Clock::current(), read at each frame.
    const Clock* frameClock = nullptr;
    /// > 0: every frame covers exactly this many seconds (scripted, headless
    /// and driven runs); 0: the time since the last frame.
    double fixedStep = 0.0;
  };

  /// A frame never covers more than this, so a stall does not jump the sea ahead.
  static constexpr double kLongestStep = 0.25;
  /// No surface side is larger than this (a GL ES viewport cannot be).
  static constexpr int kLargestSurfaceSide = 16384;

  /// Makes a surface size from the host usable: false for a side of zero or
  /// less (the size is refused), a side above kLargestSurfaceSide is clamped.
  static bool fitSurfaceSize(int& widthPx, int& heightPx);

  explicit Runtime(const Settings& settings);
  /// Stops the run when it is still going.
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  /// The host's GL context exists and is current, its surface `widthPx` x
  /// `heightPx`: the view, the GL defaults, the programs and the renderer
  /// are made and given to the director, then `app` (may be nullptr: the
  /// host runs a scene itself) is launched. False when the size is refused
  /// (nothing started; a later call may start) or the launch failed.
  bool start(int widthPx, int heightPx, Application* app);
  bool isStarted() const { return _started; }

  /// The surface changed size and kept its context (a refused size is ignored).
  void resize(int widthPx, int heightPx);
  /// Every GL object went with the context: no frame runs until it is restored.
  void contextLost();
  /// A new context is current, its surface `widthPx` x `heightPx`: every GL
  /// object is rebuilt in it (cached state, programs, the renderer's buffers,
  /// every texture), the come-to-foreground notification is posted, and the
  /// game goes on where it was.
  void contextRestored(int widthPx, int heightPx);
  bool isContextLost() const { return _contextLost; }

  /// The program leaves the screen: touches still down are cancelled, then
  /// the application's background handler (without one, the frames stop).
  void enterBackground();
  /// It comes back: the foreground handler (without one, the frames go on);
  /// the time spent away is no game time.
  void enterForeground();

  /// The time the coming frame covers, in seconds: the fixed step, or the
  /// frame clock's time since the last frame (the frame interval for the
  /// first frame and after a pause, at most kLongestStep). Read it once a frame.
  double nextStep();
  /// One frame of `dt` seconds: the viewport, then the director's step (its
  /// update, and drawing while the frames run). Nothing while the context is lost.
  void step(double dt);
  /// nextStep and step; false once the game asked to end.
  bool frame();
  bool isEndRequested() const;

  /// The run is over: the application's terminate handler (once). The
  /// scenes still exist.
  void finish();
  /// finish, then the scenes, the director's clocks and view and the
  /// renderer go; a new start begins from the beginning.
  void stop();

  /// Replaces the settings' fixed step (0: the time since the last frame).
  void setFixedStep(double seconds) { _settings.fixedStep = seconds; }

  /// The renderer the director draws with (nullptr without graphics or before start).
  Renderer* renderer() const { return _renderer.get(); }
  Application* application() const { return _app; }
  const Settings& settings() const { return _settings; }

 private:
  Settings _settings;
  std::unique_ptr<Renderer> _renderer;
  Application* _app = nullptr;
  bool _started = false;
  bool _finished = false;
  bool _contextLost = false;
  /// Clock reading at the last frame, when _hadFrame.
  uint64_t _lastFrameMillis = 0;
  bool _hadFrame = false;
};

}  // namespace engine

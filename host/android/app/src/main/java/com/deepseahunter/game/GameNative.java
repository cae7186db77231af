package com.deepseahunter.game;

/**
 * The game's native library and what the host tells it. Every method must be called on the
 * engine's thread, the GL rendering thread: {@link GameRenderer} calls them from its callbacks,
 * and {@link GameActivity} hands its calls over with {@code GLSurfaceView.queueEvent}.
 *
 * <p>This class uses no Android API, so the natives can be exercised on a desktop JVM.
 */
public final class GameNative {
  /** Phases of {@link #nativeTouch}. */
  public static final int TOUCH_BEGIN = 0;
  public static final int TOUCH_MOVE = 1;
  public static final int TOUCH_END = 2;
  public static final int TOUCH_CANCEL = 3;

  /** Name of the shared library (libdeepseahunter.so). */
  public static final String LIBRARY = "deepseahunter";

  private GameNative() {}

  /**
   * Folder holding the resource pack "zuka_res" (searched first) and folder for the game's own
   * files (settings and the player record). Call once, before the first {@link #nativeInit}.
   */
  public static native void nativeSetPaths(String resourceDir, String writableDir);

  /**
   * The drawing surface exists with a current GL context. The first call starts the game; a
   * later one (a new surface after the old context was lost) rebuilds the game's GL resources
   * without restarting it.
   */
  public static native void nativeInit(int widthPx, int heightPx);

  /** The surface changed size and kept its GL context. */
  public static native void nativeResize(int widthPx, int heightPx);

  /** Draws one frame; false once the game has asked to end (the host then finishes). */
  public static native boolean nativeRender();

  /** The host leaves the screen: frames and music stop, touches are cancelled. */
  public static native void nativeOnPause();

  /** The host is back on the screen. */
  public static native void nativeOnResume();

  /** One pointer of a touch event at (x, y) surface pixels, origin top left. */
  public static native void nativeTouch(int phase, int pointerId, float x, float y);

  /** The back key: the game asks for its exit dialog. */
  public static native void nativeBackPressed();
}

package com.deepseahunter.game;

import android.opengl.GLSurfaceView;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * Drives the game from the GL thread, which is the engine's thread. A new surface (the first
 * one, or one made after the old GL context was lost) is announced to the game with {@link
 * GameNative#nativeInit} once its size is known; size changes of a live surface only resize.
 */
final class GameRenderer implements GLSurfaceView.Renderer {
  private final String resourceDir;
  private final String writableDir;
  private final Runnable onGameEnded;
  private boolean pathsGiven;
  private boolean surfaceIsNew;
  private boolean ended;

  /**
   * @param resourceDir folder holding the resource pack
   * @param writableDir folder for the game's own files
   * @param onGameEnded run once on the GL thread when the game has asked to end
   */
  GameRenderer(String resourceDir, String writableDir, Runnable onGameEnded) {
    this.resourceDir = resourceDir;
    this.writableDir = writableDir;
    this.onGameEnded = onGameEnded;
  }

  @Override
  public void onSurfaceCreated(GL10 unused, EGLConfig config) {
    if (!pathsGiven) {
      GameNative.nativeSetPaths(resourceDir, writableDir);
      pathsGiven = true;
    }
    surfaceIsNew = true;
  }

  @Override
  public void onSurfaceChanged(GL10 unused, int width, int height) {
    if (surfaceIsNew) {
      surfaceIsNew = false;
      GameNative.nativeInit(width, height);
    } else {
      GameNative.nativeResize(width, height);
    }
  }

  @Override
  public void onDrawFrame(GL10 unused) {
    if (ended) return;
    if (!GameNative.nativeRender()) {
      ended = true;
      onGameEnded.run();
    }
  }
}

package com.deepseahunter.game;

import android.app.Activity;
import android.content.pm.PackageInfo;
import android.content.pm.PackageManager;
import android.opengl.GLSurfaceView;
import android.os.Bundle;
import android.view.MotionEvent;
import android.view.View;
import android.view.WindowManager;
import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

/**
 * The game's only activity: a full-screen landscape GLSurfaceView whose renderer runs the
 * native game. Life-cycle, touches and the back key are handed to the GL thread (the engine's
 * thread) with queueEvent; the payment and exit dialogs are {@link SdkDialogs}.
 *
 * <p>The resource pack ships in the APK's assets and is copied to the app's files folder when
 * the installed version is newer than the copy, since the engine reads plain files.
 */
public final class GameActivity extends Activity {
  private static final String PACK = "zuka_res";
  /**
   * The native libraries, dependencies first: Android before 6.0 does not load a library's
   * dependencies from the app by itself.
   */
  private static final String[] LIBRARIES = {"c++_shared", GameNative.LIBRARY};

  private GLSurfaceView glView;
  private volatile boolean gameEnded;

  @Override
  protected void onCreate(Bundle savedInstanceState) {
    super.onCreate(savedInstanceState);
    for (String library : LIBRARIES) System.loadLibrary(library);
    getWindow().addFlags(WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON
        | WindowManager.LayoutParams.FLAG_FULLSCREEN);

    File resources = new File(getFilesDir(), "res");
    copyPackIfOutdated(resources);

    glView = new GLSurfaceView(this);
    glView.setEGLContextClientVersion(2);
    // Clipping needs a stencil buffer; the picture needs alpha for blending only.
    glView.setEGLConfigChooser(8, 8, 8, 8, 0, 8);
    // Keeping the context avoids reloading every texture after most pauses;
    // when the system takes it anyway, the game rebuilds it on the new surface.
    glView.setPreserveEGLContextOnPause(true);
    glView.setRenderer(new GameRenderer(resources.getAbsolutePath(),
        getFilesDir().getAbsolutePath(), this::onGameEnded));
    glView.setOnTouchListener(this::forwardTouch);
    ExJniHelper.setHost(new SdkDialogs(this, glView));
    setContentView(glView);
  }

  @Override
  protected void onPause() {
    super.onPause();
    glView.queueEvent(GameNative::nativeOnPause);
    glView.onPause();
  }

  @Override
  protected void onResume() {
    super.onResume();
    glView.onResume();
    glView.queueEvent(GameNative::nativeOnResume);
  }

  @Override
  protected void onDestroy() {
    ExJniHelper.setHost(null);
    super.onDestroy();
    // The native game lives as long as the process; once it has ended, so does the process.
    if (gameEnded) System.exit(0);
  }

  @Override
  public void onBackPressed() {
    // The game answers the back key with its exit dialog.
    glView.queueEvent(GameNative::nativeBackPressed);
  }

  /** Called on the GL thread when the game has asked to end. */
  private void onGameEnded() {
    gameEnded = true;
    runOnUiThread(this::finish);
  }

  private boolean forwardTouch(View view, MotionEvent event) {
    final int phase;
    switch (event.getActionMasked()) {
      case MotionEvent.ACTION_DOWN:
      case MotionEvent.ACTION_POINTER_DOWN:
        phase = GameNative.TOUCH_BEGIN;
        break;
      case MotionEvent.ACTION_MOVE:
        phase = GameNative.TOUCH_MOVE;
        break;
      case MotionEvent.ACTION_UP:
      case MotionEvent.ACTION_POINTER_UP:
        phase = GameNative.TOUCH_END;
        break;
      case MotionEvent.ACTION_CANCEL:
        phase = GameNative.TOUCH_CANCEL;
        break;
      default:
        return false;
    }
    // A move reports every pointer; a press or release only the one that changed.
    final boolean allPointers = phase == GameNative.TOUCH_MOVE || phase == GameNative.TOUCH_CANCEL;
    final int first = allPointers ? 0 : event.getActionIndex();
    final int count = allPointers ? event.getPointerCount() : 1;
    final int[] ids = new int[count];
    final float[] xs = new float[count];
    final float[] ys = new float[count];
    for (int i = 0; i < count; ++i) {
      ids[i] = event.getPointerId(first + i);
      xs[i] = event.getX(first + i);
      ys[i] = event.getY(first + i);
    }
    glView.queueEvent(() -> {
      for (int i = 0; i < count; ++i) GameNative.nativeTouch(phase, ids[i], xs[i], ys[i]);
    });
    return true;
  }

  /** Copies the pack from the APK's assets when there is no copy or the app was updated since. */
  private void copyPackIfOutdated(File folder) {
    File target = new File(folder, PACK);
    long installed;
    try {
      PackageInfo info = getPackageManager().getPackageInfo(getPackageName(), 0);
      installed = info.lastUpdateTime;
    } catch (PackageManager.NameNotFoundException e) {
      installed = Long.MAX_VALUE;
    }
    if (target.isFile() && target.lastModified() >= installed) return;
    if (!folder.isDirectory() && !folder.mkdirs()) return;
    File partial = new File(folder, PACK + ".part");
    try (InputStream in = getAssets().open(PACK); OutputStream out = new FileOutputStream(partial)) {
      byte[] buffer = new byte[1 << 16];
      for (int n; (n = in.read(buffer)) > 0; ) out.write(buffer, 0, n);
    } catch (IOException e) {
      // Without the pack the game shows missing content, as it does on any missing file.
      partial.delete();
      return;
    }
    if (!partial.renameTo(target)) partial.delete();
  }
}

package com.deepseahunter.game;

import android.app.Activity;
import android.app.AlertDialog;
import android.opengl.GLSurfaceView;
import java.util.Locale;

/**
 * The host's payment and exit dialogs as plain AlertDialogs. Requests arrive on the GL thread
 * and are shown on the UI thread; every answer goes back to the GL thread, where the game's
 * natives must be called. Each dialog answers exactly once.
 *
 * <p>No payment service stands behind the payment dialog: confirming it reports the purchase as
 * paid. A shipped game puts its store's purchase flow here and answers with its outcome.
 */
final class SdkDialogs implements ExJniHelper.Host {
  private final Activity activity;
  private final GLSurfaceView glView;

  SdkDialogs(Activity activity, GLSurfaceView glView) {
    this.activity = activity;
    this.glView = glView;
  }

  @Override
  public void showPay(final int price, final int payPoint) {
    // Nothing to pay: a free offer the player already confirmed in the game's
    // own dialog is granted at once. Event notices (a dialog opened, a level
    // reached) also come at price 0; their answer is ignored by the game,
    // because no dialog waits for those payment points.
    if (price <= 0) {
      answerPay(ExJniHelper.PAY_PAID, payPoint);
      return;
    }
    activity.runOnUiThread(() -> {
      String amount = String.format(Locale.getDefault(), "%.2f", price / 100.0);
      new AlertDialog.Builder(activity)
          .setTitle(R.string.pay_title)
          .setMessage(activity.getString(R.string.pay_message, amount))
          .setCancelable(false)
          .setPositiveButton(R.string.pay_confirm, (dialog, which) -> answerPay(ExJniHelper.PAY_PAID, payPoint))
          .setNegativeButton(android.R.string.cancel, (dialog, which) -> answerPay(ExJniHelper.PAY_FAILED, payPoint))
          .show();
    });
  }

  @Override
  public void showExit(final String title, final String message) {
    activity.runOnUiThread(() -> {
      final boolean[] answered = {false};
      new AlertDialog.Builder(activity)
          .setTitle(title)
          .setMessage(message)
          .setPositiveButton(R.string.exit_confirm, (dialog, which) -> {
            answered[0] = true;
            answerExit(1);
          })
          .setNegativeButton(android.R.string.cancel, (dialog, which) -> {
            answered[0] = true;
            answerExit(0);
          })
          // Back or a touch outside the dialog keeps the game running.
          .setOnDismissListener(dialog -> {
            if (!answered[0]) answerExit(0);
          })
          .show();
    });
  }

  private void answerPay(final int result, final int payPoint) {
    glView.queueEvent(() -> ExJniHelper.onSdkPayCB(result, payPoint));
  }

  private void answerExit(final int answer) {
    glView.queueEvent(() -> ExJniHelper.onSdkExitCB(answer));
  }
}

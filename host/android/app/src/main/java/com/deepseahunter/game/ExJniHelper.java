package com.deepseahunter.game;

/**
 * The game's bridge to the host's payment and exit dialogs.
 *
 * <p>The native game calls {@link #showSDKPay} and {@link #showSdkExit} on the engine's thread
 * (the GL rendering thread) and passes them to the installed {@link Host}. The host answers
 * through the three natives, which must also be called on the engine's thread: from the UI
 * thread, hand the call over with {@code GLSurfaceView.queueEvent}. The natives only post the
 * answer to the game; they need no running frame loop.
 *
 * <p>This class uses no Android API, so the bridge can be exercised on a desktop JVM.
 */
public final class ExJniHelper {
  /** What the host shows for the game. Called on the engine's thread. */
  public interface Host {
    /**
     * Shows the payment dialog of {@code payPoint}; {@code price} in hundredths of the currency
     * unit. A price of 0 is a notification that needs no answer; any other request must be
     * answered with {@link #onSdkPayCB}, or the dialog that asked stays disabled.
     */
    void showPay(int price, int payPoint);

    /** Shows the exit confirmation; answer with {@link #onSdkExitCB}. */
    void showExit(String title, String message);
  }

  /** Result codes of {@link #onSdkPayCB}. */
  public static final int PAY_PAID = 1;
  public static final int PAY_DELIVERED_BY_HOST = 2;
  public static final int PAY_FAILED = 0;

  private static volatile Host host;

  private ExJniHelper() {}

  /** Installs the host (null removes it; requests then do nothing). */
  public static void setHost(Host newHost) {
    host = newHost;
  }

  /** Called by the game: signature (II)V. */
  public static void showSDKPay(int price, int payPoint) {
    Host current = host;
    if (current != null) current.showPay(price, payPoint);
  }

  /** Called by the game: signature (Ljava/lang/String;Ljava/lang/String;)V. */
  public static void showSdkExit(String title, String message) {
    Host current = host;
    if (current != null) current.showExit(title, message);
  }

  /** The payment's result for {@code payPoint}: 1 paid, 2 delivered by the host, other not paid. */
  public static native void onSdkPayCB(int result, int payPoint);

  /** The exit dialog's answer: non-zero ends the game, 0 keeps it running. */
  public static native void onSdkExitCB(int answer);

  /**
   * A JSON block of data for the game; its "info" array holds the price text of each payment
   * point. Each call replaces the last block; null or malformed data leaves the game with the
   * shop table's own prices.
   */
  public static native void setSdkData(String data);
}

package com.deepseahunter.game;

/** The game side of the bridge as the JVM tests see and drive it (natives of the test library). */
final class BridgeProbe {
  private BridgeProbe() {}

  /** Starts recording the host's answers as they arrive on the game's global bus. */
  static native void watchBus();

  /** {answers seen, last result, last payment point}. */
  static native int[] lastPay();

  /** {answers seen, last answer}. */
  static native int[] lastExit();

  /** Data blocks announced so far. */
  static native int dataCount();

  /** Whether the last data block parsed. */
  static native boolean dataParsed();

  /** A shop offer; its own price text is the price in currency units. */
  static native void addOffer(int id, int payPoint, int price);

  /** The price text the game shows for a payment point. */
  static native String payText(int payPoint);

  /** The game asks for the payment dialog. */
  static native void requestPay(int price, int payPoint);

  /** The game asks for the exit dialog with texts given as raw bytes. */
  static native void requestExit(byte[] title, byte[] message);

  /** Many requests within one native call. */
  static native void requestManyTimes(int times);

  /** Releases what the game handed out, as the end of a frame does. */
  static native void endFrame();

  /** Stops recording and empties what the tests filled. */
  static native void shutdown();
}

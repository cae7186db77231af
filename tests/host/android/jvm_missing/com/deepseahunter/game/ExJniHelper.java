package com.deepseahunter.game;

/** A host class that has the natives but none of the methods the game calls. */
public final class ExJniHelper {
  private ExJniHelper() {}

  public static native void onSdkPayCB(int result, int payPoint);

  public static native void onSdkExitCB(int answer);

  public static native void setSdkData(String data);
}

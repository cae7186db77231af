package com.deepseahunter.game;

import java.nio.charset.StandardCharsets;
import java.util.Arrays;

/**
 * A host without the methods the game calls: requests do nothing, leave no exception behind
 * (it would surface here, in the caller), and the host's answers still reach the game.
 *
 * <p>Argument: the game's test library.
 */
public final class MissingMethodsJvmTest {
  public static void main(String[] args) {
    Checks check = new Checks();
    System.load(args[0]);
    BridgeProbe.watchBus();
    try {
      BridgeProbe.requestPay(600, 3);
      BridgeProbe.requestExit("t".getBytes(StandardCharsets.UTF_8), "m".getBytes(StandardCharsets.UTF_8));
      BridgeProbe.requestManyTimes(100);
      check.that(true, "requests return");
    } catch (Throwable t) {
      check.that(false, "a request let " + t + " through");
    }
    ExJniHelper.onSdkPayCB(1, 4);
    check.equal("[1, 1, 4]", Arrays.toString(BridgeProbe.lastPay()), "payment answer");
    BridgeProbe.shutdown();
    check.finish("ExJniHelper without its methods");
  }
}

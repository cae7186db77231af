package com.deepseahunter.game;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * The bridge on a real JVM: the host's answers reach the game's bus, data blocks become price
 * texts (or fall back to the shop's own), the game's requests reach the Java host with their
 * arguments and texts, and bad input on either side harms nothing. Run with -Xcheck:jni, which
 * reports pending exceptions and leaked local references.
 *
 * <p>Arguments: the game's test library, a scratch folder.
 */
public final class ExJniHelperJvmTest {
  private static final Checks check = new Checks();

  /** A host that records what the game asked for. */
  private static final class RecordingHost implements ExJniHelper.Host {
    final List<String> calls = new ArrayList<>();
    boolean fails;

    @Override
    public void showPay(int price, int payPoint) {
      calls.add("pay " + price + " " + payPoint);
      if (fails) throw new IllegalStateException("payment service gone");
    }

    @Override
    public void showExit(String title, String message) {
      calls.add("exit " + title + "|" + message);
      if (fails) throw new IllegalStateException("no window");
    }
  }

  private static byte[] utf8(String text) {
    return text.getBytes(StandardCharsets.UTF_8);
  }

  private static void answersReachTheGame() {
    int[][] pays = {{1, 4}, {2, 7}, {0, 3}, {Integer.MIN_VALUE, Integer.MAX_VALUE}};
    for (int i = 0; i < pays.length; ++i) {
      ExJniHelper.onSdkPayCB(pays[i][0], pays[i][1]);
      check.equal(Arrays.toString(new int[] {i + 1, pays[i][0], pays[i][1]}),
          Arrays.toString(BridgeProbe.lastPay()), "payment answer " + i);
    }
    ExJniHelper.onSdkExitCB(0);
    check.equal("[1, 0]", Arrays.toString(BridgeProbe.lastExit()), "exit answer 0");
    ExJniHelper.onSdkExitCB(1);
    check.equal("[2, 1]", Arrays.toString(BridgeProbe.lastExit()), "exit answer 1");
    BridgeProbe.endFrame();
  }

  private static void dataBlocksBecomePriceTexts() {
    // The shop's own texts for payment points 0 to 2: 6, 12.5 and 30 currency units.
    BridgeProbe.addOffer(1, 0, 600);
    BridgeProbe.addOffer(2, 1, 1250);
    BridgeProbe.addOffer(3, 2, 3000);
    String six = "\u00a56 \uD83D\uDC1F"; // yen sign, a fish outside the basic plane
    String twelve = "\u5341\u4e8c\u5143"; // three CJK characters
    String longText = new String(new char[300]).replace('\0', '\u00e9'); // 600 bytes of UTF-8
    String cutText = new String(new char[128]).replace('\0', '\u00e9'); // the first 256 bytes
    String hugeBlock = "{\"info\": [\"" + new String(new char[300000]).replace('\0', '7') + "\"]}";
    Object[][] cases = {
      // what, block, parsed, texts of points 0..2
      {"texts for every point", "{\"info\": [\"" + six + "\", \"" + twelve + "\", \"30\"]}", true,
        new String[] {six, twelve, "30"}},
      {"fewer texts than points", "{\"info\": [\"" + six + "\"]}", true,
        new String[] {six, "12.5", "30"}},
      {"info not an array", "{\"info\": \"6\"}", true, new String[] {"6", "12.5", "30"}},
      {"no info", "{\"prices\": [\"1\"]}", true, new String[] {"6", "12.5", "30"}},
      {"not an object", "[\"1\", \"2\", \"3\"]", true, new String[] {"6", "12.5", "30"}},
      {"malformed JSON", "{\"info\": [\"1\", ", false, new String[] {"6", "12.5", "30"}},
      {"null", null, false, new String[] {"6", "12.5", "30"}},
      {"a text too long", "{\"info\": [\"" + longText + "\"]}", true, new String[] {cutText, "12.5", "30"}},
      {"a block too large", hugeBlock, false, new String[] {"6", "12.5", "30"}},
      {"empty", "", false, new String[] {"6", "12.5", "30"}},
      {"a NUL inside a text", "{\"info\": [\"a\u0000b\"]}", false, new String[] {"6", "12.5", "30"}},
      // Java strings may hold halves of surrogate pairs; each becomes U+FFFD.
      {"unpaired surrogates", "{\"info\": [\"a\uD800b\", \"\uDC1Fc\uD83D\"]}", true,
        new String[] {"a\uFFFDb", "\uFFFDc\uFFFD", "30"}},
    };
    for (Object[] c : cases) {
      String what = (String) c[0];
      int before = BridgeProbe.dataCount();
      ExJniHelper.setSdkData((String) c[1]);
      check.equal(before + 1, BridgeProbe.dataCount(), what + ": announced");
      check.equal(c[2], BridgeProbe.dataParsed(), what + ": parsed");
      String[] texts = (String[]) c[3];
      for (int point = 0; point < texts.length; ++point)
        check.equal(texts[point], BridgeProbe.payText(point), what + ": text of point " + point);
      BridgeProbe.endFrame();
    }
  }

  private static void requestsReachTheHost() {
    BridgeProbe.requestPay(600, 3); // no host yet: nothing happens
    RecordingHost host = new RecordingHost();
    ExJniHelper.setHost(host);
    BridgeProbe.requestPay(600, 3);
    BridgeProbe.requestPay(0, 1010);
    String title = "Verlassen? \u9000\u51fa \uD83D\uDC1F";
    BridgeProbe.requestExit(utf8(title), utf8("Die Fische warten"));
    BridgeProbe.requestExit(new byte[0], null);
    check.equal(Arrays.asList("pay 600 3", "pay 0 1010", "exit " + title + "|Die Fische warten", "exit |"),
        host.calls, "requests and their texts");

    // Bytes that are not UTF-8: a lead byte without its continuation, a cut-off
    // four-byte sequence, an encoded surrogate half, a number past the last plane.
    host.calls.clear();
    BridgeProbe.requestExit(new byte[] {'A', (byte) 0xC3, '(', (byte) 0xF0, (byte) 0x9F},
        new byte[] {(byte) 0xED, (byte) 0xA0, (byte) 0x80, 'z', (byte) 0xF4, (byte) 0x90, (byte) 0x80, (byte) 0x80});
    check.equal(1, host.calls.size(), "a request with broken texts arrives");
    String got = host.calls.isEmpty() ? "" : host.calls.get(0);
    check.that(got.startsWith("exit A\uFFFD(\uFFFD") && got.contains("|\uFFFDz\uFFFD"),
        "broken bytes become U+FFFD: " + Checks.show(got));
    for (char ch : got.toCharArray())
      check.that(!Character.isSurrogate(ch), "no surrogate half reaches Java: " + Checks.show(got));

    // A host that throws: the game goes on and the next request still arrives.
    host.calls.clear();
    host.fails = true;
    BridgeProbe.requestPay(600, 3);
    BridgeProbe.requestExit(utf8("t"), utf8("m"));
    host.fails = false;
    BridgeProbe.requestPay(300, 2);
    check.equal(Arrays.asList("pay 600 3", "exit t|m", "pay 300 2"), host.calls, "after a failing host");

    // Many requests inside one native call leave no local references behind
    // (-Xcheck:jni warns past its capacity).
    host.calls.clear();
    BridgeProbe.requestManyTimes(500);
    check.equal(1000, host.calls.size(), "many requests in one call");
    ExJniHelper.setHost(null);
  }

  /** The activity's natives bind and need no GL surface for anything but nativeInit. */
  private static void activityNativesBind(Path scratch) {
    GameNative.nativeSetPaths(scratch.toString(), scratch.resolve("writable").toString());
    GameNative.nativeSetPaths(null, null);
    GameNative.nativeResize(1280, 720);
    GameNative.nativeTouch(GameNative.TOUCH_BEGIN, 1, 10f, 20f);
    GameNative.nativeTouch(GameNative.TOUCH_MOVE, 1, 30f, 20f);
    GameNative.nativeTouch(GameNative.TOUCH_END, 1, 30f, 20f);
    GameNative.nativeTouch(99, 1, 0f, 0f);
    GameNative.nativeBackPressed();
    GameNative.nativeOnPause();
    GameNative.nativeOnResume();
    check.that(GameNative.nativeRender(), "a frame before the surface exists keeps the game running");
  }

  public static void main(String[] args) throws Exception {
    System.load(args[0]);
    BridgeProbe.watchBus();
    answersReachTheGame();
    dataBlocksBecomePriceTexts();
    requestsReachTheHost();
    activityNativesBind(Files.createDirectories(Path.of(args[1])));
    BridgeProbe.shutdown();
    check.finish("ExJniHelper on the JVM");
  }
}

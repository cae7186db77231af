package com.deepseahunter.game;

import java.util.Objects;

/** Named checks for the JVM tests: each failure is printed, the exit code tells the result. */
final class Checks {
  private int count;
  private int failed;

  void that(boolean ok, String what) {
    ++count;
    if (!ok) {
      ++failed;
      System.out.println("FAILED: " + what);
    }
  }

  void equal(Object expected, Object actual, String what) {
    that(Objects.equals(expected, actual), what + ": expected <" + show(expected) + "> got <" + show(actual) + ">");
  }

  /** Prints the summary and ends the JVM with 0 when every check held. */
  void finish(String suite) {
    System.out.println(suite + ": " + count + " checks, " + failed + " failed");
    System.exit(failed == 0 && count > 0 ? 0 : 1);
  }

  /** A text with every character outside printable ASCII as \\uXXXX. */
  static String show(Object value) {
    if (!(value instanceof String)) return String.valueOf(value);
    StringBuilder out = new StringBuilder();
    for (char c : ((String) value).toCharArray()) {
      if (c >= 0x20 && c < 0x7f) out.append(c);
      else out.append(String.format("\\u%04x", (int) c));
    }
    return out.toString();
  }
}

/*
 * Turns the program's argument list into a DesktopOptions, supplies the help text, and tests
 * whether a store file could be written. Parsing is one pass that checks each value as it is met
 * and stops at the first mistake, then a second stage settles what depends on several options
 * together. Failures travel as text: the parser leaves a reason in `error`, the store check
 * returns one, and main prints it and exits with code 2. Main takes the previewer's and dialog
 * demos' options out of the list first, and runs the store check only after the session mode has
 * had its turn at the options.
 */
#include "host/desktop/DesktopOptions.h"

#include <unistd.h>

#include <filesystem>

#include "data/Language.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace host {
namespace {

// Accepts a decimal int that fills the whole string and leaves `out` alone on failure. "12px"
// stops at 'p' and is refused; the empty string needs its own test, as there the end pointer
// already stands on the terminator. errno is cleared first because strtol sets it on overflow but
// never resets it. Where long is wider than int, 3000000000 parses without ERANGE, so the int
// limits are tested too.
bool toInt(const std::string& s, int& out) {
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

/// A finite number written whole ("nan", "inf" and numbers beyond the
/// double range are none).
bool toDouble(const std::string& s, double& out) {
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (s.empty() || *end != '\0' || !std::isfinite(v)) return false;
  out = v;
  return true;
}

/// The shortest and longest fixed step, in seconds.
constexpr double kShortestStep = 1e-4;
// Both step limits and the density limit below are also spelled out in the parser's error texts,
// so a changed value has to be changed there as well.
constexpr double kLongestStep = 1.0;
/// The highest screen density taken.
constexpr double kMostDpi = 10000.0;

}  // namespace

// The defaults named in this text, such as 960x540 and 160 dots per inch, are set by the
// initialisers in DesktopOptions; change both together. The result is a string literal, so the
// caller must not free it.
const char* desktopUsage() {
  return "usage: fishgame [options]\n"
         "  --headless              draw offscreen (SDL offscreen video driver)\n"
         "  --size WxH              window size in pixels (default 960x540)\n"
         "  --frames N              stop after N frames\n"
         "  --fixed-dt SECONDS      fixed time step per frame\n"
         "  --screenshot FILE       write a PNG of the frame buffer\n"
         "  --screenshot-frame K    ... after frame K (repeatable; default: last frame);\n"
         "                          a headless run without --frames ends after the last\n"
         "                          K, or after 120 frames\n"
         "  --input-script FILE     scripted taps, drags and back presses\n"
         "  --res-dir DIR           resource directory (loose files)\n"
         "  --pack-dir DIR          directory holding the resource pack\n"
         "  --dpi D                 screen dots per inch (default 160)\n"
         "  --demo [sea]            show the engine demo scene, or the sea objects' demo\n"
         "  --stats                 frame statistics in the window title; headless, one\n"
         "                          line at exit: frames N draw_calls_mean X\n"
         "                          draw_calls_max Y cpu_ms_mean Z cpu_ms_p95 W peak_rss_mb R\n"
         "                          (main-thread CPU per frame, update and drawing)\n"
         "  --audio                 open the sound device in a headless run too (a\n"
         "                          headless run is silent without it)\n"
         "  --seed N                seeded random source and a clock that starts at a fixed\n"
         "                          date and moves only with the frames (repeatable runs)\n"
         "  --store FILE            key-value store file (player record, sound switches)\n"
         "  --list-reads FILE       at the end, write the name of every resource file\n"
         "                          the run read (pack or loose), one a line\n"
         "  --autoplay SECONDS      a scripted player plays for SECONDS of game time: taps,\n"
         "                          held fingers, every button, payment answers, back key,\n"
         "                          background trips, all drawn from --seed (default 1);\n"
         "                          checks the coin ledger every frame; ends with a summary\n"
         "  --ledger-check          check the coin ledger against the player record every\n"
         "                          frame; a difference ends the run with exit code 3\n"
         "  --record FILE           write the session to FILE when the run ends: seed, step,\n"
         "                          starting player record, every input and host answer by\n"
         "                          frame, a state check each second (seeded and fixed-step;\n"
         "                          a seed is drawn when --seed is not given)\n"
         "  --replay FILE           play a recorded session back headless from its own record\n"
         "                          in a scratch store; exit 0 when every check matches, 3 at\n"
         "                          the first second that differs, 2 for a damaged file\n"
         "  --tune                  live tuning: the content sources (tables, layouts, action\n"
         "                          files) are watched and a saved change is applied within a\n"
         "                          second, named in a toast; F2 shows the tuning overlay\n"
         "  --tune-dir DIR          the content source folder to watch (holding dat/, ui/,\n"
         "                          ani/; default: the project's assets/gres)\n"
         "  --lang CODE             the game's language: en, es, de, zh or ja (default: the\n"
         "                          one chosen in the settings, else the system's locale)\n"
         "Host dialogs (payment, exit): the player answers them in the window with the\n"
         "mouse or the keys they name (Esc declines or stays). Scripted answers come\n"
         "after 30 frames:\n"
         "  --pay approve|decline|deliver\n"
         "                          answer every payment: paid (1), declined (0), or\n"
         "                          delivered later by the payment service (2); without\n"
         "                          it a headless run leaves a payment unanswered\n"
         "  --exit yes|no           answer every exit question: quit (1) or stay (0)\n"
         "  --deliver POINT         the payment service delivers a purchase for payment\n"
         "                          point POINT by itself (result 2; repeatable)\n"
         "  --sdk-data FILE         hand the text of FILE to the game as the host's data\n"
         "                          block (JSON; \"info\" holds a price text per point)\n";
}

// An option given twice keeps its last value, except --screenshot-frame and --deliver, which
// collect theirs in order. Callers must look at `error` before using the rest, because after a
// mistake the result holds only what was read up to that point.
DesktopOptions parseDesktopOptions(const std::vector<std::string>& args) {
  DesktopOptions o;
  // A replay takes everything that shapes the run from its file.
  std::string shapesRun;
  // Counts by index because an option that takes a value moves `i` past it. A value is therefore
  // never read as an option, nor matched against the names that shape the run.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    for (const char* name : {"--size", "--frames", "--fixed-dt", "--input-script", "--pay", "--exit", "--deliver",
                             "--sdk-data", "--seed", "--store", "--record", "--demo", "--autoplay"})
      if (a == name && shapesRun.empty()) shapesRun = a;
    // Takes the following argument as the value, whatever it looks like, so "-5" reaches the
    // option's own range check. The branches test the name first and call this second, so only the
    // matching option consumes anything. At the end of the list it returns false, the branch is
    // not entered, and the option falls through to the last else as incomplete.
    auto next = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--demo") {
      o.demo = true;
      // The dialog demos' names were taken out before; what is left after
      // --demo is "sea", the next option, or a name no demo has.
      if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
        // Only "sea" is consumed. An argument starting with "--" never gets here and is read as
        // the next option in the following round.
        if (args[i + 1] == "sea") o.demoKind = args[++i];
        else o.error = "unknown demo " + args[i + 1] + " (--demo alone, --demo sea, or a dialog: see --demo DIALOG)";
      }
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--audio") {
      o.audio = true;
    } else if (a == "--help" || a == "-h") {
      o.showHelp = true;
    } else if (a == "--size" && next(v)) {
      // The first 'x' splits the value: in "960x540" it is at index 3, giving "960" and "540".
      // "960x" fails because its second part is empty, and "1x2x3" because "2x3" is not wholly a
      // number.
      size_t x = v.find('x');
      if (x == std::string::npos || !toInt(v.substr(0, x), o.windowWidth) ||
          !toInt(v.substr(x + 1), o.windowHeight) || o.windowWidth <= 0 || o.windowHeight <= 0)
        o.error = "bad --size " + v;
    } else if (a == "--frames" && next(v)) {
      // 0 is accepted and means the same as leaving the option out: no frame limit.
      if (!toInt(v, o.frames) || o.frames < 0) o.error = "bad --frames " + v;
    } else if (a == "--fixed-dt" && next(v)) {
      // 0 is no fixed step; any other step lies between a tenth of a
      // millisecond and a second, as a session file's does.
      if (!toDouble(v, o.fixedDt) || !(o.fixedDt == 0.0 || (o.fixedDt >= kShortestStep && o.fixedDt <= kLongestStep)))
        o.error = "bad --fixed-dt " + v + " (0, or 0.0001 to 1 seconds)";
    } else if (a == "--screenshot" && next(v)) {
      o.screenshotPath = v;
    } else if (a == "--screenshot-frame" && next(v)) {
      int k = 0;
      // Frames count from 1, so 0 could never come due and is refused.
      if (!toInt(v, k) || k <= 0) o.error = "bad --screenshot-frame " + v;
      else o.screenshotFrames.push_back(k);
    } else if (a == "--input-script" && next(v)) {
      o.inputScriptPath = v;
    } else if (a == "--pay" && next(v)) {
      if (v == "approve") o.payAnswer = 1;
      else if (v == "decline") o.payAnswer = 0;
      else if (v == "deliver") o.payAnswer = 2;
      else o.error = "bad --pay " + v + " (approve, decline or deliver)";
    } else if (a == "--exit" && next(v)) {
      if (v == "yes") o.exitAnswer = 1;
      else if (v == "no") o.exitAnswer = 0;
      else o.error = "bad --exit " + v + " (yes or no)";
    } else if (a == "--deliver" && next(v)) {
      // Payment point 0 is valid; only negative numbers are refused.
      int point = 0;
      if (!toInt(v, point) || point < 0) o.error = "bad --deliver " + v;
      else o.deliveries.push_back(point);
    } else if (a == "--sdk-data" && next(v)) {
      o.sdkDataPath = v;
    } else if (a == "--list-reads" && next(v)) {
      o.listReadsPath = v;
    } else if (a == "--res-dir" && next(v)) {
      o.resDir = v;
    } else if (a == "--pack-dir" && next(v)) {
      o.packDir = v;
    } else if (a == "--seed" && next(v)) {
      // Read as long long so that the whole 32-bit range fits: 4294967295 is taken, 4294967296 is
      // refused. strtoll returns its own limits on overflow, which lie outside this range too, so
      // errno need not be read. `seeded` is kept apart from the number so that seed 0 counts as
      // given.
      long long n = 0;
      char* end = nullptr;
      n = std::strtoll(v.c_str(), &end, 10);
      if (v.empty() || *end != '\0' || n < 0 || n > 0xffffffffLL) o.error = "bad --seed " + v;
      else o.seeded = true, o.seed = static_cast<uint32_t>(n);
    } else if (a == "--store" && next(v)) {
      o.storePath = v;
    } else if (a == "--autoplay" && next(v)) {
      // The negated comparison leaves 0 as an error here, since 0 in this field means no autoplay;
      // the upper limit is one day of game time.
      if (!toDouble(v, o.autoplaySeconds) || !(o.autoplaySeconds > 0.0) || o.autoplaySeconds > 86400.0)
        o.error = "bad --autoplay " + v;
    } else if (a == "--tune") {
      o.tune = true;
    } else if (a == "--tune-dir" && next(v)) {
      // Naming a folder switches tuning on by itself, so --tune is not needed beside it.
      o.tune = true;
      o.tuneDir = v;
    } else if (a == "--lang" && next(v)) {
      if (!data::isLanguage(v)) o.error = "bad --lang " + v + " (en, es, de, zh or ja)";
      else o.language = v;
    } else if (a == "--ledger-check") {
      o.ledgerCheck = true;
    } else if (a == "--record" && next(v)) {
      o.recordPath = v;
    } else if (a == "--replay" && next(v)) {
      o.replayPath = v;
    } else if (a == "--dpi" && next(v)) {
      // The range is tested on the double, before the value is narrowed to the float field.
      double d = 0.0;
      if (!toDouble(v, d) || d <= 0.0 || d > kMostDpi) o.error = "bad --dpi " + v + " (more than 0, at most 10000)";
      else o.dpi = static_cast<float>(d);
    } else {
      o.error = "unknown or incomplete option " + a;
    }
    // Stops at the first mistake, so its message is not overwritten by a later one. A --help after
    // the mistake is not seen either.
    if (!o.error.empty()) break;
  }
  // Tested after the loop so that the order of the options does not matter: "--seed 3 --replay F"
  // and "--replay F --seed 3" both name --seed. Since --autoplay is in that list too, the block
  // below never runs for a replay.
  if (o.error.empty() && !o.replayPath.empty() && !shapesRun.empty())
    o.error = shapesRun + " cannot go with --replay (the session file sets the run)";
  if (o.error.empty() && o.autoplaySeconds > 0.0) {
    // A scripted player needs repeatable frames: seeded, fixed steps, a known end.
    o.ledgerCheck = true;
    // Only a missing seed is filled in; an explicit --seed 0 stays 0.
    if (!o.seeded) {
      o.seeded = true;
      o.seed = 1;
    }
    // 1/60 serves only to count the frames here; fixedDt itself is not changed.
    const double dt = o.fixedDt > 0.0 ? o.fixedDt : 1.0 / 60.0;
    // The added half makes the cast below round to the nearest frame: 10 seconds at 1/60 give
    // about 600.5, cut to 600. The longest play at the shortest step gives 864,000,000 frames,
    // which fits an int; the INT_MAX cap keeps the cast defined if those limits are ever widened.
    // A frame count given with --frames is kept.
    const double frames = o.autoplaySeconds / dt + 0.5;
    // At least one frame: a frame count of 0 would mean no end at all.
    if (o.frames == 0) o.frames = frames < 1.0 ? 1 : frames < static_cast<double>(INT_MAX) ? static_cast<int>(frames) : INT_MAX;
  }
  return o;
}

// The texts are written to follow the path in main's message, so they begin with a verb and end
// without a full stop. The answer holds for the moment of the call; nothing is created or opened.
std::string storePathProblem(const std::string& path) {
  namespace fs = std::filesystem;
  // Passing an error code picks the overloads that report failure instead of throwing. A path that
  // cannot be examined then counts as neither a folder nor an existing file, and the folder checks
  // below decide.
  std::error_code ec;
  const fs::path file(path);
  // Comes before the write test because a writable folder would pass that one.
  if (fs::is_directory(file, ec)) return "is a folder, not a store file";
  if (fs::exists(file, ec)) return ::access(path.c_str(), W_OK) == 0 ? "" : "cannot be written (no write access)";
  // A bare name such as "save.dat" has no parent path, so the current folder is tested in its
  // place.
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (!fs::is_directory(folder, ec)) return "cannot be written: its folder " + folder.string() + " does not exist";
  // Creating a file in a folder takes both write and search permission on it, hence both flags.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return "cannot be written: no write access to " + folder.string();
  return "";
}

}  // namespace host

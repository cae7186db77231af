// Command-line settings of the desktop program: window size, headless mode
// and the scripted-run options used by tests and benchmarks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct DesktopOptions {
  int windowWidth = 960;
  int windowHeight = 540;
  bool headless = false;
  /// Stop after this many frames (0 = run until the window closes).
  int frames = 0;
  /// Fixed time step in seconds (0 = measured wall time).
  double fixedDt = 0.0;
  std::string screenshotPath;
  /// Frames (1-based) after which the screenshot is written; empty = the last frame.
  std::vector<int> screenshotFrames;
  std::string inputScriptPath;
  std::string resDir;
  /// Folder holding the resource pack (default: the build's pack folder).
  std::string packDir;
  float dpi = 160.f;
  /// Show a demo scene instead of the game: the engine's, or with
  /// demoKind "sea" the sea objects' one.
  bool demo = false;
  std::string demoKind;
  /// Frame statistics in the window title (wins over the game's own choice);
  /// headless, one summary line on standard output at exit.
  bool stats = false;
  /// Open the sound device even in a headless run (which is silent otherwise).
  bool audio = false;
  /// --pay: the answer every payment dialog gets by itself (1 paid, 0
  /// declined, 2 delivered later); none: the player answers (a headless run
  /// leaves the payment waiting).
  std::optional<int> payAnswer;
  /// --exit: the answer every exit dialog gets by itself (1 quit, 0 stay).
  std::optional<int> exitAnswer;
  /// --deliver: payment points whose purchases the payment service delivers
  /// by itself (result 2) shortly after the start.
  std::vector<int> deliveries;
  /// --sdk-data: file whose text the host hands the game as its data block.
  std::string sdkDataPath;
  /// --list-reads: file that gets the name of every resource the run read.
  std::string listReadsPath;
  /// --seed: the game's random source starts from this seed and the clock
  /// from a fixed date, so scripted runs with a fixed step repeat exactly.
  bool seeded = false;
  uint32_t seed = 0;
  /// --store: the file of the key-value store (player record, sound
  /// switches); empty: the user's own one.
  std::string storePath;
  /// --autoplay: seconds of game time the autoplayer plays (0: no autoplay).
  /// It implies a seeded run (seed 1 unless --seed says otherwise) and the
  /// ledger check.
  double autoplaySeconds = 0.0;
  /// --ledger-check: the coin books are checked against the record every
  /// frame; the first difference ends the run (exit code 3).
  bool ledgerCheck = false;
  /// --record: the file the session is written to when the run ends.
  std::string recordPath;
  /// --replay: the recorded session to play back and check.
  std::string replayPath;
  /// --tune: watch the content sources and apply saved changes; the tuning overlay shows.
  bool tune = false;
  /// --tune-dir: the content source folder (empty: the project's assets/gres).
  std::string tuneDir;
  /// --lang: the language code the game is shown in (empty: the stored or the system's).
  std::string language;
  bool showHelp = false;
  /// Set when an argument was not understood.
  std::string error;
};

DesktopOptions parseDesktopOptions(const std::vector<std::string>& args);
/// Why the store file `path` (--store) cannot be written, or "" when it can:
/// a folder, a folder that does not exist, a file or folder without write access.
std::string storePathProblem(const std::string& path);
const char* desktopUsage();

}  // namespace host

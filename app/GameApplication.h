// The game's application object: what happens once at launch (design size,
// click sound, frame settings, the resource pack, every table, the first
// screen), what happens when the game leaves the screen and comes back, and
// the player record written whenever it changed, whatever screen is shown.
#pragma once

#include "engine/director/Application.h"

namespace app {

class GameApplication : public engine::Application {
 public:
  /// Name of the resource pack, looked up through the file utilities' search paths.
  static const char* const kPackName;
  /// Click sound of every button without its own.
  static const char* const kClickSound;
  /// The game's folder under the user's data folder (the store lives there).
  static const char* const kDataFolder;

  /// Also registers the title scene FormMenu and the play scene FormMap
  /// where no screen of that kind is registered.
  GameApplication();

  /// Hands the engine what belongs to the game: the data folder name (where
  /// the store lives) and the build's pack key and mask. The launch does it
  /// first; a host mode that runs without the launch (a demo, the previewer)
  /// calls it itself.
  static void applyEngineSettings();

  /// Settings, pack, tables and the title scene; always true (missing
  /// content shows up later as missing content, never as a failed launch).
  /// From here on every frame ends by writing a changed player record.
  bool applicationDidFinishLaunching() override;
  /// Writes a changed player record (a phone may end a game in the
  /// background without notice), stops the frame loop and pauses the music
  /// when music is on.
  void applicationDidEnterBackground() override;
  /// Starts the frame loop and resumes the music when music is on.
  void applicationWillEnterForeground() override;
  /// The program ends (the exit answer, the window closed, the end of a
  /// scripted run): writes a changed player record. What the play scene
  /// credits as it goes is written when the director goes.
  void applicationWillTerminate() override;

  /// Writes the player record now when it is marked changed.
  static void saveChangedRecord();
};

}  // namespace app

// The game's application object: what happens once at launch (design size,
// click sound, frame settings, the resource pack, every table, the first
// screen) and what happens when the game leaves the screen and comes back.
#pragma once

#include "engine/director/Application.h"

namespace app {

class GameApplication : public engine::Application {
 public:
  /// Name of the resource pack, looked up through the file utilities' search paths.
  static const char* const kPackName;
  /// Click sound of every button without its own.
  static const char* const kClickSound;

  /// Also registers the title scene FormMenu and the play scene FormMap
  /// where no screen of that kind is registered.
  GameApplication();

  /// Settings, pack, tables and the title scene; always true (missing
  /// content shows up later as missing content, never as a failed launch).
  bool applicationDidFinishLaunching() override;
  /// Stops the frame loop and pauses the music when music is on.
  void applicationDidEnterBackground() override;
  /// Starts the frame loop and resumes the music when music is on.
  void applicationWillEnterForeground() override;
};

}  // namespace app

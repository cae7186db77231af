// Shows one dialog, or one step of the newbie guide, over the sea and the
// play screen's controls: for screenshots and for content makers checking a
// layout with real data (`fishgame --demo box_shop`, `--demo box_gift_14`,
// `--demo newbie_pause`). Payments go to the desktop host's payment dialog,
// and what a dialog grants is stored in the player's record as the game
// stores it; a dialog that closes opens again a second later.
#pragma once

#include <string>
#include <vector>

namespace host {

struct DialogDemoOptions {
  /// The demo's name ("box_shop", "newbie_pause", ...); empty = none.
  std::string name;
  bool active() const { return !name.empty(); }
};

/// Takes "--demo NAME" out of `args` when NAME names a dialog or a guide
/// step ("box_..." or "newbie_..."); any other use of --demo is left.
DialogDemoOptions extractDialogDemoOptions(std::vector<std::string>& args);
/// Usage lines of the option.
const char* dialogDemoUsage();
/// Every name the demo shows.
std::vector<std::string> dialogDemoNames();

/// Loads the game's start-up resources and tables and runs the demo scene of
/// `name`; false (with a message on stderr) when that dialog does not open.
bool runDialogDemo(const std::string& name);

}  // namespace host

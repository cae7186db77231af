// The player record's one writer. Game code only marks the record changed
// (Config::saveUserData(false)); the writer, which the application installs
// at launch, writes a marked record at the end of every frame whatever
// screen shows: after every update of the frame and after a scene change
// (what a leaving scene credits on its way out is in), and once more when
// the director goes, after the last scene has left. The application also
// has it write when the game goes to the background. A write the store
// refuses keeps the record marked, so the next frame tries again.
#pragma once

namespace data {
namespace record_writer {

/// From now on every frame of the director ends by writing a marked record,
/// as does the director's teardown; installing it again changes nothing.
void install();
/// The frames stop writing (a driver or test that installed it is done).
void uninstall();
bool isInstalled();
/// Writes the record now when it is marked changed.
void writeChanged();

}  // namespace record_writer
}  // namespace data

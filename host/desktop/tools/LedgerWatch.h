// Checks the coin books every frame of a run (fishgame --ledger-check, and
// always under --autoplay): the books must agree with the player record and
// their owed coins with the coins flying in the sea. The first frame they
// differ ends the run with a message naming it.
#pragma once

#include <string>

#include "host/desktop/tools/Tool.h"

namespace host {

class LedgerWatch : public Tool {
 public:
  /// The program's exit code when the books and the record differ.
  static constexpr int kMismatchExit = 3;

  /// Checks the books after the frame's step; a difference is reported and
  /// ends the run with exit code 3.
  void afterStep(ToolFrame& f) override;
  /// The check at the end (unless the run already failed it) and the summary line.
  int afterTeardown(int exitCode) override;

  /// After the frame's step: false (see message()) when the books and the
  /// record differ.
  bool check(int frame);
  /// Once the scenes are gone (leaving the sea credited the coins still in
  /// the air): nothing may be owed and the books must still agree.
  bool checkAtEnd();
  long long checks() const { return _checks; }
  const std::string& message() const { return _message; }
  /// One line: checks made, the books' totals by reason and the coins now.
  std::string summary() const;

 private:
  long long _checks = 0;
  std::string _message;
};

}  // namespace host

// Says when the player's progress stops reaching the disk. The game itself
// stays silent about a save the store refuses (a read-only or full disk): it
// keeps the record and tries again later. The desktop program tells the
// player once, with the store's reason, and once more when saving works again.
#pragma once

#include <string>

#include "host/desktop/tools/Tool.h"

namespace host {

class SaveWatch : public Tool {
 public:
  void afterStep(ToolFrame&) override;

 private:
  bool _failing = false;
};

}  // namespace host

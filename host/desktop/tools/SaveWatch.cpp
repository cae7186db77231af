/*
 * After each step, compares the store's last flush error with a remembered flag, so a line is
 * printed only when saving starts to fail or works again.
 */
#include "host/desktop/tools/SaveWatch.h"

#include <cstdio>

#include "engine/platform/UserDefault.h"

namespace host {

void SaveWatch::afterStep(ToolFrame&) {
  engine::UserDefault* store = engine::UserDefault::getInstance();
  const std::string& why = store->lastFlushError();
  // An empty reason while _failing is false, or a reason while it is true, means nothing changed.
  if (why.empty() == !_failing) return;
  _failing = !why.empty();
  if (_failing) {
    std::fprintf(stderr, "fishgame: progress is not being saved to %s (%s); the game keeps trying\n",
                 engine::UserDefault::getStorePath().c_str(), why.c_str());
  } else {
    std::fprintf(stderr, "fishgame: progress is being saved again\n");
  }
  std::fflush(stderr);
}

}  // namespace host

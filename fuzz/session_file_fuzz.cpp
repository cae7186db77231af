// Recorded session files of the desktop program (--replay). Whatever a file
// holds, the reader either refuses it with a reason or gives a session whose
// numbers lie in their ranges (events in frame order, inside the session's
// frames; checks in order), and what it gives writes out and reads back to
// the same text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/desktop/tools/SessionFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using host::SessionFile;
  SessionFile file;
  std::string error;
  if (!SessionFile::parse(std::string(reinterpret_cast<const char*>(data), size), file, error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  if (!(file.fixedDt > 0.0 && file.fixedDt <= 1.0) || file.width < 1 || file.height < 1 || file.frames < 0 ||
      file.frames > SessionFile::kMostFrames)
    __builtin_trap();
  int lastFrame = 1;
  for (const SessionFile::Event& e : file.events) {
    if (e.frame < lastFrame || e.frame > file.frames || !std::isfinite(e.x) || !std::isfinite(e.y)) __builtin_trap();
    lastFrame = e.frame;
  }
  for (size_t i = 1; i < file.checks.size(); ++i)
    if (file.checks[i].second <= file.checks[i - 1].second) __builtin_trap();
  const std::string text = file.toText();
  SessionFile again;
  if (!SessionFile::parse(text, again, error) || again.toText() != text) __builtin_trap();
  return 0;
}

// Linked into the programs that run the engine under a main that is not
// ours (the test programs, the benchmarks, the fuzz targets): the desktop's
// backends of the platform services are installed before main starts.
#include "host/desktop/platform/DesktopPlatform.h"

namespace {
const bool kInstalled = (host::DesktopPlatform::installShared(), true);
}  // namespace

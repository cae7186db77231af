// The browser's backends of the engine's platform services, installed before
// the game starts.
#include "WebHost.h"
#include "engine/platform/Platform.h"

namespace host::web {

void installPlatform() {
  engine::Platform::Services services;
  services.files = &resourceFiles();
  services.storage = &storage();
  services.images = &imageDecoder();
  services.audio = &audioDevice();
  services.text = &textRasteriser();
  engine::Platform::install(services);
}

}  // namespace host::web

#include "host/desktop/platform/DesktopPlatform.h"

namespace host {

engine::Platform::Services DesktopPlatform::services() {
  engine::Platform::Services s;
  s.files = &_files;
  s.storage = &_storage;
  s.images = &_images;
  s.audio = &_audio;
  s.text = &_text;
  return s;
}

DesktopPlatform& DesktopPlatform::installShared() {
  // Never destroyed: the engine's singletons may still use the services
  // while the program's other statics go.
  static DesktopPlatform* shared = [] {
    auto* platform = new DesktopPlatform();
    platform->install();
    return platform;
  }();
  return *shared;
}

}  // namespace host

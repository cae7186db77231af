/*
 * Holds one function-local static set of service pointers, all null until the first install.
 */
#include "engine/platform/Platform.h"

#include "engine/platform/UserDefault.h"

namespace engine {
namespace {

Platform::Services& installed() {
  static Platform::Services services;
  return services;
}

}  // namespace

void Platform::install(const Services& services) {
  // Comes first so unsaved values are flushed through the old storage.
  UserDefault::destroyInstance();
  installed() = services;
}

const Platform::Services& Platform::services() { return installed(); }

}  // namespace engine

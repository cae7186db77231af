// The desktop's backends of the engine's platform services, one file each:
// DesktopFiles (resource files), DesktopStorage (the key-value store's
// file), SdlImageDecoder (pictures), SdlAudioDevice (sound) and
// SdlTextRasteriser (system-font text). The program, the tests, the
// benchmarks, the fuzz targets and the tools that run the engine install
// them before it starts; the GL context (DesktopWindow), input and the life
// cycle (SdlEvents) reach the engine as plain calls.
#pragma once

#include "engine/platform/Platform.h"
#include "host/desktop/platform/DesktopFiles.h"
#include "host/desktop/platform/DesktopStorage.h"
#include "host/desktop/platform/SdlAudioDevice.h"
#include "host/desktop/platform/SdlImageDecoder.h"
#include "host/desktop/platform/SdlTextRasteriser.h"

namespace host {

class DesktopPlatform {
 public:
  DesktopPlatform() = default;
  DesktopPlatform(const DesktopPlatform&) = delete;
  DesktopPlatform& operator=(const DesktopPlatform&) = delete;

  /// Every service of this platform, for engine::Platform::install.
  engine::Platform::Services services();
  /// Installs them.
  void install() { engine::Platform::install(services()); }

  /// The one desktop platform of the process, installed on first use and
  /// kept to the end (programs that do not own one themselves).
  static DesktopPlatform& installShared();

 private:
  DesktopFiles _files;
  DesktopStorage _storage;
  SdlImageDecoder _images;
  SdlAudioDevice _audio;
  SdlTextRasteriser _text;
};

}  // namespace host

// The platform services the engine takes from its host, one small interface
// each: resource files (ResourceFiles), the key-value store's medium
// (KeyValueStorage), picture decoding (ImageDecoder), sound (AudioDevice)
// and system-font text (TextRasteriser, in nodes/TextRaster.h). Each host
// makes its backends (a file per service) and installs them here before the
// engine starts. A service left out is absent: no file is found, no picture
// decodes, the game plays silent and system-font labels stay empty. The
// rest of what a host gives arrives as plain calls: the GL context, the
// life cycle and the frames through the start-up, touches and the back key
// through TouchInput, and the time through Clock.
#pragma once

namespace engine {

class AudioDevice;
class ImageDecoder;
class KeyValueStorage;
class ResourceFiles;
class TextRasteriser;

class Platform {
 public:
  /// The host's backends (not owned; each lives until another set is installed).
  struct Services {
    ResourceFiles* files = nullptr;
    KeyValueStorage* storage = nullptr;
    ImageDecoder* images = nullptr;
    AudioDevice* audio = nullptr;
    TextRasteriser* text = nullptr;
  };

  /// Replaces every service at once, before the engine starts. The
  /// key-value store opened on the storage before is written and dropped;
  /// an audio player that opened the device before must be ended first
  /// (AudioEngine::end) when that device goes.
  static void install(const Services& services);
  static const Services& services();

  static ResourceFiles* files() { return services().files; }
  static KeyValueStorage* storage() { return services().storage; }
  static ImageDecoder* images() { return services().images; }
  static AudioDevice* audio() { return services().audio; }
  static TextRasteriser* text() { return services().text; }
};

/// Installs a set of services for the lifetime of the guard and puts the
/// ones before back (tests with a backend of their own).
class ScopedPlatform {
 public:
  explicit ScopedPlatform(const Platform::Services& services) : _before(Platform::services()) {
    Platform::install(services);
  }
  ~ScopedPlatform() { Platform::install(_before); }
  ScopedPlatform(const ScopedPlatform&) = delete;
  ScopedPlatform& operator=(const ScopedPlatform&) = delete;

 private:
  Platform::Services _before;
};

}  // namespace engine

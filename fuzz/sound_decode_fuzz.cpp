// Sound files of any shape, as the pack holds them: the first byte says
// whether the rest is an effect (decoded whole when it is loaded) or a music
// track (opened, then streamed); the player loads it through the resource
// pack, plays it, stops it and frees it. No crash, no sanitizer report, and
// nothing left behind. The audio device is SDL's dummy one, so nothing sounds.
//
// MIDI files are passed over: for each one the mixer's synthesiser reads the
// system's whole sound font (about 0.65 s an input, nearly all of a run's
// time once one is in the corpus), and the game ships none.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ResourcePack.h"

namespace {
constexpr const char* kEffect = "audio/sfx_fuzz.mp3";
constexpr const char* kMusic = "audio/bgm_fuzz.mp3";
std::shared_ptr<engine::ResourcePack> g_pack;

/// What the mixer takes for MIDI: a standard MIDI file, or one in a RIFF RMID.
bool isMidi(const uint8_t* bytes, size_t size) {
  if (size >= 4 && std::memcmp(bytes, "MThd", 4) == 0) return true;
  return size >= 12 && std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "RMID", 4) == 0;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::FileUtils::getInstance()->setSearchPaths({});
  g_pack = std::make_shared<engine::ResourcePack>();
  engine::FileUtils::getInstance()->setResourcePack(g_pack);
  // The device opens once; opening it for every input would cost more than
  // all the decoding.
  if (!engine::AudioEngine::getInstance()->isAudioAvailable()) __builtin_trap();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || isMidi(data + 1, size - 1)) return 0;
  const bool music = (data[0] & 1) != 0;
  const char* path = music ? kMusic : kEffect;
  g_pack->add(path, std::vector<uint8_t>(data + 1, data + size));
  engine::AudioEngine* player = engine::AudioEngine::getInstance();
  if (music) {
    player->playBackgroundMusic(path);
    player->stopBackgroundMusic(true);
  } else {
    const unsigned int handle = player->playEffect(path);
    player->stopEffect(handle);
    player->unloadEffect(path);
  }
  g_pack->add(path, {});
  return 0;
}

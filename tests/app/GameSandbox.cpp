/*
 * Gives application tests a private copy of the game's surroundings and puts the process-wide
 * state back afterwards. Construction drops old singletons and points the store, writable and
 * search paths into one scratch folder. Writing the pack then joins the fixture tree with a
 * picture and a tone generated on the spot, so it has to happen before a test launches the game.
 * The coin helpers work on the global player record, not on the sandbox object.
 */
#include "GameSandbox.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include <BuildSettings.h>

#include "data/Config.h"
#include "ui/SceneFlow.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ResourcePack.h"
#include "engine/platform/UserDefault.h"
#include "gex/AudioMgr.h"
#include "gex/ConfigMgr.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;
using Files = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

/// Every file of the fixture tree, names relative to it with forward slashes.
Files fixtureTree() {
  Files files;
  const fs::path root = fs::path(GAME_FIXTURE_DIR) / "tree";
  // The iteration order is unspecified, so nothing may depend on the order of the entries. A
  // missing root throws here.
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file())
      files.emplace_back(fs::relative(entry.path(), root).generic_string(), readBytes(entry.path().string()));
  return files;
}

/// A one-colour title picture as a JPEG file's bytes.
std::vector<uint8_t> solidJpeg(const fs::path& scratch) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 960, 540, 24, SDL_PIXELFORMAT_RGB24);
  if (!s) return {};
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, kPictureGreen, 0));
  const fs::path file = scratch / "picture.jpg";
  // The result is kept so that the surface is freed on both paths. JPEG is lossy, so the green
  // read back can differ slightly from the one filled in.
  const bool saved = IMG_SaveJPG(s, file.c_str(), 95) == 0;
  SDL_FreeSurface(s);
  return saved ? readBytes(file.string()) : std::vector<uint8_t>();
}

/// A mono 16-bit tone of a few seconds as a RIFF WAVE file's bytes.
std::vector<uint8_t> toneWav() {
  const int rate = 22050;
  const int samples = rate * 3;
  std::vector<uint8_t> out;
  auto u32 = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&out](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  // Copies exactly four characters, which is why "fmt " carries a trailing space.
  auto text = [&out](const char* t) { out.insert(out.end(), t, t + 4); };
  const uint32_t bytes = static_cast<uint32_t>(samples * 2);
  text("RIFF");
  // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36. With 66150 samples, bytes is 132300 and the field holds 132336.
  u32(36 + bytes);
  text("WAVE");
  text("fmt ");
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  text("data");
  u32(bytes);
  for (int i = 0; i < samples; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(6000 * std::sin(i * 0.12))));
  return out;
}

}  // namespace

std::vector<uint8_t> readBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool nearRGB(const engine::Color4B& c, int r, int g, int b, int tolerance) {
  return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
         std::abs(c.b - b) <= tolerance;
}

GameSandbox::GameSandbox() {
  engine::Director::resetInstance();
  engine::FileUtils::destroyInstance();
  ui::SceneFlow::clear();
  engine::UserDefault::setStorePath(_dir.path("UserDefault.xml"));
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setWritablePath(_dir.path("writable"));
  files->setSearchPaths({_dir.path("pack")});
}

GameSandbox::~GameSandbox() {
  // The director goes first, while the singletons its scenes may use still exist. The scratch
  // folder outlives this body, because members are destroyed after it.
  engine::Director::resetInstance();
  engine::AutoreleasePool::current()->clear();
  gex::AudioMgr::purgeAudioMgr();
  gex::ConfigMgr::sharedConfigMgr()->purgeAll();
  ui::SceneFlow::clear();
  engine::UserDefault::destroyInstance();
  engine::UserDefault::setStorePath("");
  engine::FileUtils::destroyInstance();
}

void GameSandbox::writePack() const {
  Files files = fixtureTree();
  files.emplace_back("gres/bg_menu.jpg", solidJpeg(_dir.path()));
  files.emplace_back(kMusic, toneWav());
  const std::vector<uint8_t> stored =
      engine::ResourcePack::seal(files, build_settings::kPackKey, build_settings::kPackMask);
  _dir.write("pack/zuka_res", std::string(stored.begin(), stored.end()));
}

int storedCoins() {
  // Reading the store overwrites the record in memory, so the current coins are set aside first.
  // With 50 in memory and 20 stored, this returns 20 and memory holds 50 again.
  const int now = Config::_userInfo.getCoin();
  Config::readUserData();
  const int stored = Config::_userInfo.getCoin();
  Config::_userInfo.setCoin(now);
  return stored;
}

void win(int coins) {
  Config::_userInfo.setCoin(Config::_userInfo.getCoin() + coins);
  Config::saveUserData(false);
}

}  // namespace app_test

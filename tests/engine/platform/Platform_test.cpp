// The engine on platform services of a test's own: files, the store's text
// and pictures come only from the installed backends, a service left out is
// absent (nothing found, decoded or stored, and nothing breaks), and a
// decoder must give the picture the bytes declared.
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/ImageDecoder.h"
#include "engine/platform/KeyValueStorage.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/ImageDecode.h"
#include "support/MemoryFiles.h"

namespace {

using test_support::MemoryFiles;

class MemoryStorage : public engine::KeyValueStorage {
 public:
  std::map<std::string, std::string> texts;
  std::vector<std::string> setAsideNames;
  std::vector<std::string> folders;
  std::optional<std::string> load(const std::string& name) override {
    auto it = texts.find(name);
    return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  bool save(const std::string& name, const std::string& text) override {
    texts[name] = text;
    return true;
  }
  void setAside(const std::string& name) override {
    setAsideNames.push_back(name);
    texts.erase(name);
  }
  std::string userFolder(const std::string& appFolder) override { return "store:" + appFolder + "/"; }
  void makeFolder(const std::string& folder) override { folders.push_back(folder); }
};

/// Gives a picture of the size it was told, whatever the bytes.
class SizedDecoder : public engine::ImageDecoder {
 public:
  int width = 0, height = 0, calls = 0;
  bool decode(const uint8_t*, size_t, std::vector<uint8_t>& rgba, int& w, int& h) override {
    ++calls;
    w = width;
    h = height;
    rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255);
    return true;
  }
};

/// The 8-byte signature and the header chunk of a PNG of `w` x `h` (8-bit RGBA), CRC included.
std::vector<uint8_t> pngHeader(uint32_t w, uint32_t h) {
  std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(v >> shift));
  for (uint8_t field : {8, 6, 0, 0, 0}) b.push_back(field);
  uint32_t crc = 0xFFFFFFFFu;  // CRC-32 of the chunk's type and fields
  for (size_t i = 12; i < b.size(); ++i) {
    crc ^= b[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  crc ^= 0xFFFFFFFFu;
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(crc >> shift));
  return b;
}

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils::destroyInstance();
    engine::UserDefault::setStorePath("");
  }
  void TearDown() override {
    engine::UserDefault::destroyInstance();
    engine::FileUtils::destroyInstance();
  }
};

TEST_F(PlatformTest, WithoutServicesNothingIsFoundDecodedOrStoredAndNothingBreaks) {
  engine::ScopedPlatform none(engine::Platform::Services{});
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->addSearchPath("/res");
  EXPECT_FALSE(files->isFileExist("gres/dat/ini.dat"));
  EXPECT_FALSE(files->readFile("gres/dat/ini.dat").has_value());
  EXPECT_FALSE(files->initReadRes("zuka_res"));
  EXPECT_EQ(files->getWritablePath(), "./");

  const std::vector<uint8_t> png = pngHeader(4, 4);
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  EXPECT_FALSE(engine::decodeImageRGBA(png.data(), png.size(), rgba, w, h));

  engine::UserDefault* store = engine::UserDefault::getInstance();
  store->setIntegerForKey("coins", 5);
  EXPECT_EQ(store->getIntegerForKey("coins"), 5) << "values live in memory";
  EXPECT_FALSE(store->flush()) << "and are not stored anywhere";
}

TEST_F(PlatformTest, FilesAndTheStoreComeFromTheInstalledBackends) {
  MemoryFiles memory;
  MemoryStorage storage;
  memory.files["/low/a.txt"] = {'l', 'o', 'w'};
  memory.files["/high/a.txt"] = {'h', 'i', 'g', 'h'};
  engine::Platform::Services services;
  services.files = &memory;
  services.storage = &storage;
  engine::ScopedPlatform platform(services);

  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setSearchPaths({"/high", "/low"});
  EXPECT_EQ(files->fullPathForFilename("a.txt"), "/high/a.txt");
  EXPECT_EQ(files->getStringFromFile("a.txt"), "high");
  EXPECT_FALSE(files->isFileExist("b.txt"));

  // The store's default name is under the storage's folder for the game.
  files->setDataFolderName("somegame");
  EXPECT_EQ(engine::UserDefault::getStorePath(), "store:somegame/UserDefault.xml");
  EXPECT_EQ(storage.folders.back(), "store:somegame/");
  engine::UserDefault::getInstance()->setStringForKey("res", "record");
  ASSERT_TRUE(engine::UserDefault::getInstance()->flush());
  const std::string saved = storage.texts["store:somegame/UserDefault.xml"];
  engine::UserDefault::Values values;
  ASSERT_TRUE(engine::UserDefault::parseStoreText(saved, values));
  EXPECT_EQ(values["res"], "record");

  // A text that does not parse is set aside, and the store starts empty.
  engine::UserDefault::destroyInstance();
  storage.texts["store:somegame/UserDefault.xml"] = "<userDefault><entry";
  EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("res"), "");
  EXPECT_EQ(storage.setAsideNames, std::vector<std::string>{"store:somegame/UserDefault.xml"});
}

TEST_F(PlatformTest, ADecoderMustGiveThePictureTheBytesDeclared) {
  SizedDecoder decoder;
  engine::Platform::Services services;
  services.images = &decoder;
  engine::ScopedPlatform platform(services);
  const std::vector<uint8_t> png = pngHeader(4, 3);
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  struct Case {
    int width, height;
    bool taken;
  };
  for (const Case& c : {Case{4, 3, true}, Case{3, 4, false}, Case{8, 6, false}}) {
    SCOPED_TRACE(c.width);
    decoder.width = c.width;
    decoder.height = c.height;
    EXPECT_EQ(engine::decodeImageRGBA(png.data(), png.size(), rgba, w, h), c.taken);
  }
  // Bytes that are no PNG or JPEG, or a PNG header with a wrong CRC, never reach the decoder.
  const int calls = decoder.calls;
  std::vector<uint8_t> damaged = png;
  damaged.back() ^= 1u;
  const std::vector<uint8_t> bmp = {'B', 'M', 0, 0, 0, 0};
  EXPECT_FALSE(engine::decodeImageRGBA(damaged.data(), damaged.size(), rgba, w, h));
  EXPECT_FALSE(engine::decodeImageRGBA(bmp.data(), bmp.size(), rgba, w, h));
  EXPECT_EQ(decoder.calls, calls);
}

}  // namespace

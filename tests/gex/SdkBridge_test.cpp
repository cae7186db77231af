// The host bridge: requests reach the installed host and do nothing without
// one; the host's answers arrive on the global bus with their values, and a
// data block replaces the last one whether or not it parses, and bytes that
// are not UTF-8 or nest too deeply fail the parse instead of harming the game.
#include "gex/SdkBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Integer.h"
#include "gex/EventMgr.h"
#include "gex/PayInfo.h"

namespace {

// Drives the host bridge both ways. Requests made through showSDKPay and showSdkExit end in a host
// that logs them, while answers and data blocks fed to the callbacks travel over the shared event
// bus to a listener that logs what it was handed. The fixture subscribes that listener before each
// test and undoes the shared state after it. Parsed data is read straight from PayInfo::_sdkData,
// which holds one block at a time, so the order of setSdkData calls matters within a test.
class RecordingHost : public gex::SdkHost {
 public:
  void showPay(int price, int payPoint) override { pays.push_back({price, payPoint}); }
  void showExit(const std::string& title, const std::string& message) override {
    exits.push_back(title + "|" + message);
  }
  std::vector<std::pair<int, int>> pays;
  std::vector<std::string> exits;
};

class Listener : public engine::Ref {
 public:
  void onPay(engine::Ref* arg) {
    auto* info = dynamic_cast<gex::PayInfo*>(arg);
    // An argument of another type, or none, is logged as -99 twice, so the comparison fails in the
    // test instead of crashing here.
    pays.push_back(info ? std::make_pair(info->result, info->payPoint) : std::make_pair(-99, -99));
  }
  void onExit(engine::Ref* arg) {
    auto* answer = dynamic_cast<engine::Integer*>(arg);
    exits.push_back(answer ? answer->getValue() : -99);
  }
  void onData(engine::Ref* arg) {
    ++data;
    // Sticky: one event with an argument keeps this true, however many follow without.
    dataHadArgument = dataHadArgument || arg != nullptr;
  }
  std::vector<std::pair<int, int>> pays;
  std::vector<int> exits;
  int data = 0;
  bool dataHadArgument = false;
};

class SdkBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* bus = gex::EventMgr::sharedEventMgr();
    bus->addEvent(gex::EVT_SDK_PAY, &_listener, GEX_EVENT_SELECTOR(Listener::onPay));
    bus->addEvent(gex::EVT_SDK_EXIT, &_listener, GEX_EVENT_SELECTOR(Listener::onExit));
    bus->addEvent(gex::EVT_SDK_DATA, &_listener, GEX_EVENT_SELECTOR(Listener::onData));
  }
  void TearDown() override {
    // The host is a local of the test body and is already destroyed here, so the bridge must drop
    // its pointer. The bus goes next, while the listener, a member of the fixture, still exists.
    gex::setSdkHost(nullptr);
    gex::EventMgr::purgeEventMgr();
    gex::PayInfo::_sdkData.SetObject();
    engine::AutoreleasePool::current()->clear();
  }
  Listener _listener;
};

TEST_F(SdkBridgeTest, RequestsReachTheInstalledHostOnly) {
  gex::showSDKPay(600, 3);  // no host yet: nothing happens
  RecordingHost host;
  gex::setSdkHost(&host);
  EXPECT_EQ(gex::getSdkHost(), &host);
  gex::showSDKPay(600, 3);
  gex::showSDKPay(0, 1010);
  gex::showSdkExit("Leave?", "Fish will wait");
  // Two entries, not three: the request made before the host was installed was dropped, not kept
  // for later.
  EXPECT_EQ(host.pays, (std::vector<std::pair<int, int>>{{600, 3}, {0, 1010}}));
  EXPECT_EQ(host.exits, (std::vector<std::string>{"Leave?|Fish will wait"}));
}

TEST_F(SdkBridgeTest, AnswersArriveOnTheGlobalBusWithTheirValues) {
  gex::onSdkPayCB(1, 4);
  gex::onSdkPayCB(2, 7);
  gex::onSdkExitCB(0);
  gex::onSdkExitCB(1);
  EXPECT_EQ(_listener.pays, (std::vector<std::pair<int, int>>{{1, 4}, {2, 7}}));
  EXPECT_EQ(_listener.exits, (std::vector<int>{0, 1}));
}

TEST_F(SdkBridgeTest, ADataBlockReplacesTheLastOneAndIsAnnounced) {
  gex::setSdkData(R"({"info": ["6", "30"]})");
  ASSERT_FALSE(gex::PayInfo::_sdkData.HasParseError());
  EXPECT_EQ(gex::PayInfo::_sdkData["info"].Size(), 2u);

  gex::setSdkData("{not json");
  EXPECT_TRUE(gex::PayInfo::_sdkData.HasParseError());
  EXPECT_FALSE(gex::PayInfo::_sdkData.IsObject());  // nothing of the old block is left

  gex::setSdkData("");
  EXPECT_TRUE(gex::PayInfo::_sdkData.HasParseError());
  // Three blocks were set and two failed to parse, yet each was announced. A listener therefore
  // has to check HasParseError itself.
  EXPECT_EQ(_listener.data, 3);
  EXPECT_FALSE(_listener.dataHadArgument);
}

TEST_F(SdkBridgeTest, BlocksThatAreNotUtf8OrNestTooDeepFailWithoutHarm) {
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"a lone continuation byte", "{\"info\": [\"6 \x80 yuan\"]}"},
      {"a cut-off sequence", "{\"info\": [\"\xE4\xB8\"]}"},
      {"an encoded surrogate half", "{\"info\": [\"\xED\xA0\x80\"]}"},
      {"arrays nested far deeper than any call stack", std::string(1000000, '[')},
  };
  for (const auto& c : cases) {
    // A good block goes in first, so the IsObject check below proves that the failed parse also
    // removed the earlier object.
    gex::setSdkData(R"({"info": ["6"]})");
    gex::setSdkData(c.text);
    EXPECT_TRUE(gex::PayInfo::_sdkData.HasParseError()) << c.what;
    EXPECT_FALSE(gex::PayInfo::_sdkData.IsObject()) << c.what;
  }
  // A three-byte and a four-byte character, so the UTF-8 check must not stop at the shorter forms.
  gex::setSdkData("{\"info\": [\"\xE5\x85\xAD \xF0\x9F\x90\x9F\"]}");
  EXPECT_FALSE(gex::PayInfo::_sdkData.HasParseError()) << "UTF-8 texts of every plane pass";
}

TEST_F(SdkBridgeTest, ABlockIsBoundedAndSoIsEachOfItsTexts) {
  // The wrapping takes 13 bytes, 10 before the text and 3 after it, so the whole block is exactly
  // kMostSdkDataBytes long.
  const std::string most(gex::kMostSdkDataBytes - 13, '7');
  gex::setSdkData("{\"info\":[\"" + most + "\"]}");  // just the largest block taken
  ASSERT_FALSE(gex::PayInfo::_sdkData.HasParseError());
  // The block is accepted, but its one text is longer than a text may be and comes back cut to the
  // bound.
  EXPECT_EQ(gex::PayInfo::_sdkData["info"][0].GetStringLength(), gex::kMostSdkTextBytes);

  gex::setSdkData("{\"info\":[\"" + most + "7\"]}");  // a byte more
  EXPECT_TRUE(gex::PayInfo::_sdkData.HasParseError()) << "refused unread";
  EXPECT_FALSE(gex::PayInfo::_sdkData.IsObject());

  // A text cut at the bound loses the whole character it would split.
  std::string accents;
  while (accents.size() < gex::kMostSdkTextBytes + 10) accents += "\xC3\xA9";
  // The leading x puts each two-byte character at an odd offset, so an even bound falls in the
  // middle of one. With a bound of 4, x and one whole character (3 bytes) would remain.
  gex::setSdkData("{\"info\":[\"x" + accents + "\", \"short\"]}");
  ASSERT_FALSE(gex::PayInfo::_sdkData.HasParseError());
  const rapidjson::Value& cut = gex::PayInfo::_sdkData["info"][0];
  // One byte of x plus the bound less 2 makes one byte under the bound.
  EXPECT_EQ(std::string(cut.GetString(), cut.GetStringLength()), "x" + accents.substr(0, gex::kMostSdkTextBytes - 2));
  EXPECT_STREQ(gex::PayInfo::_sdkData["info"][1].GetString(), "short");
}

}  // namespace

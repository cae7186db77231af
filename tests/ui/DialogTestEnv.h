// Shared set-up of the dialog tests: the game's real content (the built
// resource tree, every table and sheet loaded by the start-up sequence), a
// 960 x 540 hidden GL window drawn by the director, a running stand-in screen
// the dialogs open over, a host that records payment requests, and taps
// delivered as real touches through the engine's touch dispatcher.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "data/ConfigTypes.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "gex/EditorWidget.h"
#include "gex/Form.h"
#include "gex/SdkBridge.h"
#include "support/RenderContext.h"
#include "support/TempDir.h"

namespace engine {
class GLView;
class Node;
}  // namespace engine

namespace ui_test {

/// A host that only writes down what the game asked it to show.
class RecordingHost : public gex::SdkHost {
 public:
  void showPay(int price, int payPoint) override { pays.emplace_back(price, payPoint); }
  void showExit(const std::string&, const std::string&) override {}
  /// (price, payment point) of every payment request, in order.
  std::vector<std::pair<int, int>> pays;
};

/// The player's coins and item counters.
struct Stock {
  /// What the player holds now.
  static Stock now();
  /// This stock with every good of `offer` added.
  Stock plus(const stShopInfo& offer) const;
  bool operator==(const Stock& o) const { return counts == o.counts; }
  std::map<std::string, int> counts;  ///< item id ("coin", "pause", ...) -> amount
};
std::ostream& operator<<(std::ostream& out, const Stock& stock);

/// Counts what a dialog reports to its opener.
class BoxEvents : public engine::Ref {
 public:
  /// Listens to EVT_BOX_CLOSE and EVT_BOX_DEAL of `box`.
  void listen(gex::Form* box);
  void onClose(engine::Ref* box);
  void onDeal(engine::Ref* box);
  int closes = 0;
  int deals = 0;
  Stock atDeal;  ///< the player's goods when the last deal was reported
};

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// The form of the running scene the dialogs open over (claims only hits).
  gex::Form* screen() const { return _screen; }
  /// Adds `box` to the screen as the play scene does (z-order 100, tag 100)
  /// and lets its opening animation finish; gives `box` back.
  template <typename T>
  T* open(T* box) {
    EXPECT_NE(box, nullptr) << "the dialog did not open";
    if (box) addDialog(box);
    return box;
  }
  /// Runs director frames of 1/60 s.
  void step(int frames = 1);
  /// A touch down and up at a design point through the engine's dispatcher.
  void tapAt(const engine::Vec2& point);
  /// Taps the middle of `node` where it shows on the screen.
  void tap(engine::Node* node);
  /// Taps the node registered as `name`; fails the test when there is none.
  void tap(const gex::WidgetMap& widgets, const std::string& name);
  /// The middle of a node's bounding box in design points.
  static engine::Vec2 screenMiddle(engine::Node* node);
  /// The node registered as `name`, or nullptr.
  static engine::Node* node(const gex::WidgetMap& widgets, const std::string& name);
  /// Whether `node` is on the running screen (its whole ancestry visible).
  static bool shown(engine::Node* node);
  /// Whether `node` is a sprite showing the sheet frame `frameName` (a frame that exists).
  static bool showsFrame(engine::Node* node, const std::string& frameName);
  /// Text of a label of any kind.
  static std::string textOf(engine::Node* node);
  /// Sets the player's coins.
  static void setCoins(int coins);
  static int coins();

  TempDir _dir;
  RecordingHost _host;

 private:
  void addDialog(gex::Form* box);

  std::unique_ptr<test_support::RenderContext> _gl;
  engine::GLView* _view = nullptr;  ///< retained by the director
  gex::Form* _screen = nullptr;     ///< owned by the running scene
};

}  // namespace ui_test

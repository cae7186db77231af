// The upgrade dialog: the player spends coins to raise the five skills, one
// row each (super mode, side cannons, aim, speed, time stop). With too few
// coins for a level it opens the coin gift (offer 11) on top of itself; coins
// bought there only refresh the count, the player then clicks again.
#pragma once

#include "gex/Box.h"
#include "gex/EditorWidget.h"

class NodeItem;

class BoxLvUp : public gex::Box {
 public:
  static const char* const kLayoutFile;
  /// The shop offer of coins opened when the player cannot pay a level.
  static constexpr int kCoinGiftId = 11;
  /// z-order and tag of that gift dialog inside this one.
  static constexpr int kGiftZOrder = 100;
  static constexpr int kGiftTag = 100;

  /// Nothing when the layout cannot be built.
  static BoxLvUp* createInst();
  ~BoxLvUp() override;
  /// The layout and the five rows at the player's levels, the list at its top.
  bool init() override;

  /// A row's upgrade button: raises the skill by one level if the player can
  /// pay it, else opens the coin gift.
  void onLvUpClick(engine::Ref* row);
  /// The coin gift sold coins: shows the new count and passes the news on (EVT_BOX_DEAL).
  void onCoinUpdate(engine::Ref* gift);
  /// The close button: posts EVT_BOX_CLOSE and leaves the screen (the gift on top with it).
  void onReturnClick(engine::Ref* sender);

  const gex::WidgetMap& getWidgets() const { return _widgets; }
  /// The row of `type` ("super", "fz", "aim", "fast", "pause"), or nullptr.
  NodeItem* getRow(const std::string& type) const;

 protected:
  BoxLvUp() = default;

 private:
  void showCoins();

  gex::WidgetMap _widgets;  ///< the layout's nodes by name
};

// A big coin reward announced as a number counting up from 0 to the amount
// in about 0.8 s. The kind number picks the artwork
// ("gres/ui/ef_node_coin_<kind>.gui"), so larger rewards look grander: BIG,
// SUPER and MEGA WIN each dim the sea more, pop larger, stay longer, throw
// more coins in more waves (CoinShower: out from behind the plate, down,
// and in a stream to the coin counter) and play a jingle of their own.
#pragma once

#include <functional>

#include "engine/base/Types.h"
#include "gex/EditorWidget.h"
#include "engine/scene/Node.h"

class CoinShower;

class CoinEffectNode : public engine::Node {
 public:
  /// Seconds the count takes to reach the amount.
  static constexpr float kCountTime = 0.8f;

  /// Seconds the play scene shows a burst of `kind`: grander rewards stay
  /// longer; each layout's dimmed sea clears just before.
  static float shownTime(int kind);

  /// The jingle of `kind` ("audio/sfx_win_big.mp3", ..._super, ..._mega), "" for others.
  static const char* jingle(int kind);

  /// Constructed, initialised, autoreleased; nullptr on failure.
  static CoinEffectNode* createInst(int kind, int value);

  /// Where the coins stream to, in the parent's space (call once the node is placed).
  void setCounter(const engine::Vec2& inParent);
  /// Called each time a coin of the shower reaches the counter.
  void setOnCoinHome(std::function<void()> onHome);
  /// The coins of the win; nullptr for a kind without a shower.
  CoinShower* getShower() const { return _shower; }

  ~CoinEffectNode() override;
  using engine::Node::init;
  /// The layout of `kind`, the count at 0 and the per-frame update.
  virtual bool init(int kind, int value);

  /// Plays the kind's jingle.
  void onEnter() override;
  /// Counts on by amount x dt / 0.8 (at least 1 a frame that takes time),
  /// never past the amount, and shows the count in "coin_txt".
  void update(float dt) override;

  int getKind() const { return _kind; }
  int getTarget() const { return _target; }
  int getShown() const { return _shown; }
  const gex::WidgetMap& getWidgets() const { return _widgets; }

 protected:
  CoinEffectNode() = default;

 private:
  void showCount();

  int _kind = 0;
  int _target = 0;  ///< the amount shown at the end
  int _shown = 0;   ///< the amount shown now
  gex::WidgetMap _widgets;  ///< the layout's nodes by name
  CoinShower* _shower = nullptr;  ///< a child
};

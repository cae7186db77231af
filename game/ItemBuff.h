// The badge of an active timed skill: the item's icon inside a countdown ring
// that drains, turns red for its last quarter and disappears when the effect
// ends. The play scene keeps two and starts one whenever a timed skill begins.
#pragma once

#include <string>

#include "data/ConfigTypes.h"
#include "engine/scene/Node.h"
#include "game/NodeClock.h"
#include "gex/EditorWidget.h"

namespace gex {
class ProgressBar;
}

class ItemBuff : public ClockSharing<engine::Node> {
 public:
  static constexpr const char* kLayout = "gres/ui/item_buff.gui";
  /// Part of the time after which the ring turns red and the warning shows.
  static constexpr float kWarnPart = 0.75f;

  /// A new badge showing item `itemId` (autoreleased), or nullptr.
  static ItemBuff* createInst(const std::string& itemId);
  ~ItemBuff() override;

  using engine::Node::init;
  /// Loads the layout; anchor (0.5, 0.5); the size of "back_img"; the ring
  /// drains the other way round; setInfo(itemId).
  virtual bool init(const std::string& itemId);
  virtual const stItemInfo& getInfo() const { return _info; }

  /// The item's record; a full ring and the item's second icon.
  void setInfo(const std::string& itemId);
  /// "timer_bar", or nullptr when the layout has none.
  gex::ProgressBar* getBar() const { return _bar; }
  /// "timer_end", the warning shown in the last quarter.
  engine::Node* getTimeEnd() const { return _timeEnd; }

  /// Shows the badge for an effect lasting `seconds` and counts it down:
  /// 100 to 25 percent in three quarters of the time, red, 25 to 0 in the
  /// last quarter, white again; the warning shows for the last quarter and
  /// the badge hides itself at the end. Actions of an earlier start go on.
  void runTimeBuff(const std::string& itemId, float seconds);

  const gex::WidgetMap& getWidgets() const { return _widgets; }

 private:
  ItemBuff() = default;

  stItemInfo _info;
  gex::WidgetMap _widgets;
  gex::ProgressBar* _bar = nullptr;   ///< in the badge's tree
  engine::Node* _timeEnd = nullptr;   ///< in the badge's tree
  engine::Sprite* _itemImg = nullptr; ///< in the badge's tree
};

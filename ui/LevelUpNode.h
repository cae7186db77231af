// The new-level announcement: the level number and what the level unlocks
// (a cannon, a shot multiplier, or nothing) from the player level table,
// laid out by "gres/ui/sp_levelup.gui".
#pragma once

#include "gex/EditorWidget.h"
#include "engine/scene/Node.h"

class LevelUpNode : public engine::Node {
 public:
  static const char* const kLayoutFile;  ///< "gres/ui/sp_levelup.gui"

  /// Constructed, initialised, autoreleased; nullptr on failure.
  static LevelUpNode* createInst(int lv);

  ~LevelUpNode() override;
  using engine::Node::init;
  /// Shows level `lv` and one unlock line: the multiplier when the level
  /// opens one (with or without a cannon), else the cannon, else no unlock
  /// section at all.
  virtual bool init(int lv);

  const gex::WidgetMap& getWidgets() const { return _widgets; }

 protected:
  LevelUpNode() = default;

 private:
  engine::Node* widget(const char* name) const;

  gex::WidgetMap _widgets;  ///< the layout's nodes by name
};

// One row of the upgrade dialog: a skill's icon and name, its current level
// with that level's description, the price of the next level and an upgrade
// button ("up_btn", hidden at the last level, grey while the coins do not
// reach the price, reported as the row's EVT_NODE_CLICK).
#pragma once

#include <string>

#include "data/ConfigTypes.h"
#include "ui/NodeRow.h"

class NodeItem : public NodeRow {
 public:
  static const char* const kLayoutFile;

  static NodeItem* createInst();
  ~NodeItem() override;
  bool init() override;

  virtual std::string getType() const { return _type; }
  /// The skill of the row; set before setInfo.
  virtual void setType(const std::string& type) { _type = type; }
  /// The upgrade table's record of the level shown.
  virtual stLvUpInfo getInfo() const { return _info; }
  /// Shows level `lv` of the row's skill.
  void setInfo(int lv);
  /// Greys the upgrade button while the player's coins do not reach the
  /// price (a click still answers, offering coins).
  void showAffordable();

 protected:
  NodeItem() = default;

 private:
  std::string _type;
  stLvUpInfo _info;
};

// The new-level announcement. The layout's unlock nodes are spelled
// "unlcok_..." and are looked up exactly so.
#include "ui/LevelUpNode.h"

#include <string>

#include "data/Config.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/Sprite.h"
#include "gex/EditorMgr.h"
#include "gex/Helpers.h"
#include "ui/WidgetLookup.h"

// Fills a level-up layout from one record of the player level table. init first writes the level
// number and any unlock values, then decides which unlock line stays visible and moves it to the
// height of "unlcok_img". Nodes the layout lacks are skipped, so init fails only when the base
// node does.
const char* const LevelUpNode::kLayoutFile = "gres/ui/sp_levelup.gui";

LevelUpNode* LevelUpNode::createInst(int lv) {
  return engine::makeAutoreleased(new LevelUpNode(), [lv](LevelUpNode& node) { return node.init(lv); });
}

LevelUpNode::~LevelUpNode() = default;

engine::Node* LevelUpNode::widget(const char* name) const { return ui::findWidget(_widgets, name).getNode(); }

bool LevelUpNode::init(int lv) {
  if (!engine::Node::init()) return false;
  // A 0 in open_weapon or open_per means that the level opens nothing of that kind.
  const stUserLvInfo info = Config::getUserLvInfo(lv);
  _widgets = gex::EditorMgr::sharedEditorMgr()->loadUI(this, kLayoutFile);
  auto atlas = [this](const char* name) { return ui::findWidget(_widgets, name).asLabelAtlas(); };
  if (engine::LabelAtlas* level = atlas("lv_txt")) level->setString(std::to_string(lv));

  engine::Sprite* item = ui::findWidget(_widgets, "unlcok_item").asSprite();
  if (info.open_weapon != 0 && item)
    item->setSpriteFrame(gex::safeSpriteFrame(Config::getWeaponInfo(info.open_weapon).icon));
  if (info.open_per != 0) {
    if (engine::LabelAtlas* per = atlas("unlcok_per_txt")) per->setString(std::to_string(info.open_per));
  }

  engine::Node* line = widget("unlcok_img");
  // The one visible unlock line is placed at this height; when the node is missing, the lines keep
  // their layout positions.
  const float lineY = line ? line->getPositionY() : 0.f;
  // With open_weapon 3 and open_per 0, the last branch hides the multiplier and moves the cannon
  // icon. With open_weapon 3 and open_per 50, the middle branch hides the icon, although its frame
  // was set above.
  if (info.open_weapon == 0 && info.open_per == 0) {
    if (engine::Node* back = widget("back_img")) back->setVisible(false);
  } else if (info.open_per != 0) {
    // One line only: a multiplier wins over a cannon opened at the same level.
    if (item) item->setVisible(false);
    if (engine::Node* per = widget("unlcok_per_img"); per && line) per->setPositionY(lineY);
  } else {
    if (engine::Node* per = widget("unlcok_per_img")) per->setVisible(false);
    if (item && line) item->setPositionY(lineY);
  }
  return true;
}

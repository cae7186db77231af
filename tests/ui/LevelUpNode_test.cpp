// The new-level announcement on the game's own layout and level table: the
// level number, and the one unlock line it shows (a cannon alone, a
// multiplier with or without a cannon, or no unlock section at all), each
// drawn over the sea.
#include "ui/LevelUpNode.h"

#include <gtest/gtest.h>

#include <string>

#include "EffectTestEnv.h"
#include "data/Config.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "ui/WidgetLookup.h"

namespace {

class LevelUpNodeTest : public effect_test::ContentTest {
 protected:
  engine::Node* node(const LevelUpNode& up, const char* name) const {
    return ui::findWidget(up.getWidgets(), name).getNode();
  }
  /// Drawn: the node and every node above it visible.
  static bool shown(const engine::Node* n) {
    for (; n; n = n->getParent())
      if (!n->isVisible()) return false;
    return true;
  }
};

TEST_F(LevelUpNodeTest, ALevelShowsItsNumberAndOneUnlockLine) {
  // A level that opens a cannon and a multiplier at once (the table has none).
  stUserLvInfo both;
  both.lv = 30;
  both.open_weapon = 4;
  both.open_per = 7;
  Config::_mapUserLvInfo[30] = both;
  enum class Line { Cannon, Multiplier, None };
  const struct {
    const char* name;
    int lv;
    Line line;
  } cases[] = {
      {"a cannon alone", 5, Line::Cannon},
      {"a multiplier alone", 4, Line::Multiplier},
      {"a cannon and a multiplier: the multiplier line", 30, Line::Multiplier},
      {"nothing", 2, Line::None},
  };
  engine::Sprite* sea = engine::Sprite::create("gres/map_bg_0.jpg");
  ASSERT_NE(sea, nullptr);
  sea->setAnchorPoint(engine::Vec2(0.f, 0.f));
  scene()->addChild(sea);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const stUserLvInfo info = Config::getUserLvInfo(c.lv);
    const Line tabled = info.open_per != 0 ? Line::Multiplier : info.open_weapon != 0 ? Line::Cannon : Line::None;
    ASSERT_EQ(tabled, c.line) << "the level table no longer has this case at level " << c.lv;
    LevelUpNode* up = LevelUpNode::createInst(c.lv);
    ASSERT_NE(up, nullptr);
    engine::Node* line = node(*up, "unlcok_img");
    auto* item = dynamic_cast<engine::Sprite*>(node(*up, "unlcok_item"));
    engine::Node* per = node(*up, "unlcok_per_img");
    engine::Node* back = node(*up, "back_img");
    auto* perText = dynamic_cast<engine::LabelAtlas*>(node(*up, "unlcok_per_txt"));
    auto* lvText = dynamic_cast<engine::LabelAtlas*>(node(*up, "lv_txt"));
    ASSERT_TRUE(line && item && per && back && perText && lvText) << "the layout has every unlock node";
    EXPECT_EQ(lvText->getString(), std::to_string(c.lv));

    switch (c.line) {
      case Line::Cannon:
        EXPECT_TRUE(shown(item));
        EXPECT_FALSE(shown(per));
        EXPECT_EQ(item->getPositionY(), line->getPositionY());
        EXPECT_TRUE(item->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
            Config::getWeaponInfo(info.open_weapon).icon)))
            << "the icon of cannon " << info.open_weapon;
        EXPECT_TRUE(back->isVisible());
        break;
      case Line::Multiplier:
        EXPECT_FALSE(shown(item));
        EXPECT_TRUE(shown(per));
        EXPECT_EQ(per->getPositionY(), line->getPositionY());
        EXPECT_EQ(perText->getString(), std::to_string(info.open_per));
        EXPECT_TRUE(back->isVisible());
        break;
      case Line::None:
        EXPECT_FALSE(back->isVisible());
        EXPECT_FALSE(shown(item) || shown(per)) << "no unlock line without its panel";
        break;
    }
    scene()->addChild(up, 90, 90);
    frames(30, 1.f / 60.f);  // half a second: grown to full size
    EXPECT_TRUE(effect_test::saveShot("level_up_" + std::to_string(c.lv), 960, 540));
    frames(126, 1.f / 60.f);  // 2.6 s: faded out, every line with the panel
    for (const char* name : {"banner", "lv_txt", "back_img", "weapon_caption", "unlcok_per_txt"})
      EXPECT_EQ(static_cast<int>(node(*up, name)->getDisplayedOpacity()), 0) << name;
    up->removeFromParent();
  }
}

}  // namespace

// Every layout the game opens by name holds the nodes its code looks up,
// each of the kind the code casts it to; nets and bullets have the sizes the
// hit tests rely on. A failure names the file and the node.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionShape.h"
#include "ContentEnv.h"
#include "data/Config.h"
#include "engine/nodes/LabelTTF.h"
#include "gex/EditorMgr.h"
#include "gex/ScrollView.h"
#include "gex/SortNode.h"

namespace {

using content_test::loadLayout;

// Holds each layout against a list of node names and kinds. A test builds the list, and
// expectNodes loads the file through the game's loader, finds each name in the loader's widget map
// and lets isKind try the cast. The map belongs to the shared EditorMgr, so a test that wants more
// from a layout reads it straight after expectNodes, before another layout is loaded. Bullets,
// nets and cannons get further checks on sizes, movements and closing actions, partly from the
// built nodes and partly from the JSON document.
enum class Kind { Any, Sprite, Atlas, BMFont, Clickable, Bar, Armature, List, Text };

// One demand on a layout: the exact name in the widget map and the cast that must succeed on it.
struct Need {
  std::string name;
  Kind kind;
};

// A new Kind needs a case here and in isKind. Without them its name prints as "?" and isKind
// answers false, so each need of that kind is reported as a failure.
const char* kindName(Kind k) {
  switch (k) {
    case Kind::Any: return "any node";
    case Kind::Sprite: return "sprite";
    case Kind::Atlas: return "character-map label";
    case Kind::BMFont: return "bitmap-font label";
    case Kind::Clickable: return "clickable node";
    case Kind::Bar: return "progress bar";
    case Kind::Armature: return "armature";
    case Kind::List: return "scroll view with a grid container";
    case Kind::Text: return "text label";
  }
  return "?";
}

// The kinds are not exclusive: a character-map label passes as Atlas, as Text and as Any. List the
// narrowest kind the using code casts to, since Any accepts whatever node carries the name.
bool isKind(const gex::EditorWidget& w, Kind k) {
  switch (k) {
    case Kind::Any: return w.getNode() != nullptr;
    case Kind::Sprite: return w.asSprite() != nullptr;
    case Kind::Atlas: return w.asLabelAtlas() != nullptr;
    case Kind::BMFont: return w.asLabelBMFont() != nullptr;
    case Kind::Clickable: return w.asExNode() != nullptr;
    case Kind::Bar: return w.asProgressBar() != nullptr;
    case Kind::Armature: return w.asArmature() != nullptr;
    case Kind::List:
      // The scroll view is tested first because getContainer is called on it. A scroll view with
      // another sort of container fails too.
      return w.asScrollView() && dynamic_cast<gex::SortNode*>(w.asScrollView()->getContainer());
    case Kind::Text:
      // Any of the three label classes will do. A dynamic_cast of a null node gives null, so an
      // empty widget is simply no match.
      return w.asLabelAtlas() || w.asLabelBMFont() || dynamic_cast<engine::LabelTTF*>(w.getNode());
  }
  return false;
}

/// Loads `path` and reports every needed node that is missing or of another kind.
void expectNodes(const std::string& path, const std::vector<Need>& needs) {
  // The returned holder is not needed: the checks go by name through the loader's map.
  loadLayout(path);
  const auto& widgets = gex::EditorMgr::sharedEditorMgr()->getWidgets();
  // Not fatal, so an empty layout is reported here and then again for each node it lacks.
  EXPECT_FALSE(widgets.empty()) << path << ": the layout builds nothing";
  for (const Need& n : needs) {
    auto it = widgets.find(n.name);
    // An entry without a node counts as missing, which also means isKind is only asked about
    // widgets that have one.
    if (it == widgets.end() || !it->second.getNode()) {
      ADD_FAILURE() << path << ": node \"" << n.name << "\" is missing (needs a " << kindName(n.kind) << ")";
    } else if (!isKind(it->second, n.kind)) {
      ADD_FAILURE() << path << ": node \"" << n.name << "\" is not a " << kindName(n.kind);
    }
  }
}

// Written as a function because many names follow a pattern: 20 are listed, 4 buttons, 6 button
// and count pairs and 3 bars are added by the loops, 39 needs in all.
std::vector<Need> playSceneNeeds() {
  std::vector<Need> n = {{"back_img", Kind::Any},       {"weapon_node", Kind::Any},
                         {"fz_node0", Kind::Any},       {"fz_node1", Kind::Any},
                         {"weapon_add_btn", Kind::Clickable}, {"weapon_sub_btn", Kind::Clickable},
                         {"per_btn", Kind::Clickable},  {"per_txt", Kind::Atlas},
                         {"coin_txt", Kind::Atlas},     {"coin_img", Kind::Any},
                         {"coin_add_btn", Kind::Clickable}, {"user_lv", Kind::Atlas},
                         {"user_exp_bar", Kind::Bar},   {"power_bar", Kind::Bar},
                         {"combo_node", Kind::Any},     {"combo_bar", Kind::Bar},
                         {"combo_txt", Kind::BMFont},   {"combo_lv_txt", Kind::BMFont},
                         {"combo_fish_txt", Kind::BMFont}, {"combo_coin_txt", Kind::BMFont}};
  for (const char* b : {"shop_btn", "uplv_btn", "set_btn", "newbie_btn"}) n.push_back({b, Kind::Clickable});
  for (const char* s : {"pause", "fast", "aim", "fz", "vortex", "laser"}) {
    // "pause" gives the needs "pause_btn" and "pause_num_txt".
    n.push_back({std::string(s) + "_btn", Kind::Clickable});
    n.push_back({std::string(s) + "_num_txt", Kind::BMFont});
  }
  for (int i = 1; i <= 3; ++i) n.push_back({"feverbar_" + std::to_string(i), Kind::Sprite});
  return n;
}

TEST(ContentLayouts, ScreensAndDialogsHoldTheNodesTheirCodeUses) {
  // Names are compared letter for letter, so renaming a node means changing the layout, the code
  // that looks it up and this table together.
  const std::vector<std::pair<std::string, std::vector<Need>>> layouts = {
      {"gres/ui/form_main.gui", playSceneNeeds()},
      {"gres/ui/form_menu.gui", {{"entry_btn", Kind::Clickable}, {"back_img", Kind::Any}, {"top_img", Kind::Any}}},
      {"gres/ui/item_buff.gui",
       {{"back_img", Kind::Sprite}, {"timer_bar", Kind::Bar}, {"item_img", Kind::Sprite}, {"timer_end", Kind::Any}}},
      {"gres/ui/box_shop.gui", {{"return_btn", Kind::Clickable}, {"items_sv", Kind::List}, {"coin_txt", Kind::Atlas}}},
      {"gres/ui/item_shop.gui",
       {{"back_node", Kind::Any}, {"buy_btn", Kind::Clickable}, {"item_img", Kind::Sprite},
        {"name_img", Kind::Sprite}, {"item_num_txt", Kind::Atlas}, {"price_txt", Kind::Text}}},
      {"gres/ui/box_buy_item.gui",
       {{"return_btn", Kind::Clickable}, {"buy_btn", Kind::Clickable}, {"name_img", Kind::Sprite},
        {"item_img", Kind::Sprite}, {"num_txt", Kind::Atlas}, {"des_txt", Kind::BMFont},
        {"pay_mess", Kind::BMFont}, {"buy_img", Kind::Sprite}}},
      {"gres/ui/box_lvup.gui", {{"return_btn", Kind::Clickable}, {"sv", Kind::List}, {"coin_num", Kind::Atlas}}},
      {"gres/ui/item_lvup.gui",
       {{"back_node", Kind::Any}, {"up_btn", Kind::Clickable}, {"item_img", Kind::Sprite}, {"name_img", Kind::Sprite},
        {"lv_txt", Kind::Atlas}, {"des_txt", Kind::BMFont}, {"coin_txt", Kind::Atlas}}},
      {"gres/ui/box_set.gui",
       {{"return_btn", Kind::Clickable}, {"menu_btn", Kind::Clickable}, {"music_btn", Kind::Clickable},
        {"effect_btn", Kind::Clickable}, {"music_0", Kind::Any}, {"music_1", Kind::Any},
        {"effect_0", Kind::Any}, {"effect_1", Kind::Any}}},
      {"gres/ui/box_newbie.gui",
       {{"back_mid", Kind::Any}, {"item", Kind::Sprite}, {"item_name", Kind::Sprite}, {"des", Kind::BMFont}}},
      {"gres/ui/sp_levelup.gui",
       {{"lv_txt", Kind::Atlas}, {"unlcok_item", Kind::Sprite}, {"unlcok_per_txt", Kind::Atlas},
        {"unlcok_per_img", Kind::Any}, {"unlcok_img", Kind::Any}, {"back_img", Kind::Any}}},
  };
  for (const auto& [path, needs] : layouts) expectNodes(path, needs);
  // Covers ef_node_coin_0.gui to ef_node_coin_2.gui, which share one need.
  for (int kind = 0; kind <= 2; ++kind) {
    expectNodes("gres/ui/ef_node_coin_" + std::to_string(kind) + ".gui", {{"coin_txt", Kind::Atlas}});
  }
}

// A gift dialog shows every good of its offer: offers up to 14 by sprite and
// label pairs, later offers by one embedded group per good.
TEST(ContentLayouts, GiftDialogsShowEveryGoodOfTheirOffer) {
  for (int id = 11; id <= 16; ++id) {
    // These four nodes are asked of each gift dialog; the loop below adds those that depend on the
    // goods.
    std::vector<Need> needs = {{"return_btn", Kind::Clickable}, {"buy_btn", Kind::Clickable},
                               {"pay_mess", Kind::BMFont}, {"buy_img", Kind::Sprite}};
    const stShopInfo offer = Config::getShop(id);
    // With no goods the loop below would add nothing and the dialog would pass on its four common
    // nodes alone.
    EXPECT_FALSE(offer.goods.empty()) << "gres/dat/shop.dat: gift offer " << id << " has no goods";
    for (size_t i = 0; i < offer.goods.size(); ++i) {
      const std::string n = "item_" + std::to_string(i);
      // Offer 12 with two goods needs item_0, num_0, item_1 and num_1. Offer 15 with one good
      // needs item_0, item_0-item and item_0-num, where the group's name and a dash lead the names
      // of its parts.
      if (id <= 14) {
        needs.push_back({n, Kind::Sprite});
        needs.push_back({"num_" + std::to_string(i), Kind::Atlas});
      } else {
        needs.push_back({n, Kind::Any});
        needs.push_back({n + "-item", Kind::Sprite});
        needs.push_back({n + "-num", Kind::Atlas});
      }
    }
    expectNodes("gres/ui/box_gift_" + std::to_string(id) + ".gui", needs);
  }
}

TEST(ContentLayouts, EveryCannonShowsAnArmatureThatPlaysItsMovements) {
  for (const auto& [lv, weapon] : Config::_mapWeaponInfo) {
    const std::string path = "gres/ui/" + weapon.gui;
    expectNodes(path, {{"weapon_arm", Kind::Armature}});
    const auto& widgets = gex::EditorMgr::sharedEditorMgr()->getWidgets();
    // An absent shoot_arm is accepted; one that is present must be an armature.
    for (const char* optional : {"shoot_arm"}) {
      auto it = widgets.find(optional);
      if (it != widgets.end() && it->second.getNode()) {
        EXPECT_TRUE(it->second.asArmature()) << path << ": node \"" << optional << "\" is not an armature";
      }
    }
    // The fire and standby movements come from the cannon's armature.
    const rapidjson::Value& root = content_test::document(path);
    // The armature's key is read from the JSON, among the root's direct children only. If
    // weapon_arm sits deeper, the key stays empty and the movement checks below run on an empty
    // armature name.
    std::string key;
    // rapidjson allows HasMember on objects only, so the type test has to come first.
    const rapidjson::Value* children = root.IsObject() && root.HasMember("children") ? &root["children"] : nullptr;
    if (children && children->IsArray()) {
      for (const auto& child : children->GetArray()) {
        if (content_test::text(child, "name") == "weapon_arm") key = content_test::text(child, "key");
      }
    }
    // The table holds just the stem of the movement names: an ani_att of "a" would ask for
    // "a_fire" and "a_standby".
    for (const char* ending : {"_fire", "_standby"}) {
      EXPECT_TRUE(content_test::armatureHasMovement(key, weapon.ani_att + ending))
          << path << ": weapon " << lv << " armature \"" << key << "\" has no movement \"" << weapon.ani_att
          << ending << "\"";
    }
  }
}

TEST(ContentLayouts, BulletsHaveABodyAndNetsASizeAndAnEnd) {
  for (const auto& [lv, bullet] : Config::_mapBulletInfo) {
    const std::string path = "gres/ui/" + bullet.gui;
    expectNodes(path, {{"hit_node", Kind::Any}});
    engine::Node* hit = gex::EditorMgr::sharedEditorMgr()->getWidget("hit_node").getNode();
    // expectNodes has already reported a missing hit_node; this test only keeps the size checks
    // from using a null pointer.
    if (hit) {
      EXPECT_GT(hit->getContentSize().width, 0.f) << path << ": node \"hit_node\" has no width";
      EXPECT_GT(hit->getContentSize().height, 0.f) << path << ": node \"hit_node\" has no height";
    }
    // An empty par means the bullet has no trail, which is allowed.
    if (!bullet.par.empty()) {
      EXPECT_TRUE(gex::EditorMgr::sharedEditorMgr()->readUIFormFile("gres/ui/" + bullet.par))
          << "bullet " << lv << ": trail gres/ui/" << bullet.par << " builds nothing";
    }
  }
  // This net is put in by hand, so it is checked even when no bullet row names it. Nets shared by
  // several bullets are checked once per bullet, which costs time but changes no result.
  std::vector<std::string> nets = {"gres/ui/net_103.gui"};
  for (const auto& [lv, bullet] : Config::_mapBulletInfo) {
    if (!bullet.gui_net.empty()) nets.push_back("gres/ui/" + bullet.gui_net);
  }
  for (const std::string& path : nets) {
    engine::Node* net = gex::EditorMgr::sharedEditorMgr()->readUIFormFile(path);
    // Fatal because the next check reads through the pointer. It ends the whole test, so the nets
    // after a broken one are not looked at in that run.
    ASSERT_TRUE(net) << path << ": the net builds nothing";
    // The product is zero as soon as either side is zero, so one check covers both width and
    // height.
    EXPECT_GT(net->getContentSize().width * net->getContentSize().height, 0.f)
        << path << ": the net's root has no size, so it catches nothing";
    // Looks at the actions written in the net's document, not at the built node, so nothing has to
    // be played to its end.
    EXPECT_TRUE(content_test::endsWith(content_test::elementActions(content_test::document(path)), "RemoveSelf")) << path << ": the net never removes itself";
  }
}

}  // namespace

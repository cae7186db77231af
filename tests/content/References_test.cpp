// Every frame, font, sound, armature, movement, layout and action file that
// the content names exists in the built resources, every file is valid JSON,
// and every element and action is of a kind the loader knows (a misspelt
// kind would silently build nothing).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ContentEnv.h"
#include "data/Config.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"

namespace {

using content_test::fileExists;
using content_test::frameExists;
using content_test::text;

// Walks the content and asks, name by name, whether the thing it names can be found. LayoutChecker
// follows one file's JSON tree, with element and action calling themselves for nested parts and
// fail adding the file and node to each message. The tests feed it the layout and action files,
// then go through the configuration tables and the names used in code. Frames, armatures and
// animations are looked up in the engine's caches, so these checks need the start-up of the test
// environment; files are looked up on the search path. Most failures are not fatal, so one run can
// list many broken names.
const std::set<std::string> kNodeKinds = {
    "EditorNode", "ExNode", "ProgressBar", "Scale9Sprite", "Node", "LayerColor", "Sprite", "SpriteBatchNode",
    "ParticleSystemQuad", "LabelBMFont", "LabelTTF", "LabelAtlas", "Armature", "ScrollView", "PageView", "SortNode"};
// Also decides how a file is read: a root object whose type is in this set is checked as an
// action, anything else as elements. A kind must therefore not stand in both sets.
const std::set<std::string> kActionKinds = {
    "MoveTo", "MoveBy", "ScaleTo", "ScaleBy", "RotateTo", "RotateBy", "DelayTime", "JumpTo", "JumpBy",
    "FadeOut", "FadeIn", "FadeTo", "Show", "Hide", "ToggleVisibility", "RemoveSelf", "FlipX", "FlipY",
    "Place", "CallFunc", "Sequence", "Spawn", "RepeatForever", "Repeat", "EaseIn", "EaseOut"};

/// Checks one layout file, element by element; `where` names the file and the element.
class LayoutChecker {
 public:
  explicit LayoutChecker(std::string file) : _file(std::move(file)) {}

  // A root array is a list of sibling elements. The null value that document() gives for an
  // unreadable file lands in element and is reported as not an object.
  void root(const rapidjson::Value& v) {
    if (v.IsArray()) {
      for (const auto& e : v.GetArray()) element(e);
    } else {
      element(v);
    }
  }

  void element(const rapidjson::Value& e) {
    if (!e.IsObject()) {
      fail("", "an element that is not an object");
      // Leaves here because the member lookups below need an object. The later faults do not
      // return, so one element can report several.
      return;
    }
    const std::string name = text(e, "name"), type = text(e, "type");
    if (name.empty()) fail(name, "an element without a name");
    if (!kNodeKinds.count(type)) fail(name, "unknown kind \"" + type + "\"");
    const bool framed = type == "Sprite" || type == "ExNode" || type == "ProgressBar" || type == "Scale9Sprite";
    // A framed kind may go without an image, except the nine-slice checked next. An image that is
    // present but not a text is looked up as an empty frame name.
    if (framed && e.HasMember("image") && !frameExists(text(e, "image"))) fail(name, "no frame " + text(e, "image"));
    if (type == "Scale9Sprite" && !e.HasMember("image")) fail(name, "a nine-slice without an image");
    if (e.HasMember("frames") && e["frames"].IsArray()) {
      for (const auto& f : e["frames"].GetArray()) {
        if (!f.IsString() || !frameExists(f.GetString())) fail(name, "an animation frame that does not exist");
      }
      // A list of frames must come with its delay, even when the frames themselves are all found.
      if (!e.HasMember("framesDelay")) fail(name, "frames without a framesDelay");
    }
    for (const char* key : {"path", "gui", "actionPath", "spawnPath", "sequencePath"}) {
      // These keys are optional, but once present they must name a file: a blank or non-text value
      // reads as "" and fails.
      if (e.HasMember(key) && !fileExists(text(e, key))) fail(name, std::string(key) + " file " + text(e, key) + " is missing");
    }
    // Here the font is required, unlike the optional keys above: text() gives "" for an absent
    // font, and fileExists refuses that.
    if ((type == "LabelBMFont" || type == "LabelAtlas") && !fileExists(text(e, "font"))) {
      fail(name, "font " + text(e, "font") + " is missing");
    }
    if (e.HasMember("plists") && e["plists"].IsArray()) {
      for (const auto& p : e["plists"].GetArray()) {
        if (!p.IsString() || !fileExists(p.GetString())) fail(name, "a sheet in plists is missing");
      }
    }
    if (type == "Armature") armature(name, e);
    for (const char* key : {"action", "spawnActions", "sequenceActions"}) {
      // The value may be one action or an array of them; action() takes both.
      if (e.HasMember(key)) action(name, e[key]);
    }
    // "back" holds a full element of its own, so it must have a name and a known kind as well.
    if (e.HasMember("back")) element(e["back"]);
    if (e.HasMember("children") && e["children"].IsArray()) {
      for (const auto& c : e["children"].GetArray()) element(c);
    }
  }

  // Descends through lists and wrappers: a Sequence holding an EaseIn that holds a MoveTo is
  // checked at all three levels. `where` stays the name of the element that owns the actions,
  // since an action is reported by its owner.
  void action(const std::string& where, const rapidjson::Value& a) {
    if (a.IsArray()) {
      for (const auto& x : a.GetArray()) action(where, x);
      return;
    }
    // A value that is not an object has the type "" and fails here too. The return therefore also
    // guards the HasMember calls below, which need an object.
    if (!kActionKinds.count(text(a, "type"))) {
      fail(where, "unknown action kind \"" + text(a, "type") + "\"");
      return;
    }
    for (const char* key : {"actions", "spawnActions", "sequenceActions", "action"}) {
      if (a.HasMember(key)) action(where, a[key]);
    }
  }

 private:
  void armature(const std::string& name, const rapidjson::Value& e) {
    const std::string key = text(e, "key");
    if (!engine::ArmatureDataManager::getInstance()->getArmatureData(key)) {
      fail(name, "armature \"" + key + "\" is not registered");
      // Without the armature each movement would be reported as missing too, so one message is
      // enough.
      return;
    }
    // "index" is the name of a movement here, not a number; a numeric value would be looked up as
    // "".
    if (e.HasMember("index") && !content_test::armatureHasMovement(key, text(e, "index"))) {
      fail(name, "armature \"" + key + "\" has no movement \"" + text(e, "index") + "\"");
    }
    if (e.HasMember("names") && e["names"].IsArray()) {
      for (const auto& m : e["names"].GetArray()) {
        if (!m.IsString() || !content_test::armatureHasMovement(key, m.GetString())) fail(name, "a movement in names is missing");
      }
    }
  }

  void fail(const std::string& node, const std::string& what) {
    ADD_FAILURE() << _file << ": node \"" << node << "\": " << what;
  }

  std::string _file;
};

TEST(ContentReferences, EveryContentFileIsValidJson) {
  // Counts the files because an absent or empty folder gives an empty list, and the loops would
  // then pass without checking anything.
  size_t files = 0;
  for (const char* folder : {"gres/dat", "gres/ui", "gres/ani"}) {
    // Each ending is tried in each folder, so a layout kept among the tables is parsed as well.
    for (const char* ending : {".dat", ".gui", ".ani"}) {
      for (const std::string& path : content_test::listResources(folder, ending)) {
        std::string error;
        EXPECT_TRUE(content_test::parsesAsJson(path, &error)) << path << ": " << error;
        ++files;
      }
    }
  }
  EXPECT_GT(files, 0u) << "no content files in " << GAME_RES_DIR;
}

TEST(ContentReferences, LayoutsNameOnlyThingsThatExist) {
  for (const char* folder : {"gres/ui", "gres/ani"}) {
    for (const char* ending : {".gui", ".ani"}) {
      for (const std::string& path : content_test::listResources(folder, ending)) {
        const rapidjson::Value& root = content_test::document(path);
        LayoutChecker check(path);
        // Action files hold one action object; the rest are element trees.
        if (root.IsObject() && kActionKinds.count(text(root, "type"))) {
          // An action file has no node to name, so its failures carry an empty node name.
          check.action("", root);
        } else {
          check.root(root);
        }
      }
    }
  }
}

TEST(ContentReferences, TablesNameOnlyThingsThatExist) {
  const rapidjson::Value& ini = content_test::document("gres/dat/ini.dat");
  // Fatal, like the list checks below, because the code goes on to index into the value, and
  // rapidjson requires an object and an existing member for that.
  ASSERT_TRUE(ini.IsObject()) << "gres/dat/ini.dat: not an object";
  for (const char* key : {"plists", "musics", "effect"}) {
    ASSERT_TRUE(ini.HasMember(key) && ini[key].IsArray()) << "gres/dat/ini.dat: no list \"" << key << "\"";
    for (const auto& f : ini[key].GetArray()) {
      // The type test comes first, as GetString may only be called on a text; the message repeats
      // it and prints "?" for other values.
      EXPECT_TRUE(f.IsString() && fileExists(f.GetString())) << "gres/dat/ini.dat: " << key << " file is missing: "
                                                             << (f.IsString() ? f.GetString() : "?");
    }
  }
  for (const auto& a : ini["arm"].GetArray()) {
    // Asks the registry instead of the disk, so an armature whose file is there but did not
    // register fails too.
    EXPECT_TRUE(engine::ArmatureDataManager::getInstance()->getArmatureData(a.GetString()))
        << "gres/dat/ini.dat: armature " << a.GetString() << " did not load";
  }
  for (const auto& [id, item] : Config::_mapItemInfo) {
    // The item's name is a frame as well, a picture of the text, so it is checked like the two
    // icons.
    for (const std::string& f : {item.icon, item.icon1, item.name}) {
      EXPECT_TRUE(frameExists(f)) << "gres/dat/item.dat: item " << id << " names a missing frame " << f;
    }
  }
  for (const auto& [lv, w] : Config::_mapWeaponInfo) {
    EXPECT_TRUE(frameExists(w.icon)) << "gres/dat/weapon.dat: weapon " << lv << " icon " << w.icon;
    // The tables hold bare file names; the folder is put in front here, "gres/ui/" for layouts and
    // "audio/" for sounds.
    EXPECT_TRUE(fileExists("gres/ui/" + w.gui)) << "gres/dat/weapon.dat: weapon " << lv << " layout " << w.gui;
    // A cannon without a sound is allowed.
    if (!w.shoot_sound.empty()) {
      EXPECT_TRUE(fileExists("audio/" + w.shoot_sound)) << "gres/dat/weapon.dat: weapon " << lv << " sound " << w.shoot_sound;
    }
  }
  for (const auto& [lv, b] : Config::_mapBulletInfo) {
    for (const std::string& f : {b.gui, b.gui_net, b.par}) {
      // Any of the three may be empty in this check; only a name that is given must lead to a
      // file.
      if (!f.empty()) {
        EXPECT_TRUE(fileExists("gres/ui/" + f)) << "gres/dat/bullet.dat: bullet " << lv << " layout " << f;
      }
    }
  }
  for (const auto& [id, offer] : Config::_mapShopInfo) {
    for (const sGoodsInfo& g : offer.goods) {
      EXPECT_TRUE(frameExists(g.icon)) << "gres/dat/shop.dat: offer " << id << " icon " << g.icon;
      EXPECT_TRUE(frameExists(g.name)) << "gres/dat/shop.dat: offer " << id << " name " << g.name;
    }
  }
  for (const auto& [id, task] : Config::_mapTaskInfo) {
    EXPECT_TRUE(frameExists(task.icon)) << "gres/dat/task.dat: task " << id << " icon " << task.icon;
  }
  for (const auto& [lv, fish] : Config::_mapFishInfo) {
    // Checks that the animation name yields at least one frame. Each fish needs `ani`, while
    // `ani_catch` may be left empty.
    EXPECT_FALSE(Config::getAniArray(fish.ani).empty()) << "gres/dat/fish.dat: fish " << lv << " has no frames " << fish.ani;
    if (!fish.ani_catch.empty()) {
      EXPECT_FALSE(Config::getAniArray(fish.ani_catch).empty())
          << "gres/dat/fish.dat: fish " << lv << " has no frames " << fish.ani_catch;
    }
  }
}

// Names the scene code itself uses, outside any table or layout.
TEST(ContentReferences, NamesTheCodeUsesExist) {
  // A name added to the code as a literal has to be added to these lists by hand, since no table
  // or layout leads the checks to it.
  for (const char* f : {"bar_coin.png", "conn_line_h_01.png", "conn_circle_01.png", "shop_queding.png",
                        "shop_buy.png", "error.png"}) {
    EXPECT_TRUE(frameExists(f)) << "frame " << f << " is missing";
  }
  for (const char* f : {"audio/sfx_coin.mp3", "audio/sfx_coins.mp3", "audio/bgm_scene2.mp3", "audio/bgm_opening.mp3",
                        "gres/font/atlas_gold.png", "gres/bg_menu.jpg", "gres/map_bg_0.jpg", "gres/map_bg_1.jpg",
                        "gres/map_bg_2.jpg", "gres/map_bg_3.jpg", "gres/dat/user_ini.dat", "gres/ui/net_103.gui"}) {
    EXPECT_TRUE(fileExists(f)) << "file " << f << " is missing";
  }
  // Pairs of armature and movement; an armature stands once for each movement asked of it.
  const std::pair<const char*, const char*> movements[] = {
      {"target_2", "target_3"}, {"finger", "click"}, {"finger", "click_2"}};
  for (const auto& [arm, movement] : movements) {
    EXPECT_TRUE(content_test::armatureHasMovement(arm, movement)) << "armature " << arm << " has no movement " << movement;
  }
  for (const char* name : {"conn_circle", "conn_line_h"}) {
    engine::Animation* a = engine::AnimationCache::getInstance()->getAnimation(name);
    // The pointer is tested first, so an animation that is not in the cache fails the check
    // instead of crashing it.
    EXPECT_TRUE(a && !a->getFrames().empty()) << "animation " << name << " has no frames";
  }
}

}  // namespace

// playtour: screenshots of the real play scene in the moments a player meets,
// for looking at how the game presents itself. Each scene of the tour is a
// short run of app::PlayDriver on the built content in a hidden 960 x 540
// window (Mesa's software GL), driven through the scene's own buttons and
// entry points, and writes its pictures as OUT_DIR/<scene>_<moment>.png.
//
//   playtour RES_DIR OUT_DIR SCENE     one scene (a fresh process each, so
//                                      no scene inherits another's caches)
//   playtour --list                    the scene names, one a line
//
// Scenes: the first minute of a new player (entry, 1.5 s, 10 s, 60 s after
// the welcome gift), a catch, a middle or big fish caught in the open, the
// sunny reef's light with a big fish in it, the three coin bursts, a level-up alone and one
// during a MEGA WIN, every skill (the time stop over a full sea, the laser
// also on the first frame its beams spark on a fish), every guide step (and
// a tap the guide holds back), every dialog opened from the sea (the
// upgrades also with too few coins for any of them). scripts/play_tour.sh runs them all
// and adds the title and the desktop payment dialog.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/PlayDriver.h"
#include "data/Config.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "game/Fish.h"
#include "game/FormMap.h"
#include "game/SkillLooks.h"
#include "gex/Box.h"
#include "gex/SdkBridge.h"
#include "host/desktop/platform/DesktopPlatform.h"
#include "host/desktop/platform/HiddenGLWindow.h"
#include "host/desktop/platform/Screenshot.h"
#include "ui/BoxBuyItem.h"
#include "ui/BoxGift.h"

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;
constexpr float kDt = 1.f / 60.f;

/// Answers every payment at once: free offers are taken, paid ones paid, so
/// that a gift's OK or a buy button closes its dialog as in the game.
class PayingHost : public gex::SdkHost {
 public:
  void showPay(int, int payPoint) override { gex::onSdkPayCB(1, payPoint); }
  void showExit(const std::string&, const std::string&) override {}
};

/// Presses the real buttons of the sea with the tour's finger (the automatic
/// player fires while the tour lets it) and takes the pictures.
class Tour : public app::PlayPlayer {
 public:
  Tour(std::string out, std::string scene) : _out(std::move(out)), _scene(std::move(scene)) {}

  bool start(const std::string& resDir, int level, uint32_t seed) {
    engine::AutoreleasePool::current();
    app::PlayDriver::Options o;
    o.resDir = resDir;
    o.draw = true;
    o.level = level;
    o.seed = seed;
    o.dt = kDt;
    _driver = std::make_unique<app::PlayDriver>(o);
    _driver->setPlayer(this);
    return _driver->start();
  }

  FormMap& form() const { return *_driver->form(); }
  app::PlayDriver& driver() const { return *_driver; }

  /// The automatic player fires at the nearest fish while on.
  void setFiring(bool on) {
    _firing = on;
    if (!on) _driver->release();
  }

  void beforeFrame(app::PlayDriver& driver) override {
    if (_firing) _shooter.beforeFrame(driver);
  }

  /// Runs the sea on for `seconds` (drawing only the last frame when `shot` names a picture).
  void run(float seconds, const std::string& shot = "") {
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / kDt)));
    engine::Director* director = engine::Director::getInstance();
    for (int i = 0; i < frames; ++i) {
      const bool last = i == frames - 1;
      // Frames between the pictures are stepped without drawing, except the
      // picture's own and the few before it (trails and the vortex read the
      // frames drawn before them).
      director->setRenderer(shot.empty() || i < frames - 3 ? nullptr : _driver->renderer());
      _driver->step();
      if (last && !shot.empty()) save(shot);
    }
    director->setRenderer(_driver->renderer());
  }

  void save(const std::string& moment) {
    glFinish();
    const std::string path = _out + "/" + _scene + "_" + moment + ".png";
    if (!host::saveScreenshot(path, kWidth, kHeight)) {
      std::fprintf(stderr, "playtour: could not write %s\n", path.c_str());
      _failed = true;
    }
  }

  /// A tap on a point of the screen (design points).
  void tap(const engine::Vec2& p) {
    _driver->press(p);
    _driver->step();
    _driver->release();
  }

  /// A tap on a named node of the sea's layout (or of the open dialog).
  bool tapNode(const std::string& name) {
    const engine::Node* node = nullptr;
    if (auto* box = dynamic_cast<gex::Box*>(form().getChildByTag(FormMap::kDialogTag))) node = findByName(box, name);
    if (!node) {
      auto it = form().getWidgets().find(name);
      if (it != form().getWidgets().end()) node = it->second.getNode();
    }
    if (!node || !node->getParent()) {
      std::fprintf(stderr, "playtour: %s: no node \"%s\" to tap\n", _scene.c_str(), name.c_str());
      _failed = true;
      return false;
    }
    const engine::Size s = node->getContentSize();
    tap(node->convertToWorldSpace(engine::Vec2(s.width * 0.5f, s.height * 0.5f)));
    return true;
  }

  /// Runs on frame by frame, each one drawn, until `ready` holds (at most
  /// `limit` seconds) and takes that frame as `shot`; false if it never held.
  bool runUntil(const std::function<bool()>& ready, float limit, const std::string& shot) {
    for (float t = 0.f; t < limit; t += kDt) {
      _driver->step();
      if (ready()) {
        save(shot);
        return true;
      }
    }
    return false;
  }

  /// Runs on until a fish is caught (at most `limit` seconds); false if none was.
  bool runToCatch(float limit) {
    for (float t = 0.f; t < limit; t += kDt) {
      for (const auto& fish : form().getFishes())
        if (fish->getState() == FISH_STATE_CATCH) return true;
      run(kDt);
    }
    return false;
  }

  bool failed() const { return _failed; }

 private:
  /// A named node of the open gift or buy-item dialog.
  static const engine::Node* findByName(const engine::Node* box, const std::string& name) {
    const gex::WidgetMap* widgets = nullptr;
    if (auto* gift = dynamic_cast<const BoxGift*>(box)) widgets = &gift->getWidgets();
    if (auto* item = dynamic_cast<const BoxBuyItem*>(box)) widgets = &item->getWidgets();
    if (!widgets) return nullptr;
    auto it = widgets->find(name);
    return it == widgets->end() ? nullptr : it->second.getNode();
  }

  std::string _out;
  std::string _scene;
  std::unique_ptr<app::PlayDriver> _driver;
  app::NearestFishPlayer _shooter;
  bool _firing = false;
  bool _failed = false;
};

}  // namespace

namespace {

// [SECTION] Scenes

const char* const kSkills[] = {"pause", "fast", "aim", "fz", "vortex", "laser"};

/// The level each skill opens at, from the level table.
int unlockLevel(const std::string& item) {
  for (const auto& [lv, info] : Config::_mapUserLvInfo)
    if (info.open_item == item) return lv;
  return 0;
}

/// Raises the player's experience past the current level's threshold: the
/// next level comes with its unlocks and its announcement.
void levelUp(Tour& tour) {
  const int lv = Config::_userInfo.getLv();
  tour.form().setExp(Config::getUserLvInfo(lv).exp + 1);
}

/// A seasoned player with three of every skill on a sea that has filled up.
void seasoned(Tour& tour) {
  for (const char* id : kSkills) Config::_userInfo.addItemNum(id, 3);
  tour.form().updateItemNum();
  tour.run(2.5f);
}

/// Pictures at moments of a scene: the sea runs on to each (seconds from the last) and is taken.
struct Moment {
  float after;
  const char* name;
};
void takeMoments(Tour& t, std::initializer_list<Moment> moments) {
  for (const Moment& m : moments) t.run(m.after, m.name);
}

/// A new player: the welcome gift at entry, taken; the sea a moment, ten
/// seconds and a minute of steady play later.
bool firstMinute(Tour& t) {
  t.run(0.1f, "entry");
  if (!t.tapNode("buy_btn")) return false;
  t.setFiring(true);
  t.run(1.5f, "1.5s");
  t.run(8.5f, "10s");
  t.run(50.f, "60s");
  return true;
}

bool catchScene(Tour& t) {
  t.run(1.f);
  t.setFiring(true);
  if (!t.runToCatch(30.f)) return false;
  takeMoments(t, {{0.1f, "0.1s"}, {0.3f, "0.4s"}, {0.5f, "0.9s"}});
  return true;
}

/// A middle or big fish swimming well inside the screen, or nullptr.
Fish* fishInView(Tour& t, float minWidth, int minKind = 0) {
  for (const auto& fish : t.form().getFishes()) {
    const engine::Vec2 p = fish->getPosition();
    if (fish->getState() == FISH_STATE_MOVE && fish->getInfo().lv >= minKind &&
        fish->getContentSize().width >= minWidth && p.x > 220.f && p.x < 740.f && p.y > 170.f && p.y < 430.f)
      return fish.get();
  }
  return nullptr;
}

/// Swimming fish whose middle is in the open water, clear of the screen's sides and the console.
int fishInTheOpen(Tour& t) {
  int n = 0;
  for (const auto& fish : t.form().getFishes()) {
    if (fish->getState() != FISH_STATE_MOVE || !fish->getParent()) continue;
    const engine::Vec2 p = fish->getParent()->convertToWorldSpace(fish->getPosition());
    if (p.x > 160.f && p.x < 800.f && p.y > 120.f && p.y < 480.f) ++n;
  }
  return n;
}

/// The play form's picture of the running skills.
const SkillLooks* skillLooks(Tour& t) {
  for (engine::Node* child : t.form().getChildren())
    if (auto* looks = dynamic_cast<const SkillLooks*>(child)) return looks;
  return nullptr;
}

/// The sunny reef with its light and a big fish in it: the floor is changed
/// to the reef and has faded in before the pictures.
bool seaReef(Tour& t) {
  seasoned(t);
  while (t.form().getMapIndex() != 0) t.form().changeMap();
  t.run(2.2f, "light");
  for (float waited = 0.f; waited < 60.f && !fishInView(t, 250.f, 10); waited += 0.25f) t.run(0.25f);
  t.run(kDt, "big_fish");
  return true;
}

/// A middle or big fish caught in the open: the flash, the pop, the coins
/// bursting out of it and its flip.
bool catchBig(Tour& t) {
  seasoned(t);
  Fish* fish = nullptr;
  for (float waited = 0.f; waited < 60.f && !(fish = fishInView(t, 130.f)); waited += 0.25f) t.run(0.25f);
  if (!fish) return false;
  t.form().onFishCatch(fish, 1, true);
  t.run(0.05f, "0.05s");
  t.run(0.15f, "0.2s");
  t.run(0.3f, "0.5s");
  t.run(0.4f, "0.9s");
  return true;
}

/// One coin burst from the moment it starts to its end.
bool burst(Tour& t, int kind, int amount) {
  seasoned(t);
  t.form().showCoinSp(kind, amount, 0.f);
  takeMoments(t, {{0.25f, "0.25s"}, {0.5f, "0.75s"}, {0.75f, "1.5s"}, {1.f, "2.5s"}, {1.f, "3.5s"}});
  return true;
}

bool levelUpAlone(Tour& t) {
  seasoned(t);
  levelUp(t);
  takeMoments(t, {{0.5f, "0.5s"}, {1.f, "1.5s"}, {1.5f, "3s"}});
  return true;
}

/// A level gained while the MEGA WIN counts: the level is the player's at
/// once, its announcement waits its turn.
bool levelUpDuringBurst(Tour& t) {
  seasoned(t);
  t.form().showCoinSp(2, 25000, 0.f);
  t.run(0.3f);
  levelUp(t);
  takeMoments(t, {{0.2f, "0.5s"}, {1.f, "1.5s"}, {1.5f, "3s"}, {1.f, "4s"}, {1.f, "5s"}, {1.f, "6s"}});
  return true;
}

bool skill(Tour& t, const std::string& id) {
  seasoned(t);
  const engine::Vec2 sea(560.f, 330.f);
  if (id == "pause") {
    // A full sea, so that the ice shows on many fish.
    for (float waited = 0.f; waited < 30.f && fishInTheOpen(t) < 8; waited += 0.25f) t.run(0.25f);
    if (!t.tapNode("pause_btn")) return false;
    takeMoments(t, {{0.3f, "0.3s"}, {1.2f, "1.5s"}});
    return true;
  }
  if (id == "vortex" || id == "laser") {
    if (!t.tapNode(id + "_btn")) return false;
    t.run(1.f, "armed");
    t.tap(sea);
    takeMoments(t, {{0.3f, "0.3s"}, {1.2f, "1.5s"}, {1.5f, "3s"}});
    if (id == "laser") {
      // Once more, on the first frame its beams cross a fish: the sparks where they hit.
      t.run(1.f);
      if (!t.tapNode("laser_btn")) return false;
      t.run(0.5f);
      t.tap(sea);
      const SkillLooks* looks = skillLooks(t);
      return looks && t.runUntil([looks] { return looks->getSparksShown() > 0; }, 3.f, "sparks");
    }
    return true;
  }
  if (id == "super") {
    Config::_userInfo.setPower(1 << 30);
    t.form().updatePower();
    t.run(0.5f, "full");
    t.tap(sea);
    t.run(0.8f, "on");
    t.tap(engine::Vec2(420.f, 360.f));
    t.run(0.25f, "volley");
    return true;
  }
  // Rapid fire, aim and the side cannons show while the player fires.
  t.setFiring(true);
  t.run(0.5f);
  t.setFiring(false);
  if (!t.tapNode(id + "_btn")) return false;
  t.setFiring(true);
  takeMoments(t, {{0.6f, "0.6s"}, {1.2f, "1.8s"}, {1.5f, "3.3s"}});
  return true;
}

/// A guide step as a new player meets it: the level before the skill's, the
/// level-up that opens it, the guide shown, a tap beside the button that the
/// guide holds back, then the button pressed.
bool guide(Tour& t, const std::string& id) {
  t.run(0.1f);
  if (!t.tapNode("buy_btn")) return false;  // the welcome gift
  UserInfo& user = Config::_userInfo;
  const int opens = unlockLevel(id);
  if (opens < 2) return false;
  user.setLv(opens - 1);
  for (const char* other : kSkills)
    if (unlockLevel(other) < opens) user.addLockItems(other);
  // One of the new skill, so that the guided press starts it.
  user.addItemNum(id, 1);
  t.form().updateItemNum();
  t.form().updateItemState();
  t.run(1.f);
  levelUp(t);
  takeMoments(t, {{1.f, "1s"}, {1.5f, "2.5s"}});
  t.tap(engine::Vec2(360.f, 300.f));
  t.run(0.3f, "held");
  t.run(1.f, "held_1.3s");
  if (!t.tapNode(id + "_btn")) return false;
  t.run(0.5f, "pressed");
  return true;
}

bool dialog(Tour& t, const std::string& name) {
  seasoned(t);
  FormMap& form = t.form();
  if (name == "shop") {
    form.onShopClick(nullptr);
  } else if (name == "lvup") {
    form.onLvUpClick(nullptr);
  } else if (name == "lvup_short") {
    // Coins short of every upgrade's price: each UP shows it cannot be bought.
    Config::_userInfo.setCoin(100);
    form.onLvUpClick(nullptr);
  } else if (name == "set") {
    form.onSetClick(nullptr);
  } else if (name.rfind("buy_", 0) == 0) {
    form.showBuyBox(name.substr(4));
  } else if (name.rfind("gift_", 0) == 0) {
    form.showGift(std::stoi(name.substr(5)), true);
  } else {
    return false;
  }
  t.run(0.7f, "open");
  return true;
}

struct Scene {
  std::string name;
  int level;  ///< the driver's seasoned level; 0 keeps the new player's record
  std::function<bool(Tour&)> play;
};

std::vector<Scene> scenes() {
  std::vector<Scene> list = {
      {"first_minute", 0, firstMinute},
      {"catch", 15, catchScene},
      {"catch_big", 15, catchBig},
      {"sea_reef", 15, seaReef},
      {"burst_big", 15, [](Tour& t) { return burst(t, 0, 1200); }},
      {"burst_super", 15, [](Tour& t) { return burst(t, 1, 6000); }},
      {"burst_mega", 15, [](Tour& t) { return burst(t, 2, 25000); }},
      {"levelup", 15, levelUpAlone},
      {"levelup_during_burst", 15, levelUpDuringBurst},
  };
  for (const char* id : kSkills) list.push_back({std::string("skill_") + id, 15, [id](Tour& t) { return skill(t, id); }});
  list.push_back({"skill_super", 15, [](Tour& t) { return skill(t, "super"); }});
  for (const char* id : kSkills) list.push_back({std::string("guide_") + id, 0, [id](Tour& t) { return guide(t, id); }});
  std::vector<std::string> dialogs = {"shop", "lvup", "lvup_short", "set"};
  for (const char* id : kSkills) dialogs.push_back(std::string("buy_") + id);
  for (int id = 11; id <= 16; ++id) dialogs.push_back("gift_" + std::to_string(id));
  for (const std::string& d : dialogs) list.push_back({"dialog_" + d, 15, [d](Tour& t) { return dialog(t, d); }});
  return list;
}

}  // namespace

int main(int argc, char** argv) {
  host::DesktopPlatform::installShared();
  if (argc == 2 && std::string(argv[1]) == "--list") {
    for (const Scene& s : scenes()) std::printf("%s\n", s.name.c_str());
    return 0;
  }
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::printf(
        "usage: playtour RES_DIR OUT_DIR SCENE   screenshots of one scene of the real sea as\n"
        "                                        OUT_DIR/SCENE_MOMENT.png\n"
        "       playtour --list                  the scene names, one a line\n"
        "       playtour --help                  this text\n");
    return 0;
  }
  if (argc != 4) {
    std::fprintf(stderr, "usage: playtour RES_DIR OUT_DIR SCENE | playtour --list | playtour --help\n");
    return 2;
  }
  const std::string resDir = argv[1], out = argv[2], name = argv[3];
  for (const Scene& s : scenes()) {
    if (s.name != name) continue;
    host::HiddenGLWindow window(kWidth, kHeight);
    if (!window.ok()) {
      std::fprintf(stderr, "playtour: no GL context\n");
      return 1;
    }
    PayingHost host;
    gex::setSdkHost(&host);
    bool ok = false;
    {
      Tour tour(out, name);
      // Every scene plays the same sea each time: the seed and the driven clock are fixed.
      if (!tour.start(resDir, s.level, 5)) {
        std::fprintf(stderr, "playtour: the play scene did not start from %s\n", resDir.c_str());
      } else {
        ok = s.play(tour) && !tour.failed();
        if (!ok) std::fprintf(stderr, "playtour: scene %s did not play through\n", name.c_str());
      }
    }
    gex::setSdkHost(nullptr);
    return ok ? 0 : 1;
  }
  std::fprintf(stderr, "playtour: no scene %s (playtour --list names them)\n", name.c_str());
  return 2;
}

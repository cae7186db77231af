// The dialog demo of the desktop program: a stand-in play screen (the sea
// picture and the controls of "gres/ui/form_main.gui"), the chosen dialog on
// it as the play scene opens dialogs (z-order 100, tag 100) or the newbie
// guide pointing at a skill button the way a level-up points it. Payments go
// to the desktop host's payment dialog like the game's own.
//
// Index: [SECTION] Names, [SECTION] Scene
#include "host/desktop/tools/DialogDemo.h"

#include <cstdio>
#include <functional>
#include <utility>

#include "app/GameApplication.h"
#include "data/Config.h"
#include "engine/armature/Armature.h"
#include "engine/director/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Scene.h"
#include "gex/EditorMgr.h"
#include "gex/ExNode.h"
#include "gex/Form.h"
#include "ui/BoxBuyItem.h"
#include "ui/BoxGift.h"
#include "ui/BoxLvUp.h"
#include "ui/BoxNewbie.h"
#include "ui/BoxSet.h"
#include "ui/BoxShop.h"
#include "ui/FormMenu.h"
#include "ui/SceneFlow.h"

namespace host {
namespace {

// [SECTION] Names

/// A guide step: the skill a new level unlocks, the button it points at and
/// the finger's movement.
struct GuideStep {
  const char* item;
  const char* button;
  const char* movement;
};
const GuideStep kGuideSteps[] = {
    {"pause", "pause_btn", "click"}, {"fast", "fast_btn", "click"},       {"aim", "aim_btn", "click"},
    {"vortex", "vortex_btn", "click_2"}, {"laser", "laser_btn", "click_2"}, {"fz", "fz_btn", "click"},
};
/// Items a buy-item dialog is shown for, and gift offers that have layouts.
const char* const kBuyItems[] = {"pause", "fast", "aim", "fz", "vortex", "laser"};
const int kGiftIds[] = {11, 12, 13, 14, 15, 16};

const char* const kBuyPrefix = "box_buy_item_";
const char* const kGiftPrefix = "box_gift_";
const char* const kGuidePrefix = "newbie_";

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// [SECTION] Scene

/// Seconds before a closed dialog opens again.
constexpr float kReopenDelay = 1.f;
/// z-order and tag the play scene opens its dialogs with.
constexpr int kDialogZOrder = 100;
constexpr int kDialogTag = 100;

class DialogDemoScene : public engine::Scene {
 public:
  using Opener = std::function<gex::Box*()>;

  static DialogDemoScene* create(Opener opener) {
    return engine::makeAutoreleased(new DialogDemoScene(), [&](DialogDemoScene& s) { return s.initWithOpener(opener); });
  }

  /// The stand-in play screen with the play scene's controls.
  gex::Form* screen() const { return _screen; }
  const gex::WidgetMap& controls() const { return _controls; }

  void update(float dt) override {
    // What the dialogs grant is kept, as on the play screen.
    app::GameApplication::saveChangedRecord();
    if (!_opener || _screen->getChildByTag(kDialogTag)) return;
    _closedFor += dt;
    if (_closedFor < kReopenDelay) return;
    _closedFor = 0.f;
    openDialog();
  }

 private:
  bool initWithOpener(Opener opener) {
    if (!engine::Scene::init()) return false;
    if (engine::Sprite* sea = engine::Sprite::create("gres/map_bg_0.jpg")) {
      sea->setAnchorPoint(engine::Vec2(0.f, 0.f));
      addChild(sea, -10);
    }
    _screen = gex::Form::createInst();
    _screen->setIsClaimHitOnly(true);
    addChild(_screen, ui::SceneFlow::kFormZOrder, ui::SceneFlow::kFormTag);
    _controls = gex::EditorMgr::sharedEditorMgr()->loadUI(_screen, "gres/ui/form_main.gui");
    _opener = std::move(opener);
    if (_opener && !openDialog()) return false;
    scheduleUpdate();
    return true;
  }

  bool openDialog() {
    gex::Box* box = _opener();
    if (box) _screen->addChild(box, kDialogZOrder, kDialogTag);
    return box != nullptr;
  }

  gex::Form* _screen = nullptr;  ///< child of the scene
  gex::WidgetMap _controls;      ///< the play screen's controls by name
  Opener _opener;                ///< makes the dialog shown; empty for a guide step
  float _closedFor = 0.f;
};

/// The opener of a dialog demo's name; empty when it names none.
DialogDemoScene::Opener dialogOpener(const std::string& name) {
  if (name == "box_shop") return [] { return BoxShop::createInst(); };
  if (name == "box_lvup") return [] { return BoxLvUp::createInst(); };
  if (name == "box_set") return [] { return BoxSet::createInst(); };
  if (name == "box_buy_item") return [] { return BoxBuyItem::createInst("pause"); };
  if (startsWith(name, kBuyPrefix)) {
    const std::string item = name.substr(std::string(kBuyPrefix).size());
    return [item] { return BoxBuyItem::createInst(item); };
  }
  if (startsWith(name, kGiftPrefix)) {
    const std::string digits = name.substr(std::string(kGiftPrefix).size());
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 6) return {};
    const int id = std::stoi(digits);
    return [id] { return BoxGift::createInst(id); };
  }
  return {};
}

const GuideStep* guideStep(const std::string& name) {
  if (!startsWith(name, kGuidePrefix)) return nullptr;
  const std::string item = name.substr(std::string(kGuidePrefix).size());
  for (const GuideStep& step : kGuideSteps)
    if (item == step.item) return &step;
  return nullptr;
}

/// Points a guide at the step's button as a level-up does: finger on the
/// button playing its movement, the item's panel, and the guide shown. A
/// press of the button ends the step; it comes back two seconds later.
bool showGuideStep(DialogDemoScene* scene, const GuideStep& step) {
  engine::Node* target = nullptr;
  auto it = scene->controls().find(step.button);
  if (it != scene->controls().end()) target = it->second.getNode();
  BoxNewbie* guide = BoxNewbie::createInst();
  if (!target || !guide) return false;
  scene->screen()->addChild(guide, kDialogZOrder);
  guide->setTouchNode(target);
  if (engine::Armature* finger = guide->getFinger()) {
    finger->setPosition(guide->convertToNodeSpace(target->getParent()->convertToWorldSpace(target->getPosition())));
    finger->getAnimation()->play(step.movement, -1, -1, 1);
  }
  guide->setItem(step.item);
  guide->onShow();

  /// Ends the step on a press of its button and shows it again later.
  class StepEnd : public engine::Ref {
   public:
    explicit StepEnd(BoxNewbie* g) : _guide(g) {}
    void onPress(engine::Ref*) {
      _guide->onHide();
      _guide->delayShow(2.f);
    }

   private:
    BoxNewbie* _guide;  ///< lives as long as the scene, as this listener does
  };
  auto end = engine::RefPtr<StepEnd>::adopt(new StepEnd(guide));
  guide->setUserObject(end);  // the guide keeps the listener
  if (auto* button = dynamic_cast<gex::ExNode*>(target))
    button->sharedUIEventMgr()->addEvent(gex::EVT_NODE_CLICK, end, GEX_EVENT_SELECTOR(StepEnd::onPress));
  return true;
}

}  // namespace

DialogDemoOptions extractDialogDemoOptions(std::vector<std::string>& args) {
  DialogDemoOptions o;
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    const bool ours = args[i] == "--demo" && i + 1 < args.size() &&
                      (startsWith(args[i + 1], "box_") || startsWith(args[i + 1], kGuidePrefix));
    if (ours) {
      o.name = args[++i];
    } else {
      rest.push_back(args[i]);
    }
  }
  args = rest;
  return o;
}

const char* dialogDemoUsage() {
  return "  --demo DIALOG           show one dialog or guide step over the sea: box_shop,\n"
         "                          box_buy_item_ITEM, box_gift_ID, box_lvup, box_set,\n"
         "                          newbie_ITEM (payments go to the payment dialog)\n";
}

std::vector<std::string> dialogDemoNames() {
  std::vector<std::string> names = {"box_shop", "box_lvup", "box_set"};
  for (const char* item : kBuyItems) names.push_back(kBuyPrefix + std::string(item));
  for (int id : kGiftIds) names.push_back(kGiftPrefix + std::to_string(id));
  for (const GuideStep& step : kGuideSteps) names.push_back(kGuidePrefix + std::string(step.item));
  return names;
}

bool runDialogDemo(const std::string& name) {
  Config::initLoading();
  if (!ui::SceneFlow::hasForm(ui::SceneKind::Title))
    ui::SceneFlow::registerForm(ui::SceneKind::Title, [] { return FormMenu::createInst(); });

  const GuideStep* step = guideStep(name);
  DialogDemoScene::Opener opener = step ? DialogDemoScene::Opener() : dialogOpener(name);
  DialogDemoScene* scene = (step || opener) ? DialogDemoScene::create(opener) : nullptr;
  if (scene && step && !showGuideStep(scene, *step)) scene = nullptr;
  if (!scene) {
    std::string known;
    for (const std::string& n : dialogDemoNames()) known += " " + n;
    std::fprintf(stderr, "fishgame: the dialog %s does not open (no such dialog, offer or layout); try:%s\n",
                 name.c_str(), known.c_str());
    return false;
  }
  engine::Director::getInstance()->runWithScene(scene);
  return true;
}

}  // namespace host

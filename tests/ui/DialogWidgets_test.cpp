// Dialog layouts run on the engine's own clock: with the layout loader set to
// a screen clock that stands still (as the play scene's does while a dialog
// is open), every dialog still grows into place, and the loader keeps the
// screen's clock for what the screen builds next.
#include "ui/DialogWidgets.h"

#include <functional>

#include "DialogTestEnv.h"
#include "engine/scene/ActionManager.h"
#include "engine/scheduler/Scheduler.h"
#include "gex/EditorMgr.h"
#include "ui/BoxBuyItem.h"
#include "ui/BoxGift.h"
#include "ui/BoxLvUp.h"
#include "ui/BoxSet.h"
#include "ui/BoxShop.h"

namespace {

using ui_test::DialogTest;

class DialogWidgetsTest : public DialogTest {};

TEST_F(DialogWidgetsTest, DialogsGrowInWhileTheScreensClockStandsStill) {
  // A screen clock that never advances: its scheduler has time scale 0 and
  // its action manager is never stepped.
  engine::RefPtr<engine::Scheduler> frozen(new engine::Scheduler());
  frozen->release();
  frozen->setTimeScale(0.f);
  engine::RefPtr<engine::ActionManager> still(new engine::ActionManager());
  still->release();
  gex::EditorMgr* loader = gex::EditorMgr::sharedEditorMgr();
  loader->setScheduler(frozen.get());
  loader->setActionManager(still.get());

  const struct {
    const char* name;
    std::function<gex::Box*()> make;
    std::function<const gex::WidgetMap&(gex::Box*)> widgets;
  } dialogs[] = {
      {"shop", [] { return BoxShop::createInst(); }, [](gex::Box* b) -> const gex::WidgetMap& {
         return static_cast<BoxShop*>(b)->getWidgets();
       }},
      {"buy-item", [] { return BoxBuyItem::createInst("aim"); }, [](gex::Box* b) -> const gex::WidgetMap& {
         return static_cast<BoxBuyItem*>(b)->getWidgets();
       }},
      {"gift", [] { return BoxGift::createInst(16); }, [](gex::Box* b) -> const gex::WidgetMap& {
         return static_cast<BoxGift*>(b)->getWidgets();
       }},
      {"upgrade", [] { return BoxLvUp::createInst(); }, [](gex::Box* b) -> const gex::WidgetMap& {
         return static_cast<BoxLvUp*>(b)->getWidgets();
       }},
      {"settings", [] { return BoxSet::createInst(); }, [](gex::Box* b) -> const gex::WidgetMap& {
         return static_cast<BoxSet*>(b)->getWidgets();
       }},
  };
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.name);
    engine::RefPtr<gex::Box> box(open(d.make()));
    ASSERT_TRUE(box);
    engine::Node* root = node(d.widgets(box.get()), "dialog");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getNumberOfRunningActions(), 0u) << "the opening animation has run to its end";
    EXPECT_FLOAT_EQ(root->getScale(), 1.f);
    EXPECT_EQ(loader->getScheduler(), frozen.get());
    EXPECT_EQ(loader->getActionManager(), still.get());
    box->removeFromParent();
  }
  loader->setScheduler(nullptr);
  loader->setActionManager(nullptr);
}

}  // namespace

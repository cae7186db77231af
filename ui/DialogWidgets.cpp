// Widget helpers shared by the dialogs.
#include "ui/DialogWidgets.h"

#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/ActionManager.h"
#include "engine/scheduler/Scheduler.h"
#include "gex/Box.h"
#include "gex/EditorMgr.h"
#include "gex/ExNode.h"
#include "gex/Helpers.h"
#include "gex/ScrollView.h"
#include "gex/SortNode.h"
#include "gex/TextFit.h"

namespace ui {

// Gives the dialogs a common way to load a layout and work with its nodes by name.
// loadDialogLayout returns the name map, findWidget answers an unknown name with an empty widget,
// and the other helpers check the node's kind before using it, so callers can chain them without
// testing each lookup. For a list, the rows go into the node from listGrid first, and
// showListStart follows once they are all added.
gex::WidgetMap loadDialogLayout(engine::Node* parent, const std::string& file) {
  gex::EditorMgr* loader = gex::EditorMgr::sharedEditorMgr();
  // Both clocks are held here so that they survive while the loader no longer refers to them.
  const engine::RefPtr<engine::Scheduler> scheduler(loader->getScheduler());
  const engine::RefPtr<engine::ActionManager> actions(loader->getActionManager());
  loader->setScheduler(nullptr);
  loader->setActionManager(nullptr);
  gex::WidgetMap widgets = loader->loadUI(parent, file);
  // The loader is shared, so its clocks are put back; otherwise layouts loaded later would lose
  // them too.
  loader->setScheduler(scheduler.get());
  loader->setActionManager(actions.get());
  return widgets;
}

gex::EditorWidget findWidget(const gex::WidgetMap& widgets, const std::string& name) {
  auto it = widgets.find(name);
  return it == widgets.end() ? gex::EditorWidget() : it->second;
}

void setWidgetFrame(const gex::EditorWidget& widget, const std::string& frameName) {
  if (engine::Sprite* sprite = widget.asSprite()) sprite->setSpriteFrame(gex::safeSpriteFrame(frameName));
}

void setWidgetText(const gex::EditorWidget& widget, const std::string& text) {
  if (engine::LabelAtlas* atlas = widget.asLabelAtlas()) {
    atlas->setString(text);
  } else if (engine::LabelBMFont* font = widget.asLabelBMFont()) {
    font->setString(text);
  } else if (engine::LabelTTF* ttf = widget.asLabelTTF()) {
    ttf->setString(text);
  }
  // Runs after the text is set, because the fit has to match the new string.
  gex::TextFit::apply(widget.getNode());
}

bool listenClick(const gex::EditorWidget& widget, engine::Ref* target, gex::EventCallback callback) {
  gex::ExNode* button = widget.asExNode();
  if (!button) return false;
  button->sharedUIEventMgr()->addEvent(gex::EVT_NODE_CLICK, target, callback);
  return true;
}

gex::SortNode* listGrid(gex::ScrollView* list) {
  return list ? dynamic_cast<gex::SortNode*>(list->getContainer()) : nullptr;
}

void showListStart(gex::ScrollView* list) {
  gex::SortNode* grid = listGrid(list);
  if (!grid) return;
  // The order matters: the layout pass settles the grid's size, the list takes that size, and only
  // then are the offset limits read.
  grid->updateView();
  list->setContentSize(grid->getContentSize());
  list->setContentOffset(engine::Vec2(list->maxContainerOffset().x, list->minContainerOffset().y));
}

void closeBox(gex::Box* box) {
  // The opener may drop its last reference to the dialog while it hears the
  // close; the dialog must outlive its own removal.
  engine::RefPtr<gex::Box> keep(box);
  // Posted before the removal, so the dialog has not yet been taken off its parent here when the
  // close is reported.
  box->sharedUIEventMgr()->postEvent(gex::EVT_BOX_CLOSE, box);
  box->removeFromParent();
}

}  // namespace ui

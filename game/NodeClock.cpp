/*
 * Spreads one scheduler and action manager over a node tree, so that everything in it stops and
 * runs together.
 */
#include "game/NodeClock.h"

#include "gex/EditorMgr.h"

void shareClock(engine::Node* root, engine::Scheduler* scheduler, engine::ActionManager* manager) {
  if (!root) return;
  if (scheduler) root->setScheduler(scheduler);
  if (manager) root->setActionManager(manager);
  for (engine::Node* child : root->getChildren()) shareClock(child, scheduler, manager);
}

void adoptLoaderClock(engine::Node* node) {
  const gex::EditorMgr* loader = gex::EditorMgr::sharedEditorMgr();
  shareClock(node, loader->getScheduler(), loader->getActionManager());
}

gex::WidgetMap loadLayoutInto(engine::Node* node, const std::string& path) {
  gex::WidgetMap widgets = gex::EditorMgr::sharedEditorMgr()->loadUI(node, path);
  // Only the children are visited, since `node` already holds this clock; nodes built with the
  // loader's clock are switched over to it.
  for (engine::Node* child : node->getChildren()) shareClock(child, node->getScheduler(), node->getActionManager());
  return widgets;
}

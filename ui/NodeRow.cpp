// List rows of the dialogs.
#include "ui/NodeRow.h"

#include "ui/DialogWidgets.h"

// Builds a list row from its layout file and turns a click on its button into an event on a bus
// that belongs to this row alone.
NodeRow::~NodeRow() = default;

bool NodeRow::initRow(const std::string& layoutFile, const std::string& buttonName) {
  if (!engine::Node::init()) return false;
  _widgets = ui::loadDialogLayout(this, layoutFile);
  if (_widgets.empty()) return false;
  // Without a "back_node" the row keeps the size it had and still initialises.
  if (engine::Node* back = ui::findWidget(_widgets, "back_node").getNode()) setContentSize(back->getContentSize());
  ui::listenClick(ui::findWidget(_widgets, buttonName), this, GEX_EVENT_SELECTOR(NodeRow::onRowClick));
  return true;
}

gex::EventMgr* NodeRow::sharedUIEventMgr() {
  if (!_uiEventMgr) _uiEventMgr = std::make_unique<gex::EventMgr>();
  return _uiEventMgr.get();
}

void NodeRow::onRowClick(engine::Ref*) { sharedUIEventMgr()->postEvent(gex::EVT_NODE_CLICK, this); }

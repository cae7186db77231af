// A row of a dialog's list: built from a layout of its own, as large as the
// layout's "back_node", with one button whose clicks the row reports on its
// own bus (EVT_NODE_CLICK with the row as argument), so the dialog learns
// which row was pressed.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "gex/EditorWidget.h"
#include "gex/EventMgr.h"

class NodeRow : public engine::Node {
 public:
  ~NodeRow() override;

  /// The row's own bus, created on first call.
  gex::EventMgr* sharedUIEventMgr();
  const gex::WidgetMap& getWidgets() const { return _widgets; }

  /// The row's button: reports EVT_NODE_CLICK with the row.
  void onRowClick(engine::Ref* sender);

 protected:
  NodeRow() = default;
  /// Loads `layoutFile` into the row, takes the size of "back_node" and
  /// listens to `buttonName`; false when the layout builds nothing.
  bool initRow(const std::string& layoutFile, const std::string& buttonName);

  gex::WidgetMap _widgets;  ///< the layout's nodes by name

 private:
  std::unique_ptr<gex::EventMgr> _uiEventMgr;
};

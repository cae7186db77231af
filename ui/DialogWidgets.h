// What every dialog does with the nodes of its layout: load them on the
// engine's own clock, find one by name,
// give a sprite another frame, put a text on whatever label kind the layout
// chose, listen to a button's clicks, and close the dialog the way every
// close button does (report the close, then leave the screen).
#pragma once

#include <string>

#include "gex/EditorWidget.h"
#include "gex/EventMgr.h"

namespace engine {
class Node;
class Ref;
}  // namespace engine
namespace gex {
class Box;
class ScrollView;
class SortNode;
}  // namespace gex

namespace ui {

/// Loads a dialog's layout into `parent` on the engine's own clock, whatever
/// clock the layout loader is set to: the dialog grows in and animates while
/// the screen beneath it stands still.
gex::WidgetMap loadDialogLayout(engine::Node* parent, const std::string& file);
/// The widget registered as `name`; one without a node when the layout has none.
gex::EditorWidget findWidget(const gex::WidgetMap& widgets, const std::string& name);
/// Shows the frame `frameName` (or the placeholder frame) on a sprite; other nodes are left alone.
void setWidgetFrame(const gex::EditorWidget& widget, const std::string& frameName);
/// Puts `text` on a character-map, bitmap-font or system-font label.
void setWidgetText(const gex::EditorWidget& widget, const std::string& text);
/// Subscribes `callback` of `target` to the clicks of a button; false when the widget is no button.
bool listenClick(const gex::EditorWidget& widget, engine::Ref* target, gex::EventCallback callback);
/// The grid holding a list's rows (the scroll view's container), or nullptr.
gex::SortNode* listGrid(gex::ScrollView* list);
/// Lays the rows out, sizes the scrolled content to them and shows the start
/// of the list: the content's left and top edges at the view's.
void showListStart(gex::ScrollView* list);
/// Posts EVT_BOX_CLOSE with the dialog on its own bus, then removes it from its parent.
void closeBox(gex::Box* box);

}  // namespace ui

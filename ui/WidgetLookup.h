// Looking a node up by name in a layout's widget map: a name the layout does
// not have gives a widget without a node, whose casts all give nullptr.
#pragma once

#include <string>

#include "gex/EditorWidget.h"

namespace ui {

inline gex::EditorWidget findWidget(const gex::WidgetMap& widgets, const std::string& name) {
  auto it = widgets.find(name);
  return it != widgets.end() ? it->second : gex::EditorWidget();
}

}  // namespace ui

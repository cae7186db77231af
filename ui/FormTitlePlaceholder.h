// A stand-in title screen, used until the title scene exists: the title
// layout over the still title picture, with no behaviour of its own (the
// entry button does nothing, no music, no water).
#pragma once

#include <string>

#include "gex/EditorWidget.h"
#include "gex/Form.h"

namespace ui {

class FormTitlePlaceholder : public gex::Form {
 public:
  /// The title layout file.
  static const char* const kLayoutFile;
  /// The picture behind the layout (the title scene ripples it).
  static const char* const kBackImage;

  static FormTitlePlaceholder* createInst();
  /// The form of gex::Form with the layout and the picture under "back_img".
  bool init() override;

  const gex::WidgetMap& getWidgets() const { return _widgets; }

 protected:
  FormTitlePlaceholder() = default;

 private:
  gex::WidgetMap _widgets;  ///< the layout's nodes by name
};

}  // namespace ui

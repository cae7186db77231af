// The stand-in title screen: layout and background picture only.
#include "ui/FormTitlePlaceholder.h"

#include "engine/nodes/Sprite.h"
#include "gex/EditorMgr.h"

namespace ui {

const char* const FormTitlePlaceholder::kLayoutFile = "gres/ui/form_menu.gui";
const char* const FormTitlePlaceholder::kBackImage = "gres/bg_menu.jpg";

FormTitlePlaceholder* FormTitlePlaceholder::createInst() {
  return engine::makeAutoreleased(new FormTitlePlaceholder());
}

bool FormTitlePlaceholder::init() {
  if (!gex::Form::init()) return false;
  _widgets = gex::EditorMgr::sharedEditorMgr()->loadUI(this, kLayoutFile);
  // The picture fills the layout's background holder from its bottom-left
  // corner; a missing picture or holder leaves the background empty.
  auto it = _widgets.find("back_img");
  if (engine::Node* back = it != _widgets.end() ? it->second.getNode() : nullptr) {
    if (engine::Sprite* picture = engine::Sprite::create(kBackImage)) {
      picture->setAnchorPoint(engine::Vec2(0.f, 0.f));
      back->addChild(picture);
    }
  }
  return true;
}

}  // namespace ui

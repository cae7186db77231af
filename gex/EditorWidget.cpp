// Casts of a layout widget's node to the node kinds game code looks up.
#include "gex/EditorWidget.h"

#include "engine/armature/Armature.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sprite.h"
#include "gex/ExNode.h"
#include "gex/PageView.h"
#include "gex/ProgressBar.h"
#include "gex/ScrollView.h"
#include "gex/SortNode.h"

namespace gex {

// Gives game code a typed view of the stored node by checking its class at run time. The casts
// need the complete node classes, which the header only forward-declares, so they are defined here
// beside the includes. A class derived from the requested one passes as well, so a result does not
// prove the exact class. Each call inspects the node again, so the node must still be alive.
engine::Sprite* EditorWidget::asSprite() const { return dynamic_cast<engine::Sprite*>(_node); }
engine::LabelAtlas* EditorWidget::asLabelAtlas() const { return dynamic_cast<engine::LabelAtlas*>(_node); }
engine::LabelBMFont* EditorWidget::asLabelBMFont() const { return dynamic_cast<engine::LabelBMFont*>(_node); }
ExNode* EditorWidget::asExNode() const { return dynamic_cast<ExNode*>(_node); }
ProgressBar* EditorWidget::asProgressBar() const { return dynamic_cast<ProgressBar*>(_node); }
engine::Armature* EditorWidget::asArmature() const { return dynamic_cast<engine::Armature*>(_node); }
engine::LabelTTF* EditorWidget::asLabelTTF() const { return dynamic_cast<engine::LabelTTF*>(_node); }
ScrollView* EditorWidget::asScrollView() const { return dynamic_cast<ScrollView*>(_node); }
PageView* EditorWidget::asPageView() const { return dynamic_cast<PageView*>(_node); }
SortNode* EditorWidget::asSortNode() const { return dynamic_cast<SortNode*>(_node); }

}  // namespace gex

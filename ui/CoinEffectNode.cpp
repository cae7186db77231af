// The counting coin reward.
#include "ui/CoinEffectNode.h"

#include <cmath>
#include <string>

#include "engine/nodes/LabelAtlas.h"
#include "gex/EditorMgr.h"
#include "gex/TextFit.h"
#include "ui/WidgetLookup.h"

CoinEffectNode* CoinEffectNode::createInst(int kind, int value) {
  return engine::makeAutoreleased(new CoinEffectNode(),
                                  [kind, value](CoinEffectNode& node) { return node.init(kind, value); });
}

CoinEffectNode::~CoinEffectNode() = default;

float CoinEffectNode::shownTime(int kind) {
  constexpr float kShown[] = {1.6f, 2.f, 2.8f};
  return kind >= 0 && kind < 3 ? kShown[kind] : 2.f;
}

bool CoinEffectNode::init(int kind, int value) {
  if (!engine::Node::init()) return false;
  _shown = 0;
  _target = value;
  _kind = kind;
  _widgets = gex::EditorMgr::sharedEditorMgr()->loadUI(this, "gres/ui/ef_node_coin_" + std::to_string(kind) + ".gui");
  showCount();
  scheduleUpdate();
  return true;
}

void CoinEffectNode::onEnter() { engine::Node::onEnter(); }

void CoinEffectNode::update(float dt) {
  if (_shown < _target) {
    const float next = static_cast<float>(_shown) + static_cast<float>(_target) * dt / kCountTime;
    if (next >= static_cast<float>(_target)) {
      _shown = _target;
    } else {
      // Dropping each frame's fraction would leave a small reward (below
      // 0.8 / dt) at 0 for good: a frame that takes time counts at least one.
      const int counted = static_cast<int>(std::trunc(next));
      _shown = counted > _shown ? counted : (dt > 0.f ? _shown + 1 : _shown);
    }
  } else {
    _shown = _target;
  }
  showCount();
}

void CoinEffectNode::showCount() {
  if (engine::LabelAtlas* label = ui::findWidget(_widgets, "coin_txt").asLabelAtlas()) {
    label->setString(std::to_string(_shown));
    gex::TextFit::apply(label);
  }
}

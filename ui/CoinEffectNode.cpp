// The counting coin reward.
#include "ui/CoinEffectNode.h"

#include <cmath>
#include <string>

#include "engine/nodes/LabelAtlas.h"
#include "gex/AudioMgr.h"
#include "gex/EditorMgr.h"
#include "gex/TextFit.h"
#include "ui/CoinShower.h"
#include "ui/WidgetLookup.h"

namespace {

/// The coins of BIG, SUPER and MEGA WIN: more of them, in more waves, faster and larger.
const CoinShower::Plan kShowers[] = {
    {14, 1, 0.f, 300.f, 520.f, 0.65f, 0.85f},
    {24, 2, 0.4f, 420.f, 700.f, 0.7f, 0.95f},
    {40, 3, 0.45f, 500.f, 860.f, 0.75f, 1.1f},
};
constexpr int kTiers = 3;

}  // namespace

// Animates the number in the "coin_txt" label from 0 up to a target. init loads the artwork, shows
// 0 and schedules update; each update advances _shown, and showCount writes it out. Without that
// label the count still runs, only unseen.
CoinEffectNode* CoinEffectNode::createInst(int kind, int value) {
  return engine::makeAutoreleased(new CoinEffectNode(),
                                  [kind, value](CoinEffectNode& node) { return node.init(kind, value); });
}

CoinEffectNode::~CoinEffectNode() = default;

float CoinEffectNode::shownTime(int kind) {
  // Long enough for the last wave's coins to reach the counter.
  constexpr float kShown[kTiers] = {2.2f, 2.9f, 4.f};
  return kind >= 0 && kind < kTiers ? kShown[kind] : 2.f;
}

const char* CoinEffectNode::jingle(int kind) {
  constexpr const char* kJingles[kTiers] = {"audio/sfx_win_big.mp3", "audio/sfx_win_super.mp3",
                                            "audio/sfx_win_mega.mp3"};
  return kind >= 0 && kind < kTiers ? kJingles[kind] : "";
}

bool CoinEffectNode::init(int kind, int value) {
  if (!engine::Node::init()) return false;
  _shown = 0;
  _target = value;
  _kind = kind;
  _widgets = gex::EditorMgr::sharedEditorMgr()->loadUI(this, "gres/ui/ef_node_coin_" + std::to_string(kind) + ".gui");
  // The coins fly behind the plate (the layout's "coin_effect" stands over them).
  if (kind >= 0 && kind < kTiers) {
    _shower = CoinShower::createInst(kShowers[kind]);
    if (_shower) addChild(_shower, 0);
  }
  showCount();
  scheduleUpdate();
  return true;
}

void CoinEffectNode::onEnter() {
  engine::Node::onEnter();
  if (*jingle(_kind)) gex::AudioMgr::sharedAudioMgr()->playEffect(jingle(_kind), false);
}

void CoinEffectNode::setCounter(const engine::Vec2& inParent) {
  if (_shower) _shower->setCounter(inParent - getPosition());
}

void CoinEffectNode::setOnCoinHome(std::function<void()> onHome) {
  if (_shower) _shower->setOnCoinHome(std::move(onHome));
}

void CoinEffectNode::update(float dt) {
  if (_shown < _target) {
    // With a target of 100 and dt 0.02 a frame adds 2.5, so 0 becomes 2, then 4. With a target of
    // 10 it adds 0.25, which truncates to 0, so the count moves by 1 instead.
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
    // A target of zero or less is shown as it stands from the first update.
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

// The autoplayer's choices and the events it pushes.
//
// Index: [SECTION] Buttons on the screen, [SECTION] Choices, [SECTION] Events
#include "host/desktop/tools/Autoplay.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/director/Director.h"
#include "engine/render/GLView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/FormMap.h"
#include "gex/Box.h"
#include "gex/ExNode.h"
#include "gex/Form.h"
#include "host/desktop/platform/DesktopSdkHost.h"
#include "host/desktop/platform/DesktopWindow.h"
#include "host/desktop/tools/InputScript.h"
#include "ui/BoxNewbie.h"
#include "ui/SceneFlow.h"

namespace host {
namespace {

/// The part of the screen a tap on the sea aims at: above the cannon bar,
/// below the top row of buttons.
constexpr float kSeaLeft = 40.f, kSeaRight = 920.f, kSeaBottom = 110.f, kSeaTop = 470.f;
/// Frames a finger stays down for a tap, and the range of a held finger.
constexpr int kTapFrames = 2;
constexpr int kHoldMin = 40, kHoldMax = 200;
/// Frames the player looks at the host's dialog before answering it.
constexpr int kReadMin = 10, kReadMax = 45;
/// Frames spent in the background.
constexpr int kAwayMin = 20, kAwayMax = 120;

bool shownOnScreen(const engine::Node* node) {
  for (const engine::Node* n = node; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

/// The centre of a node's content on the screen, in design points.
engine::Vec2 centreOf(const engine::Node* node) {
  const engine::Size& size = node->getContentSize();
  return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}

bool onScreen(const engine::Vec2& p) {
  return p.x >= 0.f && p.y >= 0.f && p.x <= gex::Form::_baseSize.width && p.y <= gex::Form::_baseSize.height;
}

/// Children in drawing order: by z-order, then as they were added.
std::vector<engine::Node*> drawOrder(const engine::Node* node) {
  std::vector<engine::Node*> out;
  for (const auto& child : node->getChildren()) out.push_back(child.get());
  std::stable_sort(out.begin(), out.end(),
                   [](const engine::Node* a, const engine::Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
  return out;
}

/// The dialog drawn last (in front), or nullptr when none shows.
engine::Node* frontDialog(engine::Node* node) {
  engine::Node* front = nullptr;
  for (engine::Node* child : drawOrder(node)) {
    if (!child->isVisible()) continue;
    if (dynamic_cast<gex::Box*>(child)) front = child;
    if (engine::Node* inner = frontDialog(child)) front = inner;
  }
  return front;
}

void collectButtons(engine::Node* node, Autoplayer::ButtonList& out) {
  for (engine::Node* child : drawOrder(node)) {
    if (!child->isVisible()) continue;
    // A dialog inside is one the caller would have chosen as the front one.
    if (dynamic_cast<gex::Box*>(child)) continue;
    if (dynamic_cast<gex::ExNode*>(child) && child->getName().find("btn") != std::string::npos &&
        onScreen(centreOf(child)))
      out.emplace_back(child->getName(), child);
    collectButtons(child, out);
  }
}

}  // namespace

Autoplayer::Autoplayer(uint32_t seed) : _random(seed ^ 0x5eed5eedu) {}

// [SECTION] Buttons on the screen

Autoplayer::ButtonList Autoplayer::pressableButtons(engine::Node* scene) {
  ButtonList out;
  if (!scene) return out;
  engine::Node* front = frontDialog(scene);
  if (auto* guide = dynamic_cast<BoxNewbie*>(front)) {
    // The guide lets through only a tap on the button it points at.
    if (engine::Node* pointed = guide->getTouchNode()) {
      if (!pointed->getName().empty() && onScreen(centreOf(pointed))) out.emplace_back(pointed->getName(), pointed);
    }
    return out;
  }
  collectButtons(front ? front : scene, out);
  out.erase(std::remove_if(out.begin(), out.end(), [](const auto& b) { return !shownOnScreen(b.second); }), out.end());
  return out;
}

// [SECTION] Choices

void Autoplayer::beginFrame(ToolFrame& f) {
  if (!f.view) return;
  beforeFrame(f.frame, *f.view, f.window.id(), f.bridge, f.window.drawableWidth(), f.window.drawableHeight(),
              f.window.pixelsPerWindowUnit());
}

int Autoplayer::afterTeardown(int exitCode) {
  std::printf("%s\n", summary().c_str());
  std::fflush(stdout);
  return exitCode;
}

void Autoplayer::beforeFrame(int frame, const engine::GLView& view, uint32_t windowId, const DesktopSdkHost& bridge,
                             int width, int height, float pixelsPerWindowUnit) {
  if (bridge.dialog()) {
    // The host's dialog is modal: whatever the player was doing in the game
    // stops (the host lifts the finger), and the dialog gets the answer.
    if (_dialogSince < 0) {
      _dialogSince = frame;
      _pending.erase(std::remove_if(_pending.begin(), _pending.end(),
                                    [](const Pending& p) { return p.event.type != SDL_WINDOWEVENT; }),
                     _pending.end());
      _busyUntil = frame + _random.nextInt(kReadMin, kReadMax);
    }
    if (frame >= _busyUntil && _pending.empty()) answerDialog(frame, bridge, windowId, width, height, pixelsPerWindowUnit);
  } else {
    _dialogSince = -1;
    if (frame >= _busyUntil && _pending.empty()) plan(frame, view, windowId);
  }
  while (!_pending.empty() && _pending.front().frame <= frame) {
    SDL_Event e = _pending.front().event;
    _pending.pop_front();
    SDL_PushEvent(&e);
  }
}

void Autoplayer::plan(int frame, const engine::GLView& view, uint32_t windowId) {
  engine::Director* director = engine::Director::getInstance();
  engine::Node* scene = director->getRunningScene();
  if (!scene) return;
  if (scene != _lastScene) {
    if (_lastScene) ++_tally.scenes;
    _lastScene = scene;
  }
  const ButtonList buttons = pressableButtons(scene);
  const bool inSea = !frontDialog(scene) && dynamic_cast<FormMap*>(scene->getChildByTag(ui::SceneFlow::kFormTag));
  const int roll = _random.nextInt(0, 99);
  // Every draw is a statement of its own (x before y, a hold's start before
  // its end): the order in which a call's arguments are evaluated differs
  // between compilers, and the same seed must play the same game in every
  // build.
  auto seaPoint = [&] {
    const float x = kSeaLeft + _random.nextFloat() * (kSeaRight - kSeaLeft);
    const float y = kSeaBottom + _random.nextFloat() * (kSeaTop - kSeaBottom);
    return engine::Vec2(x, y);
  };
  // In the sea most choices are shots; in front of a dialog or on the title
  // most are buttons.
  const int shotShare = inSea ? 62 : 0;
  if (roll < shotShare - 10) {
    const engine::Vec2 at = seaPoint();
    queueTouch(frame, view, windowId, at, at, kTapFrames);
    ++_tally.taps;
    _busyUntil = frame + kTapFrames + _random.nextInt(4, 24);
  } else if (roll < shotShare) {
    const int hold = _random.nextInt(kHoldMin, kHoldMax);
    const engine::Vec2 from = seaPoint();
    const engine::Vec2 to = seaPoint();
    queueTouch(frame, view, windowId, from, to, hold);
    ++_tally.holds;
    _busyUntil = frame + hold + _random.nextInt(4, 24);
  } else if (roll < 94 && !buttons.empty()) {
    const auto& button = buttons[static_cast<size_t>(_random.nextInt(0, static_cast<int>(buttons.size()) - 1))];
    const engine::Vec2 at = centreOf(button.second);
    queueTouch(frame, view, windowId, at, at, kTapFrames);
    ++_tally.presses;
    ++_tally.buttons[button.first];
    _busyUntil = frame + kTapFrames + _random.nextInt(10, 60);
  } else if (roll < 97) {
    InputScript::Step back;
    back.kind = InputScript::Kind::Back;
    queue(frame, InputScript::toSdlEvent(back, view, windowId));
    ++_tally.backs;
    _busyUntil = frame + _random.nextInt(10, 40);
  } else {
    InputScript::Step step;
    step.kind = InputScript::Kind::Minimise;
    queue(frame, InputScript::toSdlEvent(step, view, windowId));
    const int away = _random.nextInt(kAwayMin, kAwayMax);
    step.kind = InputScript::Kind::Restore;
    queue(frame + away, InputScript::toSdlEvent(step, view, windowId));
    ++_tally.backgrounds;
    _busyUntil = frame + away + _random.nextInt(10, 30);
  }
}

void Autoplayer::answerDialog(int frame, const DesktopSdkHost& bridge, uint32_t windowId, int width, int height,
                              float pixelsPerWindowUnit) {
  const HostDialog& dialog = *bridge.dialog();
  const HostDialog::Layout layout = dialog.layout(width, height);
  const std::vector<HostDialog::Button>& buttons = dialog.buttons();
  if (buttons.empty() || layout.buttons.size() != buttons.size()) return;
  size_t choice = 0;
  if (dialog.kind() == HostDialog::Kind::Exit) {
    // The run goes on: the exit question is always answered "stay".
    while (choice + 1 < buttons.size() && buttons[choice].answer != 0) ++choice;
    ++_tally.stays;
  } else {
    choice = static_cast<size_t>(_random.nextInt(0, static_cast<int>(buttons.size()) - 1));
    switch (buttons[choice].answer) {
      case HostDialog::kPayPaid: ++_tally.paid; break;
      case HostDialog::kPayDeliveredLater: ++_tally.delivered; break;
      default: ++_tally.declined; break;
    }
  }
  const PixelRect& r = layout.buttons[choice];
  const float scale = pixelsPerWindowUnit > 0.f ? pixelsPerWindowUnit : 1.f;
  SDL_Event e;
  SDL_zero(e);
  e.button.windowID = windowId;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.clicks = 1;
  e.button.x = static_cast<Sint32>((static_cast<float>(r.x) + static_cast<float>(r.w) * 0.5f) / scale);
  e.button.y = static_cast<Sint32>((static_cast<float>(r.y) + static_cast<float>(r.h) * 0.5f) / scale);
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.state = SDL_PRESSED;
  queue(frame, e);
  e.type = SDL_MOUSEBUTTONUP;
  e.button.state = SDL_RELEASED;
  queue(frame + kTapFrames, e);
  _busyUntil = frame + kTapFrames + 1;
}

// [SECTION] Events

void Autoplayer::queueTouch(int frame, const engine::GLView& view, uint32_t windowId, const engine::Vec2& from,
                            const engine::Vec2& to, int hold) {
  InputScript::Step step;
  step.kind = InputScript::Kind::Down;
  step.point = from;
  queue(frame, InputScript::toSdlEvent(step, view, windowId));
  step.kind = InputScript::Kind::Move;
  for (int k = 1; k < hold; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(hold);
    step.point = engine::Vec2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    if (from.x != to.x || from.y != to.y) queue(frame + k, InputScript::toSdlEvent(step, view, windowId));
  }
  step.kind = InputScript::Kind::Up;
  step.point = to;
  queue(frame + hold, InputScript::toSdlEvent(step, view, windowId));
}

std::string Autoplayer::summary() const {
  char line[320];
  std::snprintf(line, sizeof line,
                "autoplay: taps %d holds %d buttons %d (%zu kinds) backs %d backgrounds %d scene-changes %d "
                "payments paid %d delivered %d declined %d exit-stays %d",
                _tally.taps, _tally.holds, _tally.presses, _tally.buttons.size(), _tally.backs, _tally.backgrounds,
                _tally.scenes,
                _tally.paid, _tally.delivered, _tally.declined, _tally.stays);
  std::string out = line;
  out += "\nautoplay buttons:";
  for (const auto& kv : _tally.buttons) out += " " + kv.first + " " + std::to_string(kv.second);
  return out;
}

}  // namespace host

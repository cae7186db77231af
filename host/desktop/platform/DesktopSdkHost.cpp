// Payment and exit requests as host dialogs, and their answers on the engine's thread.
#include "host/desktop/platform/DesktopSdkHost.h"

#include <cstdio>
#include <utility>

namespace host {

void DesktopSdkHost::showPay(int price, int payPoint) {
  std::printf("host: payment of %s asked at point %d\n", HostDialog::priceText(price).c_str(), payPoint);
  // Nothing to pay: a free offer the player took in the game's own dialog is
  // granted at once. Event notices come at price 0 too; the game ignores
  // their answer, since no dialog waits for those points.
  if (price <= 0) {
    _answers.push_back({HostDialog::Kind::Pay, HostDialog::kPayPaid, payPoint, false});
    return;
  }
  if (_dialogs.empty()) _shownSince = _frame;
  _dialogs.push_back(HostDialog::payment(price, payPoint));
}

void DesktopSdkHost::showExit(const std::string& title, const std::string& message) {
  std::printf("host: exit asked\n");
  // One question to leave is enough: a second back press while it waits
  // asks nothing new.
  for (const HostDialog& d : _dialogs)
    if (d.kind() == HostDialog::Kind::Exit) return;
  if (_dialogs.empty()) _shownSince = _frame;
  _dialogs.push_back(HostDialog::exitConfirmation(title, message));
}

bool DesktopSdkHost::handleEvent(const SDL_Event& e, int width, int height, float scale) {
  if (_dialogs.empty()) return false;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      break;
    default:
      return false;  // window events still reach the program
  }
  if (std::optional<int> value = _dialogs.front().handleEvent(e, width, height, scale)) answer(*value);
  return true;
}

void DesktopSdkHost::answer(int value) {
  const HostDialog& d = _dialogs.front();
  _answers.push_back({d.kind(), value, d.payPoint()});
  _dialogs.pop_front();
  _shownSince = _frame;
}

bool DesktopSdkHost::giveAnswer(HostDialog::Kind kind, int value, int payPoint) {
  const bool waits = !_dialogs.empty() && _dialogs.front().kind() == kind &&
                     (kind == HostDialog::Kind::Exit || _dialogs.front().payPoint() == payPoint);
  if (waits) {
    answer(value);
    return true;
  }
  // The payment service delivers purchases nobody asked for in this run.
  if (kind == HostDialog::Kind::Pay && value == HostDialog::kPayDeliveredLater) {
    _answers.push_back({kind, value, payPoint});
    return true;
  }
  return false;
}

void DesktopSdkHost::beginFrame() {
  ++_frame;
  if (!_dialogs.empty() && _frame - _shownSince >= kScriptDelayFrames) {
    const std::optional<int>& scripted = _dialogs.front().kind() == HostDialog::Kind::Pay ? _script.pay : _script.exit;
    if (scripted) answer(*scripted);
  }
  if (_frame == kScriptDelayFrames) {
    for (int payPoint : _script.deliveries) {
      std::printf("host: purchase at point %d delivered by the payment service\n", payPoint);
      _answers.push_back({HostDialog::Kind::Pay, HostDialog::kPayDeliveredLater, payPoint});
    }
  }
  // The game may ask again while it hears an answer (a dialog that closes
  // may open another): those requests wait for the next frame.
  std::vector<Answer> due;
  due.swap(_answers);
  for (const Answer& a : due) {
    report(a);
    if (_observer && a.outside) _observer(a.kind, a.value, a.payPoint);
    if (a.kind == HostDialog::Kind::Pay) {
      gex::onSdkPayCB(a.value, a.payPoint);
    } else {
      gex::onSdkExitCB(a.value);
    }
  }
}

void DesktopSdkHost::report(const Answer& a) const {
  if (a.kind == HostDialog::Kind::Exit) {
    std::printf("host: exit answered %d\n", a.value);
  } else {
    std::printf("host: payment at point %d answered %d\n", a.payPoint, a.value);
  }
  std::fflush(stdout);
}

}  // namespace host

// The host's dialogs: texts, buttons, layout and input.
#include "host/desktop/platform/HostDialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/Config.h"

namespace host {
namespace {

/// The panel and its parts in units of a 960 x 540 window, scaled to the
/// real one (evenly, so text keeps its shape in any window).
constexpr float kPanelW = 600.f, kPanelH = 330.f;
constexpr float kMargin = 28.f;
constexpr float kTitleY = 24.f, kTitleH = 40.f, kTitlePx = 30.f;
constexpr float kMessageY = 78.f, kMessageH = 130.f, kTextPx = 22.f;
constexpr float kButtonY = 222.f, kButtonH = 58.f, kButtonGap = 16.f;
constexpr float kHintY = 294.f, kHintH = 24.f, kHintPx = 15.f;
/// The smallest scale the dialog is drawn at while the window has room for it.
constexpr float kLeastScale = 0.65f;

int px(float units, float scale) { return static_cast<int>(std::lround(units * scale)); }

}  // namespace

HostDialog HostDialog::payment(int price, int payPoint) {
  HostDialog d;
  d._kind = Kind::Pay;
  d._payPoint = payPoint;
  d._title = "Payment";
  // The price as the game's shop shows it ("$20", "$0.99"); the payment
  // point is the game's business, not the player's.
  d._message = "Pay " + shownPrice(price) + " for this offer?";
  d._buttons = {{"Pay", kPayPaid, SDLK_p}, {"Deliver later", kPayDeliveredLater, SDLK_l}, {"Decline", kPayDeclined, SDLK_d}};
  d._hint = "P pay  \xC2\xB7  L deliver later  \xC2\xB7  D or Esc decline  \xC2\xB7  Tab and Enter choose";
  d._cancelAnswer = kPayDeclined;
  return d;
}

HostDialog HostDialog::exitConfirmation(const std::string& title, const std::string& message) {
  HostDialog d;
  d._kind = Kind::Exit;
  d._title = title;
  d._message = message;
  d._buttons = {{"Quit", 1, SDLK_q}, {"Stay", 0, SDLK_s}};
  d._hint = "Q quit  \xC2\xB7  S or Esc stay  \xC2\xB7  Tab and Enter choose";
  d._cancelAnswer = 0;
  // A stray Enter keeps the game: leaving takes a deliberate choice.
  d._focus = 1;
  return d;
}

std::string HostDialog::priceText(int price) {
  char text[32];
  const long long cents = price < 0 ? 0 : price;
  std::snprintf(text, sizeof text, "%lld.%02lld", cents / 100, cents % 100);
  return text;
}

std::string HostDialog::shownPrice(int price) {
  const std::string sign = Config::getMess("price_sign");
  const long long cents = price < 0 ? 0 : price;
  char text[32];
  if (cents % 100 == 0) {
    std::snprintf(text, sizeof text, "%lld", cents / 100);
  } else {
    std::snprintf(text, sizeof text, "%lld.%02lld", cents / 100, cents % 100);
  }
  return (sign.empty() ? std::string("$") : sign) + text;
}

std::string HostDialog::balancedLines(const std::string& message) {
  // A long message of two sentences reads best a sentence a line, rather
  // than wrapped wherever the box ends with a word left alone below.
  constexpr size_t kLongLine = 40;
  if (message.size() < kLongLine || message.find('\n') != std::string::npos) return message;
  size_t best = std::string::npos;
  for (size_t i = 1; i + 1 < message.size(); ++i) {
    const char c = message[i - 1];
    if (message[i] != ' ' || (c != '.' && c != '?' && c != '!')) continue;
    const auto off = [&message](size_t k) {
      return k > message.size() / 2 ? k - message.size() / 2 : message.size() / 2 - k;
    };
    if (best == std::string::npos || off(i) < off(best)) best = i;
  }
  if (best == std::string::npos || best < message.size() / 4 || best > message.size() * 3 / 4) return message;
  std::string out = message;
  out[best] = '\n';
  return out;
}

HostDialog::Layout HostDialog::layout(int width, int height) const {
  // In a small window the text would shrink past reading: the dialog then
  // keeps a least size and takes more of the window, as long as it fits.
  const float fit = std::min(static_cast<float>(width) / 960.f, static_cast<float>(height) / 540.f);
  const float room = std::min(static_cast<float>(width) * 0.96f / kPanelW, static_cast<float>(height) * 0.96f / kPanelH);
  const float s = std::min(std::max(fit, kLeastScale), room);
  Layout l;
  l.panel = {(width - px(kPanelW, s)) / 2, (height - px(kPanelH, s)) / 2, px(kPanelW, s), px(kPanelH, s)};
  auto part = [&](float y, float h) {
    return PixelRect{l.panel.x + px(kMargin, s), l.panel.y + px(y, s), px(kPanelW - 2.f * kMargin, s), px(h, s)};
  };
  l.title = part(kTitleY, kTitleH);
  l.message = part(kMessageY, kMessageH);
  l.hint = part(kHintY, kHintH);
  const float n = static_cast<float>(_buttons.size());
  const float buttonW = n > 0.f ? (kPanelW - 2.f * kMargin - (n - 1.f) * kButtonGap) / n : 0.f;
  for (size_t i = 0; i < _buttons.size(); ++i) {
    const float x = kMargin + static_cast<float>(i) * (buttonW + kButtonGap);
    l.buttons.push_back({l.panel.x + px(x, s), l.panel.y + px(kButtonY, s), px(buttonW, s), px(kButtonH, s)});
  }
  l.titlePx = std::max(1, px(kTitlePx, s));
  l.textPx = std::max(1, px(kTextPx, s));
  l.hintPx = std::max(1, px(kHintPx, s));
  return l;
}

int HostDialog::buttonAt(int x, int y, int width, int height) const {
  const Layout l = layout(width, height);
  for (size_t i = 0; i < l.buttons.size(); ++i)
    if (l.buttons[i].contains(x, y)) return static_cast<int>(i);
  return -1;
}

std::optional<int> HostDialog::pointerDown(int x, int y, int width, int height) {
  _pressed = buttonAt(x, y, width, height);
  _hover = _pressed;
  if (_pressed >= 0) _focus = _pressed;
  return std::nullopt;
}

std::optional<int> HostDialog::pointerUp(int x, int y, int width, int height) {
  // A button answers when the press both began and ended on it, so a player
  // can still slide off a button they did not mean.
  const int held = _pressed;
  _pressed = -1;
  if (held >= 0 && held == buttonAt(x, y, width, height)) return _buttons[static_cast<size_t>(held)].answer;
  return std::nullopt;
}

std::optional<int> HostDialog::keyDown(const SDL_Keysym& key) {
  const int count = static_cast<int>(_buttons.size());
  if (count == 0) return std::nullopt;
  switch (key.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return _cancelAnswer;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      if (_focus >= 0 && _focus < count) return _buttons[static_cast<size_t>(_focus)].answer;
      return std::nullopt;
    case SDLK_TAB:
      _focus = (key.mod & KMOD_SHIFT) ? (_focus + count - 1) % count : (_focus + 1) % count;
      return std::nullopt;
    case SDLK_LEFT:
      _focus = std::max(0, _focus - 1);
      return std::nullopt;
    case SDLK_RIGHT:
      _focus = std::min(count - 1, _focus + 1);
      return std::nullopt;
    default:
      for (const Button& b : _buttons)
        if (b.shortcut != SDLK_UNKNOWN && key.sym == b.shortcut) return b.answer;
      return std::nullopt;
  }
}

std::optional<int> HostDialog::handleEvent(const SDL_Event& e, int width, int height, float scale) {
  auto mx = [scale](Sint32 v) { return static_cast<int>(std::lround(static_cast<float>(v) * scale)); };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      return pointerDown(mx(e.button.x), mx(e.button.y), width, height);
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      return pointerUp(mx(e.button.x), mx(e.button.y), width, height);
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) _hover = buttonAt(mx(e.motion.x), mx(e.motion.y), width, height);
      return std::nullopt;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
      // Fingers come as fractions of the window.
      const int x = static_cast<int>(e.tfinger.x * static_cast<float>(width));
      const int y = static_cast<int>(e.tfinger.y * static_cast<float>(height));
      return e.type == SDL_FINGERDOWN ? pointerDown(x, y, width, height) : pointerUp(x, y, width, height);
    }
    case SDL_KEYDOWN:
      if (e.key.repeat) return std::nullopt;
      return keyDown(e.key.keysym);
    default:
      return std::nullopt;
  }
}

}  // namespace host

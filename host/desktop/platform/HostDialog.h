// One of the desktop host's own dialogs, the payment and the exit
// confirmation, as plain data: its texts, its buttons and the answer each
// gives, where every part lies in a window of a given size, and how the
// mouse, a finger or the keyboard answer it. HostDialogView draws it.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

namespace host {

/// A rectangle in drawable pixels, origin at the top left.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

class HostDialog {
 public:
  enum class Kind { Pay, Exit };

  /// Payment results the dialog answers with (the game's result codes).
  static constexpr int kPayDeclined = 0;
  static constexpr int kPayPaid = 1;
  static constexpr int kPayDeliveredLater = 2;

  struct Button {
    std::string label;
    int answer = 0;
    SDL_Keycode shortcut = SDLK_UNKNOWN;  ///< letter key that presses it
  };

  /// Where the parts lie in a window; every size follows the window's.
  struct Layout {
    PixelRect panel;
    PixelRect title;
    PixelRect message;
    PixelRect hint;  ///< the line naming the keys
    std::vector<PixelRect> buttons;
    int titlePx = 0;  ///< font heights in pixels
    int textPx = 0;
    int hintPx = 0;
  };

  /// The payment dialog for `price` hundredths of the currency at `payPoint`:
  /// Pay (1), Deliver later (2), Decline (0; also Escape).
  static HostDialog payment(int price, int payPoint);
  /// The exit confirmation with the game's texts: Quit (1), Stay (0; also
  /// Escape, and Enter until another button is chosen).
  static HostDialog exitConfirmation(const std::string& title, const std::string& message);
  /// "6.00" for 600.
  static std::string priceText(int price);
  /// The price as the game's shop writes it: the messages table's price sign
  /// and whole units, cents only when there are some ("$20", "$0.99").
  static std::string shownPrice(int price);
  /// A long message of two sentences broken between them, one a line, as the view draws it.
  static std::string balancedLines(const std::string& message);

  Kind kind() const { return _kind; }
  /// The payment point a payment dialog answers for (0 for the exit dialog).
  int payPoint() const { return _payPoint; }
  const std::string& title() const { return _title; }
  const std::string& message() const { return _message; }
  const std::string& hint() const { return _hint; }
  const std::vector<Button>& buttons() const { return _buttons; }
  /// The answer of Escape and the back key: the payment declined, the game kept.
  int cancelAnswer() const { return _cancelAnswer; }
  /// Button the keyboard acts on; the one under the pointer; the one held down (-1: none).
  int focus() const { return _focus; }
  int hover() const { return _hover; }
  int pressed() const { return _pressed; }

  Layout layout(int width, int height) const;

  /// Offers one input event; `width` x `height` are drawable pixels and
  /// `pixelsPerWindowUnit` turns mouse places into them. Returns the answer
  /// when this event gave one. The dialog is modal: it takes every event.
  std::optional<int> handleEvent(const SDL_Event& event, int width, int height, float pixelsPerWindowUnit);

 private:
  HostDialog() = default;
  int buttonAt(int x, int y, int width, int height) const;
  std::optional<int> pointerDown(int x, int y, int width, int height);
  std::optional<int> pointerUp(int x, int y, int width, int height);
  std::optional<int> keyDown(const SDL_Keysym& key);

  Kind _kind = Kind::Pay;
  int _payPoint = 0;
  std::string _title;
  std::string _message;
  std::string _hint;
  std::vector<Button> _buttons;
  int _cancelAnswer = 0;
  int _focus = 0;
  int _hover = -1;
  int _pressed = -1;
};

}  // namespace host

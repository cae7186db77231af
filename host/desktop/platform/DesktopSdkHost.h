// The desktop program's side of the host bridge. The game's payment and exit
// requests become the host's own dialogs (HostDialog), shown one at a time
// over the game and answered by the player in the window; a free offer
// (price 0) is granted without a dialog. Scripted runs answer by option
// after a short delay, and the payment service can deliver purchases on its
// own (result 2). Every answer reaches the game on the engine's thread, at
// the start of a frame, as the natives of a real host must.
#pragma once

#include <SDL.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gex/SdkBridge.h"
#include "host/desktop/platform/HostDialog.h"

namespace host {

class DesktopSdkHost : public gex::SdkHost {
 public:
  /// Answers given without the player (the desktop program's options).
  struct Script {
    std::optional<int> pay;   ///< --pay: the result of every payment dialog
    std::optional<int> exit;  ///< --exit: the answer of every exit dialog
    /// --deliver: payment points the service delivers by itself (result 2).
    std::vector<int> deliveries;
  };
  /// Frames a dialog stays before a scripted answer, and before scripted
  /// deliveries arrive: long enough to be seen, counted in engine frames.
  static constexpr int kScriptDelayFrames = 30;

  DesktopSdkHost() = default;
  explicit DesktopSdkHost(Script script) : _script(std::move(script)) {}

  /// Hears every answer from outside the game (the player's or a scripted
  /// one, a delivery) as it is handed to the game; free grants, which the
  /// host gives by itself, are not heard.
  using AnswerObserver = std::function<void(HostDialog::Kind kind, int value, int payPoint)>;

  void showPay(int price, int payPoint) override;
  void showExit(const std::string& title, const std::string& message) override;

  /// The dialog the player sees, or nullptr.
  const HostDialog* dialog() const { return _dialogs.empty() ? nullptr : &_dialogs.front(); }
  /// Offers an input event while a dialog is shown: true when the dialog
  /// took it (it takes every input event; the game gets none).
  bool handleEvent(const SDL_Event& event, int width, int height, float pixelsPerWindowUnit);
  /// Once at the start of each frame, on the engine's thread: counts the
  /// frame, gives the scripted answers that are due, and hands every answer
  /// since the last frame to the game (onSdkPayCB / onSdkExitCB).
  void beginFrame();

  void setAnswerObserver(AnswerObserver observer) { _observer = std::move(observer); }
  /// Gives an answer that came from outside before (a replayed session):
  /// closes the front dialog, which must be of that kind and, for a payment,
  /// at that point, and hands the answer to the game at the next
  /// beginFrame(). A delivery (a payment answered 2) needs no dialog. False,
  /// and nothing given, when no request waits for the answer.
  bool giveAnswer(HostDialog::Kind kind, int value, int payPoint);
  /// The dialogs shown or waiting to be, the front one first.
  const std::deque<HostDialog>& waiting() const { return _dialogs; }

 private:
  struct Answer {
    HostDialog::Kind kind;
    int value;
    int payPoint;
    bool outside = true;  ///< false for a free grant
  };
  void answer(int value);
  void report(const Answer& a) const;

  Script _script;
  AnswerObserver _observer;
  std::deque<HostDialog> _dialogs;  ///< the front one is shown
  std::vector<Answer> _answers;     ///< given, not yet handed to the game
  int _frame = 0;
  int _shownSince = 0;  ///< frame the front dialog appeared in
};

}  // namespace host

// The game's payment and exit requests as the page's own HTML dialogs over the
// canvas (page/loader.js shows them, one at a time): Pay / Deliver later /
// Decline and Quit / Stay. The player's answers come back through
// web_sdk_answer and reach the game at the start of the next frame, on the
// game's thread, as the host's answers must.
#include <emscripten.h>

#include <string>
#include <vector>

#include "WebHost.h"
#include "gex/SdkBridge.h"

EM_JS(void, web_sdk_show_pay, (int price, int payPoint), {
  window.deepSea.showPay(price, payPoint);
});

EM_JS(void, web_sdk_show_exit, (const char* title, const char* message), {
  window.deepSea.showExit(UTF8ToString(title), UTF8ToString(message));
});

namespace host::web {
namespace {

enum class Kind { Pay = 0, Exit = 1 };

struct Answer {
  Kind kind;
  int value;
  int payPoint;
};

std::vector<Answer>& answers() {
  static std::vector<Answer> list;
  return list;
}

class WebSdkHost : public gex::SdkHost {
 public:
  void showPay(int price, int payPoint) override {
    // Nothing to pay (a free offer, or a notice of an event): granted at
    // once; the game ignores the answer to a notice.
    if (price <= 0) {
      answers().push_back({Kind::Pay, 1, payPoint});
      return;
    }
    web_sdk_show_pay(price, payPoint);
  }
  void showExit(const std::string& title, const std::string& message) override {
    web_sdk_show_exit(title.c_str(), message.c_str());
  }
};

}  // namespace

void installSdkHost() {
  static WebSdkHost host;
  gex::setSdkHost(&host);
}

void deliverSdkAnswers() {
  // The game may ask again while it hears an answer: those wait a frame.
  std::vector<Answer> due;
  due.swap(answers());
  for (const Answer& a : due) {
    if (a.kind == Kind::Pay) gex::onSdkPayCB(a.value, a.payPoint);
    else gex::onSdkExitCB(a.value);
  }
}

}  // namespace host::web

/// The page's dialogs answered: kind 0 a payment (value 1 paid, 2 delivered
/// later, 0 declined) for `payPoint`, kind 1 the exit (1 quit, 0 stay).
extern "C" EMSCRIPTEN_KEEPALIVE void web_sdk_answer(int kind, int value, int payPoint) {
  using host::web::Kind;
  host::web::answers().push_back({kind == 0 ? Kind::Pay : Kind::Exit, value, payPoint});
}

/// The page hands the game the payment service's data block (price texts).
extern "C" EMSCRIPTEN_KEEPALIVE void web_sdk_data(const char* text) { gex::setSdkData(text ? text : ""); }

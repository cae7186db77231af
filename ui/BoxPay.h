// What the three buying dialogs (shop, buy-item, gift) share: while they are
// on stage they hear the host's payment results; a buy click turns their
// buttons off and asks the host to take the payment of one offer. Only the
// answer for that offer's payment point counts, and only once: a result for
// another payment point, or one that comes when nothing was asked, changes
// nothing.
#pragma once

#include "data/ConfigTypes.h"
#include "gex/Box.h"

class BoxPay : public gex::Box {
 public:
  ~BoxPay() override;
  /// Starts listening to EVT_SDK_PAY on the global bus.
  void onEnter() override;
  /// Stops listening: a result that comes after the dialog left reaches nothing.
  void onExit() override;

  /// EVT_SDK_PAY: for the payment point being paid, result 1 runs onPayDeal()
  /// and any other result turns the buttons back on; other answers are ignored.
  void onPayCB(engine::Ref* payInfo);
  /// The close button: posts EVT_BOX_CLOSE and leaves the screen.
  void onReturnClick(engine::Ref* sender);

  /// A payment was asked for and its answer has not come yet.
  bool getIsPaying() const { return _isPaying; }
  /// The payment point whose answer the dialog waits for.
  int getPayPoint() const { return _payPoint; }

 protected:
  BoxPay() = default;
  /// Turns the dialog's buttons off and asks the host for `offer`'s price at its payment point.
  void requestPay(const stShopInfo& offer);
  /// The payment asked for went through: grant the goods and report it.
  virtual void onPayDeal() = 0;

 private:
  bool _isPaying = false;
  int _payPoint = 0;
  bool _isListening = false;  ///< registered on the global bus
};

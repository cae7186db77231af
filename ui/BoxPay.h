// What the three buying dialogs (shop, buy-item, gift) share: while they are
// on stage they hear the host's payment results; a buy click turns their
// buttons off and asks the host to take the payment of one offer. Only the
// answer for that offer's payment point can grant it, and only once per
// request; any other answer while one waits turns the buttons back on and
// grants nothing, and one that comes when nothing was asked changes nothing.
// An offer whose goods the player could not be given whole (coins or counts
// at the top of their range) is not asked for.
#pragma once

#include <vector>

#include "data/ConfigTypes.h"
#include "gex/Box.h"

class BoxPay : public gex::Box {
 public:
  ~BoxPay() override;
  /// Starts listening to EVT_SDK_PAY on the global bus.
  void onEnter() override;
  /// Stops listening: a result that comes after the dialog left reaches nothing.
  void onExit() override;

  /// EVT_SDK_PAY while a request waits: every answer turns the buttons back
  /// on; one for the payment point of a waiting request answers it (the
  /// oldest), and with result 1 runs onPayDeal() for its offer.
  void onPayCB(engine::Ref* payInfo);
  /// The close button: posts EVT_BOX_CLOSE and leaves the screen.
  void onReturnClick(engine::Ref* sender);

  /// A payment was asked for and its answer has not come yet.
  bool getIsPaying() const { return !_waiting.empty(); }

 protected:
  BoxPay() = default;
  /// Turns the dialog's buttons off and asks the host for `offer`'s price at
  /// its payment point; an offer the player could not be given whole is
  /// not asked for (nothing changes).
  void requestPay(const stShopInfo& offer);
  /// A payment asked for went through: grant the goods of paidOffer() and report it.
  virtual void onPayDeal() = 0;
  /// The offer whose payment onPayDeal() is for.
  const stShopInfo& paidOffer() const { return _paid; }

 private:
  std::vector<stShopInfo> _waiting;  ///< offers asked for and not answered yet, oldest first
  stShopInfo _paid;
  bool _isListening = false;  ///< registered on the global bus
};

// What the host reports about a payment: its result code and the payment
// point it belongs to (the argument of EVT_SDK_PAY), and the data block the
// host last sent (price texts by payment point).
#pragma once

#include <rapidjson/document.h>

#include "engine/base/Ref.h"

namespace gex {

/// The host's payment results. The bridge carries them as plain ints both
/// ways (onSdkPayCB, PayInfo::result); any value but these two is "not paid".
enum ePayResult : int {
  PAY_RESULT_NOT_PAID = 0,   ///< failed or cancelled (as is any other value)
  PAY_RESULT_PAID = 1,       ///< paid: the dialog that asked grants the goods
  PAY_RESULT_DELIVERED = 2,  ///< the host delivers a purchase by itself: the scene on stage grants it
};

class PayInfo : public engine::Ref {
 public:
  /// A result of PAY_RESULT_NOT_PAID at payment point 0.
  static PayInfo* create();
  static PayInfo* create(int result, int payPoint);
  virtual bool init();

  int result = PAY_RESULT_NOT_PAID;  ///< an ePayResult, or any other value for "not paid"
  int payPoint = 0;

  /// The host's last data block; replaced as a whole by each delivery.
  static rapidjson::Document _sdkData;

 private:
  PayInfo() = default;
};

}  // namespace gex

// What the host reports about a payment: its result code and the payment
// point it belongs to (the argument of EVT_SDK_PAY), and the data block the
// host last sent (price texts by payment point).
#pragma once

#include <rapidjson/document.h>

#include "engine/base/Ref.h"

namespace gex {

class PayInfo : public engine::Ref {
 public:
  /// Result 1: paid; 2: the host delivers a purchase by itself; other: not paid.
  static PayInfo* create();
  static PayInfo* create(int result, int payPoint);
  virtual bool init();

  int result = 0;
  int payPoint = 0;

  /// The host's last data block; replaced as a whole by each delivery.
  static rapidjson::Document _sdkData;

 private:
  PayInfo() = default;
};

}  // namespace gex

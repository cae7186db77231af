// Payment result record and the host's data block.
#include "gex/PayInfo.h"

namespace gex {

rapidjson::Document PayInfo::_sdkData;

PayInfo* PayInfo::create() { return create(0, 0); }

PayInfo* PayInfo::create(int resultCode, int point) {
  return engine::makeAutoreleased(new PayInfo(), [&](PayInfo& info) {
    if (!info.init()) return false;
    info.result = resultCode;
    info.payPoint = point;
    return true;
  });
}

bool PayInfo::init() {
  result = PAY_RESULT_NOT_PAID;
  payPoint = 0;
  return true;
}

}  // namespace gex

// Payment result record and the host's data block.
#include "gex/PayInfo.h"

namespace gex {

rapidjson::Document PayInfo::_sdkData;

PayInfo* PayInfo::create() { return create(0, 0); }

PayInfo* PayInfo::create(int resultCode, int point) {
  auto* info = new PayInfo();
  if (!info->init()) {
    delete info;
    return nullptr;
  }
  info->result = resultCode;
  info->payPoint = point;
  info->autorelease();
  return info;
}

bool PayInfo::init() {
  result = 0;
  payPoint = 0;
  return true;
}

}  // namespace gex

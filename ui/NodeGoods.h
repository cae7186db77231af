// One row of the shop's list: the icon, name and amount of an offer's first
// good, its price text and a buy button ("buy_btn", reported as the row's
// EVT_NODE_CLICK so the shop knows the offer).
#pragma once

#include "data/ConfigTypes.h"
#include "ui/NodeRow.h"

class NodeGoods : public NodeRow {
 public:
  static const char* const kLayoutFile;

  static NodeGoods* createInst();
  ~NodeGoods() override;
  bool init() override;

  /// Shows `info`: icon, name image and amount of the first good, price text of its payment point.
  void setInfo(const stShopInfo& info);
  /// setInfo with the shop table's offer `id`.
  void setInfo(int id);
  virtual stShopInfo getInfo() const { return _info; }

 protected:
  NodeGoods() = default;

 private:
  stShopInfo _info;
};

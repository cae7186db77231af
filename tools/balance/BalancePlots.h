// The report's two pictures, drawn with cairo on the tools' canvas: the
// return per cannon with its spread against the cost and the model's band,
// and the level curve against the one the document promises.
#pragma once

#include <string>

#include "tools/balance/BalanceReport.h"

namespace balance {

/// "balance_return.png": bars per cannon and multiplier, 5-95 % whiskers.
bool plotReturns(const Summary& s, double promisedLow, double promisedHigh, const std::string& path);
/// "balance_levels.png": minutes to each level, measured and promised.
bool plotLevels(const Summary& s, const std::string& path);

}  // namespace balance

// What a table edited while the game runs may hold: the root's shape, and
// for every number the game reads the range it can take without breaking
// play (a catch chance within 0..1000, a shot that costs at least a coin, a
// shoal with at least as many fish at most as at least). A reload that
// breaks a rule changes nothing and names the record, key and rule.
#pragma once

#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "gex/JsonLines.h"

namespace data {

struct TableProblem {
  gex::json::Path where;  ///< the value at fault (the record for a missing key)
  std::string message;    ///< "catch_chances[2] is 1500, more than 1000"
};

/// The table file names ("fish.dat") that a running game reads again.
const std::vector<std::string>& tuningTables();
/// Whether `file` (a bare name such as "fish.dat") is one of them.
bool isTuningTable(const std::string& file);

/// Every rule `root` breaks as the table `file`, in file order; empty when it may be loaded.
std::vector<TableProblem> checkTable(const std::string& file, const rapidjson::Value& root);

}  // namespace data

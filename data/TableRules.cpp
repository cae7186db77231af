// The rules per table: a list of (key, least, greatest) for the numbers of
// each record, plus the few rules between fields.
#include "data/TableRules.h"

#include <algorithm>
#include <climits>

namespace data {

namespace {

using gex::json::Path;
using gex::json::PathStep;
using rapidjson::Value;

// Both bounds are inclusive and apply to the number as written in the file, before any scaling.
struct Range {
  const char* key;
  long long least;
  long long greatest;
  bool list = false;  ///< the key holds an array of such numbers
};

// An empty `ranges` still makes the file a known table: its root is checked, and records also go
// through checkRecord.
struct TableRule {
  const char* file;
  bool objectRoot;           ///< path.dat: name -> segments; the rest: an array of records
  std::vector<Range> ranges;
};

// checkNumber lets only 32-bit integers reach the comparison, so this upper bound never refuses
// one; such a range in effect sets only the least value.
constexpr long long kBig = INT_MAX;

// The order here is also the order of tuningTables, and within one record the order in which range
// problems are reported. A key without a range gets no number check.
const std::vector<TableRule>& rules() {
  static const std::vector<TableRule> kRules = {
      {"fish.dat", false,
       {{"lv", 0, 99999}, {"coin", 0, 1000000}, {"exp", 0, 1000000}, {"combo", 0, 10000}, {"power", 0, 1000000},
        {"att", 0, 9}, {"catch", 0, 3}, {"limit", 0, 1000}, {"catch_chances", 0, 1000, true}}},
      {"shoal.dat", false,
       {{"lv", 0, 99999}, {"fish_lv", 0, 99999}, {"min_num", 0, 100}, {"max_num", 0, 100}, {"type", 0, 2},
        {"speed", 1, 10000000}}},
      {"spshoal.dat", false,
       {{"lv", 0, 99999}, {"fish_lv", 0, 99999}, {"min_num", 0, 100}, {"max_num", 0, 100}, {"type", 0, 2},
        {"speed", 1, 10000000}}},
      {"weapon.dat", false,
       {{"lv", 0, 99999}, {"coin", 0, 10000000}, {"bullet_lv", 0, 99999}, {"speed", 1, 1000000},
        {"shoot", 0, 1000000}, {"power", 0, 1000000000}, {"super", 0, 1}}},
      {"bullet.dat", false,
       {{"lv", 0, 99999}, {"catch_type", 0, 99}, {"type", 0, 9}, {"return_num", 0, 100}, {"check_time", 0, 1000000}}},
      {"combo.dat", false,
       {{"lv", 0, 999}, {"coin", 0, 100000}, {"fish", 0, 1000}, {"power", 1, 100000000}, {"combo_time", 1, 3600000},
        {"combo_num", 0, 1000}}},
      {"coin.dat", false, {{"coin", 0, kBig}, {"catch", 0, 1000}}},
      {"user_lv.dat", false,
       {{"lv", 0, 99999}, {"exp", 1, kBig}, {"catch", 0, 1000}, {"per", 0, 10000000}, {"open_weapon", 0, 99999},
        {"open_per", 0, 10000000}, {"close_per", 0, 10000000}}},
      {"lvup.dat", false,
       {{"lv", 0, 999}, {"pause", 0, 3600000}, {"pause_coin", 0, kBig}, {"speed", 0, 3600000},
        {"speed_coin", 0, kBig}, {"aim", 0, 3600000}, {"aim_coin", 0, kBig}, {"fz", 0, 10000000},
        {"fz_coin", 0, kBig}, {"super", 0, 3600000}, {"super_coin", 0, kBig}}},
      {"item.dat", false, {}},
      {"task.dat", false, {{"id", 0, 99999}, {"star", 0, 9}, {"type", 0, 5}, {"need2", 0, kBig}}},
      {"common.dat", false, {{"value", 0, kBig}}},
      {"mess.dat", false, {}},
      {"shop.dat", false,
       {{"id", 0, 99999}, {"num", 0, kBig, true}, {"price", 0, 100000000}, {"pay", 0, 99999},
        {"shop_state", 0, 9}}},
      {"path.dat", true, {}},
  };
  return kRules;
}

// Compares the bare name exactly, so "fish.dat" is found and "gres/dat/fish.dat" is not. The
// pointer stays valid because the list is static and constant.
const TableRule* ruleOf(const std::string& file) {
  for (const TableRule& r : rules())
    if (file == r.file) return &r;
  return nullptr;
}

// The integer tests come before IsDouble so that whole numbers are quoted with their value. A
// number written as 2.0 is parsed as a double and is called a fraction.
std::string describe(const Value& v) {
  if (v.IsInt64()) return std::to_string(v.GetInt64());
  if (v.IsUint64()) return std::to_string(v.GetUint64());
  if (v.IsDouble()) return "a fraction";
  if (v.IsString()) return "a text";
  if (v.IsBool()) return "true or false";
  if (v.IsNull()) return "null";
  if (v.IsArray()) return "a list";
  return "an object";
}

/// One number against its range; a problem is added when it is out.
void checkNumber(const Value& v, const Range& r, const Path& where, const std::string& name,
                 std::vector<TableProblem>* out) {
  // IsInt accepts only values that fit a 32-bit int. Returning here keeps GetInt from being called
  // on another kind of value, which rapidjson asserts against.
  if (!v.IsInt()) {
    out->push_back({where, name + " is " + describe(v) + ", not a whole number"});
    return;
  }
  const long long n = v.GetInt();
  if (n < r.least)
    out->push_back({where, name + " is " + std::to_string(n) + ", less than " + std::to_string(r.least)});
  else if (n > r.greatest)
    out->push_back({where, name + " is " + std::to_string(n) + ", more than " + std::to_string(r.greatest)});
}

/// The few rules between the fields of one record.
void checkRecord(const std::string& file, const Value& o, const Path& at, std::vector<TableProblem>* out) {
  // Expects `o` to be an object, which checkTable has made sure of. The fallback covers a missing
  // key and a value that is not an integer; the latter has already been reported by the range
  // check.
  auto intOf = [&o](const char* key, int fallback) {
    auto it = o.FindMember(key);
    return it != o.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : fallback;
  };
  // The fallbacks make an incomplete pair pass: min_num 5 alone is compared with INT_MAX. With
  // min_num 5 and max_num 3 the problem is placed at min_num.
  if ((file == "shoal.dat" || file == "spshoal.dat") && intOf("min_num", 0) > intOf("max_num", INT_MAX)) {
    Path where = at;
    where.push_back(PathStep::of("min_num"));
    out->push_back({where, "min_num is more than max_num"});
  }
  if (file == "mess.dat" || file == "common.dat" || file == "item.dat") {
    auto id = o.FindMember("id");
    // A missing, non-text or empty id is reported at the record itself, since there may be no "id"
    // member to point to.
    if (id == o.MemberEnd() || !id->value.IsString() || id->value.GetStringLength() == 0)
      out->push_back({at, "a record without its \"id\" text"});
  }
  if (file == "mess.dat") {
    // Every text of a message, English and each translation, is a text.
    for (const auto& m : o.GetObject()) {
      // The id goes through this loop too, so a message whose id is a number yields two problems,
      // one at the record and one at the id.
      if (m.value.IsString()) continue;
      Path where = at;
      where.push_back(PathStep::of(m.name.GetString()));
      out->push_back({where, std::string(m.name.GetString()) + " is " + describe(m.value) + ", not a text"});
    }
  }
}

}  // namespace

const std::vector<std::string>& tuningTables() {
  // Built once from the rules, so a table added there appears here as well.
  static const std::vector<std::string> kNames = [] {
    std::vector<std::string> names;
    for (const TableRule& r : rules()) names.push_back(r.file);
    return names;
  }();
  return kNames;
}

bool isTuningTable(const std::string& file) { return ruleOf(file) != nullptr; }

// Gathers every problem instead of stopping at the first, since reloadTable shows the first one
// and counts the rest. Records come in file order; within a record the ranges go first, then the
// rules between fields.
std::vector<TableProblem> checkTable(const std::string& file, const Value& root) {
  std::vector<TableProblem> out;
  const TableRule* rule = ruleOf(file);
  if (!rule) {
    // The empty path means that the problem has no place within the text.
    out.push_back({{}, file + " is not a table the game reads again"});
    return out;
  }
  // Path tables end inside this branch: each path must be a list with at least one segment, and
  // what the segments hold is not examined.
  if (rule->objectRoot) {
    if (!root.IsObject()) {
      out.push_back({{}, "the file must hold one object of paths"});
      return out;
    }
    for (const auto& m : root.GetObject()) {
      Path at{PathStep::of(m.name.GetString())};
      if (!m.value.IsArray()) {
        out.push_back({at, std::string("path ") + m.name.GetString() + " is not a list of segments"});
        continue;
      }
      if (m.value.Empty()) out.push_back({at, std::string("path ") + m.name.GetString() + " has no segment"});
    }
    return out;
  }
  if (!root.IsArray()) {
    out.push_back({{}, "the file must hold one list of records"});
    return out;
  }
  for (rapidjson::SizeType i = 0; i < root.Size(); ++i) {
    const Value& o = root[i];
    // The path counts records from 0 and the message from 1, so the third record has index 2 and
    // is called "record 3".
    const Path at{PathStep::at(static_cast<int>(i))};
    if (!o.IsObject()) {
      out.push_back({at, "record " + std::to_string(i + 1) + " is not an object"});
      // The member lookups below need an object, so nothing more can be checked in this record.
      continue;
    }
    for (const Range& r : rule->ranges) {
      auto it = o.FindMember(r.key);
      if (it == o.MemberEnd()) continue;  // a missing number reads as 0, as at start-up
      Path where = at;
      where.push_back(PathStep::of(r.key));
      if (!r.list) {
        checkNumber(it->value, r, where, r.key, &out);
        continue;
      }
      if (!it->value.IsArray()) {
        out.push_back({where, std::string(r.key) + " is " + describe(it->value) + ", not a list"});
        continue;
      }
      // Each element gets its own path and name. With catch_chances [200, 1500], the second one is
      // reported as "catch_chances[1] is 1500, more than 1000"; unlike records, elements are
      // counted from 0 in the message too.
      for (rapidjson::SizeType k = 0; k < it->value.Size(); ++k) {
        Path element = where;
        element.push_back(PathStep::at(static_cast<int>(k)));
        checkNumber(it->value[k], r, element, std::string(r.key) + "[" + std::to_string(k) + "]", &out);
      }
    }
    // Runs even when a range has failed, so one pass can report both kinds of problem.
    checkRecord(file, o, at, &out);
  }
  return out;
}

}  // namespace data

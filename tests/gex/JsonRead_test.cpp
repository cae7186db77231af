// The one JSON reader: every kind of value a hand-edited or damaged file can
// hold, read through each getter, gives the value or the caller's default.
#include "gex/JsonRead.h"

#include <gtest/gtest.h>

namespace {

namespace json = gex::json;

// Goes straight to rapidjson, so the getter tests do not depend on the depth limit that
// json::parse applies.
rapidjson::Document parse(const char* text) {
  rapidjson::Document doc;
  doc.Parse(text);
  return doc;
}

TEST(JsonRead, OnlyThirtyTwoBitIntegersReadAsNumbers) {
  const rapidjson::Document doc = parse(
      R"({"int": -17, "max": 2147483647, "min": -2147483648, "big": 2147483648, "huge": 99999999999,
          "half": 2.5, "whole": 3.0, "text": "12", "yes": true, "none": null, "list": [1], "obj": {}})");
  const struct {
    const char* key;
    bool isInt;
    // For keys that do not read as an integer this is 0, which is also what getInt without a
    // default and asInt must return.
    int value;
  } cases[] = {
      {"int", true, -17},   {"max", true, 2147483647}, {"min", true, -2147483647 - 1},
      {"big", false, 0},    {"huge", false, 0},        {"half", false, 0},
      {"whole", false, 0},  {"text", false, 0},        {"yes", false, 0},
      {"none", false, 0},   {"list", false, 0},        {"obj", false, 0},
      {"missing", false, 0},
  };
  for (const auto& c : cases) {
    // 42 matches no value in the table, so a failed read that wrote to its output would show.
    int out = 42;
    EXPECT_EQ(json::readInt(doc, c.key, out), c.isInt) << c.key;
    EXPECT_EQ(out, c.isInt ? c.value : 42) << c.key << ": a failed read leaves the value alone";
    EXPECT_EQ(json::getInt(doc, c.key, 7), c.isInt ? c.value : 7) << c.key;
    EXPECT_EQ(json::getInt(doc, c.key), c.value) << c.key;
    // Only "missing" has no member to pass on; "none" is present and holds a null, so asInt is
    // checked on it too.
    if (const json::Value* v = json::member(doc, c.key)) {
      EXPECT_EQ(json::asInt(*v), c.value) << c.key;
    }
  }
  // -17 / 10000 = -0.0017. The stored 2.5 is not an integer, so it reads as 0 before any scaling.
  EXPECT_FLOAT_EQ(json::getScaled(doc, "int", 10000.f), -0.0017f);
  EXPECT_FLOAT_EQ(json::getScaled(doc, "half", 10000.f), 0.f);
}

TEST(JsonRead, TextsBooleansAndContainersAreTypeChecked) {
  const rapidjson::Document doc =
      parse(R"({"name": "fish", "zero": "a\u0000b", "num": 5, "on": true, "off": false, "list": [1, 2], "obj": {"a": 1}})");
  EXPECT_EQ(json::getString(doc, "name"), "fish");
  // The length is given because a string built from the bare literal would end at the zero byte
  // and hold just "a".
  EXPECT_EQ(json::getString(doc, "zero"), std::string("a\0b", 3));
  EXPECT_EQ(json::getString(doc, "num", "fallback"), "fallback");
  EXPECT_EQ(json::asString(doc["num"]), "");

  EXPECT_TRUE(json::getBool(doc, "on"));
  // The default is the opposite of the stored value, which shows that a stored false is not taken
  // for a missing one.
  EXPECT_FALSE(json::getBool(doc, "off", true));
  EXPECT_TRUE(json::getBool(doc, "num", true)) << "a number is no boolean";
  EXPECT_FALSE(json::asBool(doc["num"]));

  EXPECT_EQ(json::size(json::getArray(doc, "list")), 2u);
  EXPECT_EQ(json::getArray(doc, "obj"), nullptr);
  // getArray gives null for a missing key, and size must take that null and count it as empty.
  EXPECT_EQ(json::size(json::getArray(doc, "missing")), 0u);
  EXPECT_NE(json::getObject(doc, "obj"), nullptr);
  EXPECT_EQ(json::getObject(doc, "list"), nullptr);

  const rapidjson::Document array = parse("[1, 2]");
  EXPECT_EQ(json::member(array, "name"), nullptr) << "a root that is not an object has no members";
  EXPECT_FALSE(json::has(array, "name"));
}

// readPair is all or nothing, while getPoint judges each coordinate alone: ["x", 5] is refused as
// a pair but gives the point (0, 5), and [8] gives (8, 0).
TEST(JsonRead, PointsAndPairs) {
  const rapidjson::Document doc =
      parse(R"({"full": [30, -4], "short": [8], "mixed": ["x", 5], "frac": [1.5, 2], "flat": 3})");
  const struct {
    const char* key;
    bool pair;        ///< readPair accepts it
    engine::Vec2 point;  ///< what getPoint gives
  } cases[] = {
      {"full", true, {30, -4}},   {"short", false, {8, 0}}, {"mixed", false, {0, 5}},
      {"frac", false, {0, 2}},    {"flat", false, {0, 0}},  {"missing", false, {0, 0}},
  };
  for (const auto& c : cases) {
    // No expected point is (-1, -1), so a refused pair that changed even one coordinate would be
    // noticed.
    engine::Vec2 out(-1, -1);
    EXPECT_EQ(json::readPair(doc, c.key, out), c.pair) << c.key;
    if (c.pair) {
      EXPECT_EQ(out, c.point) << c.key;
    } else {
      EXPECT_EQ(out, engine::Vec2(-1, -1)) << c.key;
    }
    EXPECT_EQ(json::getPoint(doc, c.key), c.point) << c.key;
  }
  engine::Vec2 scaled;
  ASSERT_TRUE(json::readScaledPair(doc, "full", 10.f, scaled));
  EXPECT_EQ(scaled, engine::Vec2(3.f, -0.4f));
  engine::Size size;
  ASSERT_TRUE(json::readSize(doc, "full", size));
  EXPECT_EQ(size.width, 30.f);
}

/// `depth` arrays (or objects) nested in one another around a number.
std::string nested(int depth, bool objects) {
  // Depth 2 gives [[1]] for arrays and {"k":{"k":1}} for objects; the number itself adds no level.
  std::string text;
  for (int i = 0; i < depth; ++i) text += objects ? "{\"k\":" : "[";
  text += "1";
  for (int i = 0; i < depth; ++i) text += objects ? "}" : "]";
  return text;
}

TEST(JsonRead, ADocumentNestedTooDeepIsDamagedNotACrash) {
  const int most = static_cast<int>(json::kMostDepth);
  // The limit is inclusive: kMostDepth levels still parse and one more is refused. The last case
  // is far beyond it, where a parser that recursed without a limit could exhaust the stack.
  const struct {
    int depth;
    bool parses;
  } cases[] = {{1, true}, {most, true}, {most + 1, false}, {200000, false}};
  for (const auto& c : cases) {
    for (bool objects : {false, true}) {
      SCOPED_TRACE(std::to_string(c.depth) + (objects ? " objects" : " arrays"));
      rapidjson::Document doc;
      // Filled first, so that the IsNull check below proves the old content was dropped; a new
      // document would be null anyway.
      doc.Parse("{\"earlier\": 1}");
      const std::string text = nested(c.depth, objects);
      const json::ParseOutcome outcome = json::parse(doc, text);
      EXPECT_EQ(static_cast<bool>(outcome), c.parses);
      EXPECT_EQ(outcome.tooDeep, !c.parses);
      EXPECT_EQ(doc.HasParseError(), !c.parses);
      EXPECT_EQ(doc.IsNull(), !c.parses) << "a refused document holds nothing, not its earlier content";
    }
  }
  // Cut short deep down: not JSON, and not mistaken for too deep.
  rapidjson::Document doc;
  // The full text has 100 + 1 + 100 = 201 characters. The first 150 keep every opening bracket,
  // the number and 49 closing ones, so 51 arrays stay open.
  const json::ParseOutcome cut = json::parse(doc, nested(100, false).substr(0, 150));
  EXPECT_FALSE(cut);
  EXPECT_FALSE(cut.tooDeep);
  EXPECT_TRUE(doc.HasParseError());
}

TEST(JsonRead, ClampedNumbersComeToTheNearerEndOfTheirRange) {
  const rapidjson::Document doc = parse(
      R"({"in": 5, "low": -9, "high": 99, "big": 2147483648, "huge": 1e20, "tiny": -1e300,
          "half": 7.9, "text": "5", "none": null})");
  // Any JSON number is usable here, even one beyond 32 bits: 1e20 becomes 10, -1e300 becomes 0,
  // and 7.9 loses its fraction to give 7. Values that are not numbers give the default -1, which
  // lies outside 0..10 and so cannot be confused with a clamped result.
  const struct {
    const char* key;
    int want;
  } cases[] = {{"in", 5},   {"low", 0},  {"high", 10}, {"big", 10},     {"huge", 10},
               {"tiny", 0}, {"half", 7}, {"text", -1}, {"none", -1}, {"missing", -1}};
  for (const auto& c : cases) EXPECT_EQ(json::getClampedInt(doc, c.key, 0, 10, -1), c.want) << c.key;
}

}  // namespace

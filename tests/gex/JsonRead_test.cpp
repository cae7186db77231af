// The one JSON reader: every kind of value a hand-edited or damaged file can
// hold, read through each getter, gives the value or the caller's default.
#include "gex/JsonRead.h"

#include <gtest/gtest.h>

namespace {

namespace json = gex::json;

// A rapidjson Document can be moved but not copied; returning the local one hands its values to
// the caller.
rapidjson::Document parse(const char* text) {
  rapidjson::Document doc;
  doc.Parse(text);
  return doc;
}

// The rule follows the stored type, not the numeric value: 3.0 is held as a double and refused
// although it is whole, and 2147483648 is refused for being one above the int maximum. Text such
// as "12" is not converted.
TEST(JsonRead, OnlyThirtyTwoBitIntegersReadAsNumbers) {
  const rapidjson::Document doc = parse(
      R"({"int": -17, "max": 2147483647, "min": -2147483648, "big": 2147483648, "huge": 99999999999,
          "half": 2.5, "whole": 3.0, "text": "12", "yes": true, "none": null, "list": [1], "obj": {}})");
  // The lowest int is written as -2147483647 - 1 because 2147483648 alone does not fit in an int.
  // For refused entries value is 0, which is also what the getters without a default return.
  const struct {
    const char* key;
    bool isInt;
    int value;
  } cases[] = {
      {"int", true, -17},   {"max", true, 2147483647}, {"min", true, -2147483647 - 1},
      {"big", false, 0},    {"huge", false, 0},        {"half", false, 0},
      {"whole", false, 0},  {"text", false, 0},        {"yes", false, 0},
      {"none", false, 0},   {"list", false, 0},        {"obj", false, 0},
      {"missing", false, 0},
  };
  for (const auto& c : cases) {
    // 42 is neither an expected value nor the default 7, so an out parameter that was written by
    // mistake shows up.
    int out = 42;
    EXPECT_EQ(json::readInt(doc, c.key, out), c.isInt) << c.key;
    EXPECT_EQ(out, c.isInt ? c.value : 42) << c.key << ": a failed read leaves the value alone";
    EXPECT_EQ(json::getInt(doc, c.key, 7), c.isInt ? c.value : 7) << c.key;
    EXPECT_EQ(json::getInt(doc, c.key), c.value) << c.key;
    // A missing key has no value to hand to asInt, so this check is skipped for it.
    if (const json::Value* v = json::member(doc, c.key)) {
      EXPECT_EQ(json::asInt(*v), c.value) << c.key;
    }
  }
  // The integer is divided by the scale: -17 / 10000 = -0.0017. 2.5 is no integer, so it reads as
  // 0 before scaling.
  EXPECT_FLOAT_EQ(json::getScaled(doc, "int", 10000.f), -0.0017f);
  EXPECT_FLOAT_EQ(json::getScaled(doc, "half", 10000.f), 0.f);
}

TEST(JsonRead, TextsBooleansAndContainersAreTypeChecked) {
  const rapidjson::Document doc =
      parse(R"({"name": "fish", "zero": "a\u0000b", "num": 5, "on": true, "off": false, "list": [1, 2], "obj": {"a": 1}})");
  EXPECT_EQ(json::getString(doc, "name"), "fish");
  // The length is given because a plain literal would end at the embedded zero character.
  EXPECT_EQ(json::getString(doc, "zero"), std::string("a\0b", 3));
  EXPECT_EQ(json::getString(doc, "num", "fallback"), "fallback");
  EXPECT_EQ(json::asString(doc["num"]), "");

  EXPECT_TRUE(json::getBool(doc, "on"));
  // The default of true must not override a false that is really stored.
  EXPECT_FALSE(json::getBool(doc, "off", true));
  EXPECT_TRUE(json::getBool(doc, "num", true)) << "a number is no boolean";
  EXPECT_FALSE(json::asBool(doc["num"]));

  // size takes the result of getArray directly, and for a missing key the count is 0, so callers
  // need no check in between.
  EXPECT_EQ(json::size(json::getArray(doc, "list")), 2u);
  EXPECT_EQ(json::getArray(doc, "obj"), nullptr);
  EXPECT_EQ(json::size(json::getArray(doc, "missing")), 0u);
  EXPECT_NE(json::getObject(doc, "obj"), nullptr);
  EXPECT_EQ(json::getObject(doc, "list"), nullptr);

  const rapidjson::Document array = parse("[1, 2]");
  EXPECT_EQ(json::member(array, "name"), nullptr) << "a root that is not an object has no members";
  EXPECT_FALSE(json::has(array, "name"));
}

// readPair takes both numbers or nothing, while getPoint judges each coordinate alone and puts 0
// for a bad one: [8] gives (8, 0), and [1.5, 2] gives (0, 2) because 1.5 is no integer.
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
    // Starting at (-1, -1) shows that a refused pair leaves the target untouched, not even half
    // written.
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
  // Both numbers are divided by the scale: 30 / 10 = 3 and -4 / 10 = -0.4.
  ASSERT_TRUE(json::readScaledPair(doc, "full", 10.f, scaled));
  EXPECT_EQ(scaled, engine::Vec2(3.f, -0.4f));
  engine::Size size;
  ASSERT_TRUE(json::readSize(doc, "full", size));
  EXPECT_EQ(size.width, 30.f);
}

}  // namespace

// Lines of parse errors and of values named by their path.
#include "gex/JsonLines.h"

#include <gtest/gtest.h>

namespace {

using gex::json::Path;
using gex::json::PathStep;

TEST(JsonLines, ParseErrorsNameTheirLine) {
  const struct {
    const char* text;
    bool ok;
    int line;
  } cases[] = {
      {"[1, 2]", true, 0},
      {"[\n1,\n2\n", false, 3},
      {"[\n {\"a\": 1}\n {\"a\": 2}\n]", false, 2},
      {"{\"a\": 1,\n \"b\" 2}", false, 2},
      {"[\n\n  {\"a\": tru}]", false, 3},
      {"", false, 1},
      {"[\n\"caf\xc3", false, 2},  // cut in the middle of a character: read no further than the text
  };
  for (const auto& c : cases) {
    const gex::json::ParseCheck p = gex::json::checkParse(c.text);
    EXPECT_EQ(p.ok, c.ok) << c.text;
    EXPECT_EQ(p.line, c.line) << c.text << " " << p.message;
    EXPECT_EQ(p.message.empty(), c.ok) << c.text;
  }
}

TEST(JsonLines, ValuesAreFoundByPath) {
  const std::string text = "[\n {\"lv\": 1,\n  \"list\": [1,\n   2, 3]},\n {\"lv\": 2,\n  \"x\": {\"y\": 4}}\n]";
  const struct {
    Path path;
    int line;
  } cases[] = {
      {{}, 1},
      {{PathStep::at(0)}, 2},
      {{PathStep::at(0), PathStep::of("lv")}, 2},
      {{PathStep::at(0), PathStep::of("list"), PathStep::at(2)}, 4},
      {{PathStep::at(1), PathStep::of("lv")}, 5},
      {{PathStep::at(1), PathStep::of("x"), PathStep::of("y")}, 6},
      {{PathStep::at(2)}, 0},
      {{PathStep::at(0), PathStep::of("nope")}, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(gex::json::lineOfPath(text, c.path), c.line) << gex::json::pathText(c.path);
}

TEST(JsonLines, DeepNestingIsWalkedWithoutRecursion) {
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  EXPECT_TRUE(gex::json::checkParse(deep).ok);
  EXPECT_EQ(gex::json::lineOfPath(deep, {PathStep::at(0), PathStep::at(0)}), 1);
}

}  // namespace

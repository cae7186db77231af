// Both XML parsers behind XmlTree (pugixml on the desktop, RapidXML in the
// browser build) must hand the readers the same trees: every sheet, particle
// description and skeleton the game ships, and a table of small documents.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/base/XmlTree.h"

namespace {

// Prints one line per element, parent before children, indented two spaces per level, so that two
// trees can be compared as text. The brackets make blank or empty values visible in a failure
// message.
std::string describe(const engine::XmlElement& e, int depth = 0) {
  std::ostringstream out;
  out << std::string(static_cast<size_t>(depth) * 2, ' ') << '<' << e.name;
  for (const auto& [k, v] : e.attributes) out << ' ' << k << "=[" << v << ']';
  out << "> text=[" << e.text << "]\n";
  for (const engine::XmlElement& c : e.children) out << describe(c, depth + 1);
  return out.str();
}

// Two refused documents describe alike, so comparing descriptions alone would pass when both
// parsers fail. The tests that compare therefore also assert that pugixml gave a tree.
std::string describe(const std::optional<engine::XmlElement>& e) { return e ? describe(*e) : "(no document)"; }

TEST(XmlTree, BothParsersReadTheGamesFilesAlike) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(GAME_RES_DIR)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".plist" && ext != ".xml") continue;
    // Binary mode hands both parsers the exact bytes, without line-end conversion on any platform.
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const auto pugi = engine::parseXmlWithPugixml(text.data(), text.size());
    const auto rapid = engine::parseXmlWithRapidxml(text.data(), text.size());
    ASSERT_TRUE(pugi.has_value()) << entry.path();
    EXPECT_EQ(describe(pugi), describe(rapid)) << entry.path();
    ++files;
  }
  // Without this count the test would pass on an empty folder, having compared nothing.
  EXPECT_GT(files, 10) << "the resource tree holds the game's sheets and skeletons";
}

TEST(XmlTree, BothParsersAgreeOnSmallDocuments) {
  const char* cases[] = {
      "<a x=\"1\" y='two'><b>text</b><c/></a>",
      "<?xml version=\"1.0\"?><!-- note --><plist><dict><key>k</key><string>v &amp; w</string></dict></plist>",
      "<a>  \n  <b/>\n</a>",                      // blank text is no text
      "<a><![CDATA[raw <b>]]></a>",                // CDATA is the text
      "<a>first<b/>second</a>",                     // the first text counts
      "<a q=\"&lt;&#65;&#x42;\"/>",                 // entities in attributes
      "<a x=\"1\" x=\"2\"/>",                       // a repeated attribute
      "<!DOCTYPE plist><plist version=\"1.0\"><array><integer>3</integer></array></plist>",
  };
  for (const char* text : cases) {
    const size_t n = std::char_traits<char>::length(text);
    const auto pugi = engine::parseXmlWithPugixml(text, n);
    ASSERT_TRUE(pugi.has_value()) << text;
    EXPECT_EQ(describe(pugi), describe(engine::parseXmlWithRapidxml(text, n))) << text;
  }
}

TEST(XmlTree, BothParsersRefuseBrokenDocuments) {
  // Empty input, unclosed, mismatched and crossed tags, an unclosed quote, and input without any
  // element. Each parser is checked by itself, because a comparison would not show which one
  // accepted.
  const char* cases[] = {"", "<a>", "<a></b>", "<a x=\"1></a>", "plain text", "<a><b></a></b>", "<!-- only -->"};
  for (const char* text : cases) {
    const size_t n = std::char_traits<char>::length(text);
    EXPECT_FALSE(engine::parseXmlWithPugixml(text, n).has_value()) << '[' << text << ']';
    EXPECT_FALSE(engine::parseXmlWithRapidxml(text, n).has_value()) << '[' << text << ']';
  }
}

// Each level also carries "<a>" inside an attribute value and inside a comment. Neither opens an
// element, so nested(2) is 2 levels deep although "<a" occurs 6 times; a depth check that merely
// counted that text would be misled.
std::string nested(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += "<a x=\"<a>\"><!-- <a> -->";
  for (int i = 0; i < levels; ++i) text += "</a>";
  return text;
}

TEST(XmlTree, TreesStopAtTheDepthLimit) {
  // 500 levels go past the limit. The surplus is cut off and the document is still accepted.
  const std::string text = nested(500);
  for (auto parse : {&engine::parseXmlWithPugixml, &engine::parseXmlWithRapidxml}) {
    const auto doc = parse(text.data(), text.size());
    ASSERT_TRUE(doc.has_value());
    int depth = 0;
    // Counts the steps from the root to the deepest first child. The root itself is not counted,
    // so the tree holds kXmlMostDepth levels below it.
    for (const engine::XmlElement* e = &*doc; !e->children.empty(); e = &e->children.front()) ++depth;
    EXPECT_EQ(depth, engine::kXmlMostDepth);
  }
}

TEST(XmlTree, RapidxmlRefusesNestingThatWouldExhaustTheStack) {
  // RapidXML recurses per level; pugixml does not, and keeps the first levels.
  const std::string text = nested(200000);
  EXPECT_FALSE(engine::parseXmlWithRapidxml(text.data(), text.size()).has_value());
  EXPECT_TRUE(engine::parseXmlWithPugixml(text.data(), text.size()).has_value());
}

TEST(XmlTree, NumbersReadAsTheReadersExpect) {
  // Integers drop the fraction (3.75 gives 3) and stop at the limits of int, while the double
  // keeps the full value. The lowest int is written as -2147483647 - 1 because 2147483648 does not
  // fit an int literal.
  struct Case {
    const char* text;
    int integer;
    double number;
  } cases[] = {{"12", 12, 12.0},        {" -7", -7, -7.0},       {"0x1F", 31, 31.0},
               {"3.75", 3, 3.75},       {"", 0, 0.0},            {"abc", 0, 0.0},
               {"99999999999", 2147483647, 99999999999.0}, {"-99999999999", -2147483647 - 1, -99999999999.0}};
  for (const Case& c : cases) {
    EXPECT_EQ(engine::xmlInteger(c.text), c.integer) << c.text;
    EXPECT_DOUBLE_EQ(engine::xmlNumber(c.text), c.number) << c.text;
  }
}

}  // namespace

// The content generators draw their pictures and sounds from seeded random
// sources, so a build must make the same bytes whatever compiler built the
// generators. C++ leaves the order in which a call's arguments are worked
// out to the compiler (gcc goes right to left, clang left to right), so a
// call that draws in two of its arguments paints other corals under clang.
// (Handing a source on is no draw: the callee draws once every argument is
// worked out.)
// This check reads the generators' sources and names every such call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// The source without comments, string and character literals (kept as
/// blanks, so that lines keep their numbers).
std::string codeOnly(const std::string& src) {
  std::string out = src;
  for (size_t i = 0; i < out.size(); ++i) {
    if (out.compare(i, 2, "//") == 0) {
      while (i < out.size() && out[i] != '\n') out[i++] = ' ';
    } else if (out.compare(i, 2, "/*") == 0) {
      for (; i < out.size() && out.compare(i, 2, "*/") != 0; ++i)
        if (out[i] != '\n') out[i] = ' ';
      if (i + 1 < out.size()) out[i] = out[i + 1] = ' ';
    } else if (out[i] == '"' || out[i] == '\'') {
      const char quote = out[i];
      out[i] = ' ';
      for (++i; i < out.size() && out[i] != quote; ++i) {
        if (out[i] == '\\') out[i++] = ' ';
        if (i < out.size() && out[i] != '\n') out[i] = ' ';
      }
      if (i < out.size()) out[i] = ' ';
    }
  }
  return out;
}

/// Whether working out one argument draws: it calls a random source's
/// member (`rng.range(...)`, `pitchRng.below(...)`) or a function it hands
/// the source to (`g(rng)`).
bool draws(const std::string& arg) {
  static const std::regex member(R"(\b\w*(rng|Rng)\s*\.\s*\w+\s*\()");
  static const std::regex handedInside(R"([(,]\s*\w*(rng|Rng)\s*[,)])");
  return std::regex_search(arg, member) || std::regex_search(arg, handedInside);
}

/// "line N" of every call in `src` that takes a draw in two of its arguments.
std::vector<std::string> callsDrawingTwice(const std::string& src) {
  const std::string code = codeOnly(src);
  std::vector<std::string> found;
  for (size_t open = 0; (open = code.find('(', open)) != std::string::npos; ++open) {
    // A call: a name (not a statement keyword) right before the bracket.
    size_t end = open;
    while (end > 0 && std::isspace(static_cast<unsigned char>(code[end - 1]))) --end;
    size_t begin = end;
    while (begin > 0 && (std::isalnum(static_cast<unsigned char>(code[begin - 1])) || code[begin - 1] == '_')) --begin;
    const std::string name = code.substr(begin, end - begin);
    if (name.empty() || name == "for" || name == "if" || name == "while" || name == "switch" || name == "return")
      continue;
    // Its arguments, split at the commas outside any nested bracket.
    std::vector<std::string> args(1);
    int depth = 0;
    size_t i = open + 1;
    for (; i < code.size(); ++i) {
      const char c = code[i];
      if (c == '(' || c == '{' || c == '[') ++depth;
      if (c == ')' || c == '}' || c == ']') {
        if (depth == 0) break;
        --depth;
      }
      if (c == ',' && depth == 0) args.emplace_back();
      else args.back() += c;
    }
    int drawing = 0;
    for (const std::string& a : args) drawing += draws(a);
    if (drawing >= 2)
      found.push_back("line " + std::to_string(1 + std::count(code.begin(), code.begin() + static_cast<long>(open), '\n')));
  }
  return found;
}

TEST(GeneratorDraws, TheCheckFindsCallsWhoseDrawsTheCompilerOrders) {
  struct Case {
    const char* code;
    bool flagged;
  };
  const Case cases[] = {
      // Two draws in one call: the compiler picks which comes first.
      {"cairo_arc(cr, rng.range(0, 960), rng.range(0, 540), 2, 0, 6.3);", true},
      {"branch(cr, rng, x, y, len * rng.range(0.6, 0.8), angle + rng.range(-0.5, 0.5));", true},
      {"f(g(rng), rng.next());", true},
      {"add(b, f(pentatonic[rng.below(6)]), 0.5f + 0.5f * pitchRng.unit());", true},
      {"bubble(Place{&dry, at(rng.unit())}, 350.f + 500.f * rng.unit());", true},
      // One draw a call, draws in declarations, in a braced list or joined
      // by && follow one another in the order written.
      {"double x = rng.range(0, 960), y = rng.range(0, 540);\ncairo_arc(cr, x, y, r, 0, 6.3);", false},
      {"bell(Place{&wet, at(rng.below(4)), rng.bipolar()}, note, 0.07f);", false},
      {"if (rng.next() < 0.5 && rng.next() < 0.3) n = 2;", false},
      {"void branch(cairo_t* cr, Lcg& rng, double x, double len);", false},
      {"branch(cr, rng, x, y, len * shorter, angle + turn);", false},
      {"makePhrase(rhythmRng, pitchRng, chords, 67, 84);", false},
      {"// f(rng.next(), rng.next()) in a comment\nsetColor(cr, \"rng.next(), rng\", rng.range(0, 1));", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(!callsDrawingTwice(c.code).empty(), c.flagged) << c.code;
}

TEST(GeneratorDraws, NoGeneratorCallTakesTwoDraws) {
  const fs::path tools = fs::path(GAME_SOURCE_DIR) / "tools";
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(tools)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string src((std::istreambuf_iterator<char>(in)), {});
    ++files;
    for (const std::string& where : callsDrawingTwice(src))
      ADD_FAILURE() << fs::relative(entry.path(), GAME_SOURCE_DIR).string() << " " << where
                    << ": a call takes two random draws; draw them into locals first";
  }
  EXPECT_GT(files, 20) << "the tools' sources were not found under " << tools;
}

}  // namespace

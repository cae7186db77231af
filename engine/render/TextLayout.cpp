// Greedy line breaking: a line takes words (or characters) while the pen
// stays within the line width; a single word wider than the line keeps a line
// of its own rather than being cut.
//
// Labels are laid out again whenever their text changes (the coin counter
// every catch), so breaking is linear in the text and allocates only a few
// buffers: lines are written one after another into one array, and the pen
// of the line being built runs on instead of measuring it again.
#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/BMFontConfiguration.h"

namespace engine {

namespace {

/// The pen of a line being built: its width so far and the last glyph the
/// font has (kerning pairs skip characters the font lacks).
struct Pen {
  float width = 0.f;
  uint32_t prev = 0;

  void add(const BMFontConfiguration& font, uint32_t cp) {
    const BMFontGlyph* g = font.glyph(cp);
    if (!g) return;
    if (prev) width += font.kerning(prev, cp);
    width += g->xAdvance;
    prev = cp;
  }
};

/// Every line of a text, one after another: line i is
/// chars[i == 0 ? 0 : ends[i - 1] .. ends[i]). The line being built is the
/// tail after the last end.
struct Lines {
  std::vector<uint32_t> chars;
  std::vector<size_t> ends;

  size_t start() const { return ends.empty() ? 0 : ends.back(); }
  size_t start(size_t i) const { return i == 0 ? 0 : ends[i - 1]; }
  bool building() const { return chars.size() > start(); }
  void end() { ends.push_back(chars.size()); }
  /// Drops the spaces at both ends of the line being built.
  void trimSpaces() {
    const size_t first = start();
    while (chars.size() > first && chars.back() == ' ') chars.pop_back();
    size_t lead = first;
    while (lead < chars.size() && chars[lead] == ' ') ++lead;
    chars.erase(chars.begin() + static_cast<long>(first), chars.begin() + static_cast<long>(lead));
  }
};

/// Scripts written without spaces (Chinese, Japanese kana and kanji, full
/// width forms): a line may break between any two of their characters.
bool isBreakAnywhere(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
         (cp >= 0x20000 && cp <= 0x2FFFF);
}

/// Marks that close a phrase: never the first thing on a line.
bool isClosingMark(uint32_t cp) {
  switch (cp) {
    case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F: case 0xFF1A: case 0xFF1B:
    case 0xFF09: case 0x300D: case 0x300F: case 0x30FC: case 0x2026: case '!': case '?': case '.': case ',':
    case ':': case ';': case ')':
      return true;
    default:
      return false;
  }
}

/// Breaks between the characters of scripts written without spaces, and at
/// spaces; a run of other letters (a Latin word, a number) stays whole on
/// its line, unless it is wider than a line by itself.
void breakByCharacters(const BMFontConfiguration& font, const std::vector<uint32_t>& paragraph,
                       float lineWidth, Lines& out) {
  // Units that stay together: one character of those scripts with the
  // closing marks after it, a run of other characters, or a space.
  std::vector<std::pair<size_t, size_t>> units;
  for (size_t i = 0; i < paragraph.size();) {
    size_t j = i + 1;
    if (paragraph[i] == ' ') {
      // one space is one unit
    } else if (isBreakAnywhere(paragraph[i])) {
      while (j < paragraph.size() && isClosingMark(paragraph[j])) ++j;
    } else {
      while (j < paragraph.size() && paragraph[j] != ' ' && !isBreakAnywhere(paragraph[j])) ++j;
      while (j < paragraph.size() && isClosingMark(paragraph[j])) ++j;
    }
    units.emplace_back(i, j);
    i = j;
  }
  Pen pen;
  auto newLine = [&] {
    out.trimSpaces();
    out.end();
    pen = Pen();
  };
  for (const auto& [from, to] : units) {
    const bool space = paragraph[from] == ' ';
    // No space at the start of a wrapped line.
    if (space && !out.building() && !out.ends.empty()) continue;
    Pen next = pen;
    for (size_t k = from; k < to; ++k) next.add(font, paragraph[k]);
    if (out.building() && next.width > lineWidth) {
      newLine();
      if (space) continue;
      next = Pen();
      for (size_t k = from; k < to; ++k) next.add(font, paragraph[k]);
    }
    if (next.width <= lineWidth || to - from == 1) {
      out.chars.insert(out.chars.end(), paragraph.begin() + static_cast<long>(from),
                       paragraph.begin() + static_cast<long>(to));
      pen = next;
      continue;
    }
    // A word wider than a whole line: broken where it must be.
    for (size_t k = from; k < to; ++k) {
      Pen more = pen;
      more.add(font, paragraph[k]);
      if (out.building() && more.width > lineWidth) {
        newLine();
        more = Pen();
        more.add(font, paragraph[k]);
      }
      out.chars.push_back(paragraph[k]);
      pen = more;
    }
  }
  out.end();
}

void breakByWords(const BMFontConfiguration& font, const std::vector<uint32_t>& paragraph,
                  float lineWidth, Lines& out) {
  const auto begin = paragraph.begin();
  const auto finish = paragraph.end();
  Pen pen;
  bool lineHasWords = false;
  for (auto word = std::find_if(begin, finish, [](uint32_t cp) { return cp != ' '; }); word != finish;) {
    const auto wordEnd = std::find(word, finish, uint32_t(' '));
    // The pen runs on from the line's end over the joining space and the
    // word, exactly as measuring the joined line from its start would.
    Pen next = pen;
    if (lineHasWords) next.add(font, ' ');
    for (auto it = word; it != wordEnd; ++it) next.add(font, *it);
    if (lineHasWords && next.width > lineWidth) {
      out.end();
      pen = Pen();
      for (auto it = word; it != wordEnd; ++it) pen.add(font, *it);
    } else {
      if (lineHasWords) out.chars.push_back(' ');
      pen = next;
    }
    out.chars.insert(out.chars.end(), word, wordEnd);
    lineHasWords = true;
    word = std::find_if(wordEnd, finish, [](uint32_t cp) { return cp != ' '; });
  }
  out.end();
}

}  // namespace

BMFontLayout layoutBMFontText(const BMFontConfiguration& font, const std::vector<uint32_t>& text,
                              float lineWidth, bool breakWithoutSpace, TextHAlignment alignment) {
  Lines lines;
  lines.chars.reserve(text.size());
  std::vector<uint32_t> paragraph;
  paragraph.reserve(text.size());
  auto flushParagraph = [&] {
    if (lineWidth <= 0.f) {
      lines.chars.insert(lines.chars.end(), paragraph.begin(), paragraph.end());
      lines.end();
    } else if (breakWithoutSpace) {
      breakByCharacters(font, paragraph, lineWidth, lines);
    } else {
      breakByWords(font, paragraph, lineWidth, lines);
    }
    paragraph.clear();
  };
  for (uint32_t cp : text) {
    if (cp == '\n') flushParagraph();
    else if (cp != '\r') paragraph.push_back(cp);
  }
  flushParagraph();

  const size_t lineCount = lines.ends.size();
  BMFontLayout layout;
  layout.lineCount = static_cast<int>(lineCount);
  std::vector<float> widths(lineCount);
  float widest = 0.f;
  for (size_t i = 0; i < lineCount; ++i) {
    Pen pen;
    for (size_t k = lines.start(i); k < lines.ends[i]; ++k) pen.add(font, lines.chars[k]);
    widths[i] = pen.width;
    widest = std::max(widest, widths[i]);
  }
  const float lineHeight = font.getLineHeight();
  const float height = lineHeight * static_cast<float>(lineCount);
  layout.contentSize = Size(widest, height);
  const float alignFactor =
      alignment == TextHAlignment::CENTER ? 0.5f : alignment == TextHAlignment::RIGHT ? 1.f : 0.f;

  layout.glyphs.reserve(lines.chars.size());
  for (size_t i = 0; i < lineCount; ++i) {
    float pen = (widest - widths[i]) * alignFactor;
    const float lineTop = lineHeight * static_cast<float>(i);  // measured downwards
    uint32_t prev = 0;
    for (size_t k = lines.start(i); k < lines.ends[i]; ++k) {
      const uint32_t cp = lines.chars[k];
      const BMFontGlyph* g = font.glyph(cp);
      if (!g) continue;
      if (prev) pen += font.kerning(prev, cp);
      prev = cp;
      if (g->rect.size.width > 0.f && g->rect.size.height > 0.f) {
        PlacedGlyph placed;
        placed.codePoint = cp;
        placed.page = g->page;
        placed.texRect = g->rect;
        placed.line = static_cast<int>(i);
        const float top = lineTop + g->yOffset;
        placed.quad = Rect(pen + g->xOffset, height - top - g->rect.size.height,
                           g->rect.size.width, g->rect.size.height);
        layout.glyphs.push_back(placed);
      }
      pen += g->xAdvance;
    }
  }
  return layout;
}

}  // namespace engine

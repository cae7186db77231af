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

void breakByCharacters(const BMFontConfiguration& font, const std::vector<uint32_t>& paragraph,
                       float lineWidth, Lines& out) {
  Pen pen;
  for (uint32_t cp : paragraph) {
    // No space at the start of a wrapped line.
    if (!out.building() && cp == ' ' && !out.ends.empty()) continue;
    Pen next = pen;
    next.add(font, cp);
    if (out.building() && next.width > lineWidth) {
      out.trimSpaces();
      out.end();
      pen = Pen();
      if (cp == ' ') continue;
      out.chars.push_back(cp);
      pen.add(font, cp);
    } else {
      out.chars.push_back(cp);
      pen = next;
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

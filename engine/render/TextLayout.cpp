// Greedy line breaking: a line takes words (or characters) while the pen
// stays within the line width; a single word wider than the line keeps a line
// of its own rather than being cut.
#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/BMFontConfiguration.h"

namespace engine {

namespace {

using Line = std::vector<uint32_t>;

/// The pen of a line being built: its width so far and the last glyph the
/// font has (kerning pairs skip characters the font lacks). Adding one
/// character costs the same however long the line is, so breaking a text is
/// linear in its length.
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

float penWidth(const BMFontConfiguration& font, const Line& line) {
  Pen pen;
  for (uint32_t cp : line) pen.add(font, cp);
  return pen.width;
}

void trimSpaces(Line& line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  size_t lead = 0;
  while (lead < line.size() && line[lead] == ' ') ++lead;
  line.erase(line.begin(), line.begin() + static_cast<long>(lead));
}

void breakByCharacters(const BMFontConfiguration& font, const Line& paragraph, float lineWidth,
                       std::vector<Line>& out) {
  Line line;
  Pen pen;
  for (uint32_t cp : paragraph) {
    if (line.empty() && cp == ' ' && !out.empty()) continue;  // no space at the start of a wrapped line
    Pen next = pen;
    next.add(font, cp);
    if (!line.empty() && next.width > lineWidth) {
      trimSpaces(line);
      out.push_back(std::move(line));
      line.clear();
      pen = Pen();
      if (cp == ' ') continue;
      line.push_back(cp);
      pen.add(font, cp);
    } else {
      line.push_back(cp);
      pen = next;
    }
  }
  out.push_back(std::move(line));
}

void breakByWords(const BMFontConfiguration& font, const Line& paragraph, float lineWidth,
                  std::vector<Line>& out) {
  std::vector<Line> words(1);
  for (uint32_t cp : paragraph) {
    if (cp == ' ') {
      if (!words.back().empty()) words.emplace_back();
    } else {
      words.back().push_back(cp);
    }
  }
  if (words.back().empty()) words.pop_back();
  Line line;
  Pen pen;
  for (const Line& word : words) {
    // The pen runs on from the line's end over the joining space and the
    // word, exactly as measuring the joined line from its start would.
    Pen next = pen;
    if (!line.empty()) next.add(font, ' ');
    for (uint32_t cp : word) next.add(font, cp);
    if (!line.empty() && next.width > lineWidth) {
      out.push_back(std::move(line));
      line = word;
      pen = Pen();
      for (uint32_t cp : word) pen.add(font, cp);
    } else {
      if (!line.empty()) line.push_back(' ');
      line.insert(line.end(), word.begin(), word.end());
      pen = next;
    }
  }
  out.push_back(std::move(line));
}

}  // namespace

BMFontLayout layoutBMFontText(const BMFontConfiguration& font, const std::vector<uint32_t>& text,
                              float lineWidth, bool breakWithoutSpace, TextHAlignment alignment) {
  std::vector<Line> lines;
  Line paragraph;
  auto flushParagraph = [&] {
    if (lineWidth <= 0.f) lines.push_back(paragraph);
    else if (breakWithoutSpace) breakByCharacters(font, paragraph, lineWidth, lines);
    else breakByWords(font, paragraph, lineWidth, lines);
    paragraph.clear();
  };
  for (uint32_t cp : text) {
    if (cp == '\n') flushParagraph();
    else if (cp != '\r') paragraph.push_back(cp);
  }
  flushParagraph();

  BMFontLayout layout;
  layout.lineCount = static_cast<int>(lines.size());
  std::vector<float> widths;
  float widest = 0.f;
  for (const Line& line : lines) {
    widths.push_back(penWidth(font, line));
    widest = std::max(widest, widths.back());
  }
  const float lineHeight = font.getLineHeight();
  const float height = lineHeight * static_cast<float>(lines.size());
  layout.contentSize = Size(widest, height);
  const float alignFactor =
      alignment == TextHAlignment::CENTER ? 0.5f : alignment == TextHAlignment::RIGHT ? 1.f : 0.f;

  for (size_t i = 0; i < lines.size(); ++i) {
    float pen = (widest - widths[i]) * alignFactor;
    const float lineTop = lineHeight * static_cast<float>(i);  // measured downwards
    uint32_t prev = 0;
    for (uint32_t cp : lines[i]) {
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

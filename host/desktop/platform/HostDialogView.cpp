// The host dialog drawn with plain GL quads and SDL2_ttf text.
#include "host/desktop/platform/HostDialogView.h"

#include <algorithm>

#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/RenderTypes.h"
#include "host/desktop/platform/CjkFont.h"
#include "host/desktop/platform/HostDialog.h"

namespace host {
namespace {

/// The faces the host writes with; the first that opens serves.
const char* const kFontFiles[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                  "/usr/share/fonts/dejavu/DejaVuSans.ttf"};
const char* const kBoldFontFiles[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                      "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"};

// Colours, 0xRRGGBBAA.
constexpr uint32_t kVeil = 0x000814A6;
// The last byte is the opacity: 0xF2 is 242 of 255, so a little of the veiled game shows through
// the panel.
constexpr uint32_t kPanel = 0x17324DF2;
constexpr uint32_t kPanelEdge = 0x7FC8E8FF;
constexpr uint32_t kTitleColour = 0xFFE9A8FF;
constexpr uint32_t kTextColour = 0xEAF4FAFF;
constexpr uint32_t kHintColour = 0x9FB8C8FF;
constexpr uint32_t kButton = 0x2C5F86FF;
constexpr uint32_t kButtonHover = 0x3A79A8FF;
constexpr uint32_t kButtonPressed = 0x1C4060FF;
constexpr uint32_t kButtonEdge = 0x5E9CC4FF;
constexpr uint32_t kFocusEdge = 0xFFD35CFF;
constexpr uint32_t kLabelColour = 0xFFFFFFFF;

}  // namespace

// Makes no GL or font call: the program, textures and faces are fetched when first needed, so a
// view may exist before there is a context.
HostDialogView::HostDialogView() = default;

HostDialogView::~HostDialogView() {
  // Deleting textures needs the GL context they were made in to be current. The fonts close after
  // this body, through FontCloser.
  for (auto& entry : _texts) engine::GLStateCache::deleteTexture(entry.second.texture);
  if (_white) engine::GLStateCache::deleteTexture(_white);
}

// Runs at each draw: the program is fetched anew, the white texture made once. False makes draw()
// leave before it sets any GL state.
bool HostDialogView::prepare() {
  // The engine's textured-and-coloured program, with a projection of window
  // pixels from the top left; the fragment is the vertex colour times the
  // texture (a white pixel for plain quads, the rendered text otherwise).
  _program = engine::GLProgramCache::getInstance()->getProgram(engine::kShaderPositionTextureColor);
  if (!_program) return false;
  if (_white) return true;
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &_white);
  engine::GLStateCache::bindTexture2D(_white);
  // GL's default minifying filter expects mipmaps; with level 0 alone the texture would be
  // incomplete and not sample as white.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  return true;
}

TTF_Font* HostDialogView::font(int pixels, bool bold) {
  const auto key = std::make_pair(pixels, bold);
  auto it = _fonts.find(key);
  if (it != _fonts.end()) return it->second.get();
  TTF_Font* opened = nullptr;
  if (TTF_WasInit() || TTF_Init() == 0) {
    for (const char* file : bold ? kBoldFontFiles : kFontFiles) {
      if ((opened = TTF_OpenFont(file, pixels))) break;
    }
  }
  // A failed opening is stored too, as nullptr, so a missing face is not searched for again at
  // each text of this size and weight.
  _fonts[key].reset(opened);
  return opened;
}

bool HostDialogView::hasFont() { return font(16, false) != nullptr; }

// Renders a text once and keeps its texture under text, size, weight and wrap width. The reference
// stays valid while other texts are added, since a std::map does not move its entries.
const HostDialogView::Text& HostDialogView::text(const std::string& s, int pixels, bool bold, int wrapWidth) {
  const auto key = std::make_tuple(s, pixels, bold, wrapWidth);
  auto it = _texts.find(key);
  if (it != _texts.end()) return it->second;
  // The entry exists before anything is rendered, so each early return below leaves texture 0 in
  // the cache: drawText() skips such a text and it is not tried again.
  Text& made = _texts[key];
  TTF_Font* face = font(pixels, bold);
  // The game's Chinese and Japanese messages take a face that draws them.
  CjkFace cjkFace;
  // Just an absolute path is opened here; with another answer, or when the file does not open, the
  // face from font() stays in use.
  if (findCjkFace(s, bold, &cjkFace) && cjkFace.file[0] == '/') {
    auto& cjk = _cjkFonts[std::make_tuple(cjkFace.file, cjkFace.index, pixels)];
    if (!cjk) cjk.reset(TTF_OpenFontIndex(cjkFace.file.c_str(), pixels, cjkFace.index));
    if (cjk) face = cjk.get();
  }
  if (!face || s.empty()) return made;
  SDL_Surface* rendered =
      TTF_RenderUTF8_Blended_Wrapped(face, s.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
  if (!rendered) return made;
  // RGBA bytes in memory order, as GL reads them.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return made;
  glGenTextures(1, &made.texture);
  engine::GLStateCache::bindTexture2D(made.texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // GL ES 2 samples a texture whose sides are not powers of two only with clamped edges and a
  // filter without mipmaps, and a text may have any size.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Rows are tightly packed for GL: copy row by row past SDL's pitch.
  std::vector<uint8_t> pixelsOut(static_cast<size_t>(rgba->w) * rgba->h * 4);
  for (int y = 0; y < rgba->h; ++y)
    std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, rgba->w * 4,
                pixelsOut.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
  // An alignment of 8 left by earlier code would make GL expect padding: a row of 3 pixels is 12
  // bytes but would be read as 16.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixelsOut.data());
  made.width = rgba->w;
  made.height = rgba->h;
  SDL_FreeSurface(rgba);
  return made;
}

// Only queues two triangles; nothing reaches the screen until flush(). The texture coordinates
// span 0 to 1, so the same quad serves the white pixel and a whole text.
void HostDialogView::fill(const PixelRect& r, uint32_t rgba) {
  const auto c = [rgba](int shift) { return static_cast<uint8_t>((rgba >> shift) & 0xFF); };
  const float x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
  const float x1 = x0 + static_cast<float>(r.w), y1 = y0 + static_cast<float>(r.h);
  const Vertex corners[4] = {{x0, y0, c(24), c(16), c(8), c(0), 0.f, 0.f},
                             {x1, y0, c(24), c(16), c(8), c(0), 1.f, 0.f},
                             {x0, y1, c(24), c(16), c(8), c(0), 0.f, 1.f},
                             {x1, y1, c(24), c(16), c(8), c(0), 1.f, 1.f}};
  for (int i : {0, 1, 2, 1, 3, 2}) _vertices.push_back(corners[i]);
}

// The border lies inside r, and its sides leave out the corners so that no pixel is blended twice:
// for 100 x 40 and t = 2, two bars of 100 x 2 and two of 2 x 36.
void HostDialogView::frame(const PixelRect& r, int t, uint32_t rgba) {
  fill({r.x, r.y, r.w, t}, rgba);
  fill({r.x, r.y + r.h - t, r.w, t}, rgba);
  fill({r.x, r.y + t, t, r.h - 2 * t}, rgba);
  fill({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, rgba);
}

void HostDialogView::drawText(const std::string& s, int pixels, bool bold, const PixelRect& box, Align align,
                              uint32_t rgba) {
  const Text& t = text(s, pixels, bold, box.w);
  // Quads queued earlier stay queued here and go out with a later flush.
  if (!t.texture) return;
  // The quads drawn so far go first: the text has a texture of its own.
  flush(_white);
  const int x = align == Align::Centre ? box.x + (box.w - t.width) / 2 : box.x;
  const int y = box.y + (box.h - t.height) / 2;
  // A text taller than its box starts at the box's top and runs over below: in a box at y 24 of
  // height 40, a text of 60 would centre at 14 and is moved to 24.
  fill({x, std::max(box.y, y), t.width, t.height}, rgba);
  flush(t.texture);
}

// Draws the whole queue with one texture and empties it, so callers flush before they change
// texture. Needs prepare() to have succeeded and _width and _height to be set.
void HostDialogView::flush(unsigned texture) {
  if (_vertices.empty()) return;
  _program->use();
  _program->setUniformsForBuiltins(
      engine::Mat4::ortho(0.f, static_cast<float>(_width), static_cast<float>(_height), 0.f));
  engine::GLStateCache::bindTexture2D(texture);
  engine::GLStateCache::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  engine::GLStateCache::enableVertexAttribs(engine::kVertexAttribFlagPosColorTex);
  // With no buffer bound, GL takes the pointers below as addresses in _vertices; with one bound it
  // would read them as offsets into that buffer.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glVertexAttribPointer(engine::GLProgram::kVertexAttribPosition, 2, GL_FLOAT, GL_FALSE, stride, &_vertices[0].x);
  // GL_TRUE scales the bytes to 0 to 1, so 255 arrives in the shader as 1.0.
  glVertexAttribPointer(engine::GLProgram::kVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, &_vertices[0].r);
  glVertexAttribPointer(engine::GLProgram::kVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, stride, &_vertices[0].u);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
  _vertices.clear();
}

void HostDialogView::draw(const HostDialog& dialog, int width, int height) {
  if (width <= 0 || height <= 0 || !prepare()) return;
  _width = width;
  _height = height;
  glViewport(0, 0, width, height);
  const HostDialog::Layout l = dialog.layout(width, height);
  // A text height of 22 gives an edge of 2 pixels, and 4 around the focused button; small windows
  // keep at least 1.
  const int edge = std::max(1, l.textPx / 10);

  // Later parts blend over earlier ones, so the order runs from back to front.
  fill({0, 0, width, height}, kVeil);
  fill(l.panel, kPanel);
  frame(l.panel, edge, kPanelEdge);
  drawText(dialog.title(), l.titlePx, true, l.title, Align::Left, kTitleColour);
  // A long two-sentence message is drawn a sentence a line, not with a word left alone below.
  drawText(HostDialog::balancedLines(dialog.message()), l.textPx, false, l.message, Align::Left, kTextColour);
  for (size_t i = 0; i < dialog.buttons().size(); ++i) {
    const int index = static_cast<int>(i);
    const PixelRect& r = l.buttons[i];
    // Pressed wins over hover, since a button held down is usually under the pointer too.
    fill(r, index == dialog.pressed() ? kButtonPressed : index == dialog.hover() ? kButtonHover : kButton);
    frame(r, index == dialog.focus() ? 2 * edge : edge, index == dialog.focus() ? kFocusEdge : kButtonEdge);
    drawText(dialog.buttons()[i].label, l.textPx, true, r, Align::Centre, kLabelColour);
  }
  drawText(dialog.hint(), l.hintPx, false, l.hint, Align::Centre, kHintColour);
  // After a drawn hint the queue is empty and this does nothing. When no text could be rendered,
  // this one call draws the veil, panel and buttons.
  flush(_white);
}

}  // namespace host

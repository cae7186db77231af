// Draws a HostDialog over the finished game picture with the host's own GL
// quads and TrueType text (SDL2_ttf, DejaVu Sans): a veil over the game, the
// panel, its title and message, the buttons with the focused and pressed one
// marked, and the line naming the keys. It draws in window pixels, so the
// dialog keeps its shape whatever the game's design size and stretch.
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>


namespace engine {
class GLProgram;
}  // namespace engine

namespace host {

class HostDialog;
struct PixelRect;

class HostDialogView {
 public:
  HostDialogView();
  ~HostDialogView();
  HostDialogView(const HostDialogView&) = delete;
  HostDialogView& operator=(const HostDialogView&) = delete;

  /// Draws `dialog` over the current frame buffer of `width` x `height`
  /// pixels; leaves the engine's GL state cache in step with what it set.
  void draw(const HostDialog& dialog, int width, int height);
  /// Whether a font was found (without one the dialog is drawn without text).
  bool hasFont();

 private:
  struct Text {
    unsigned texture = 0;
    int width = 0;
    int height = 0;
  };
  struct Vertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
  };
  enum class Align { Left, Centre };

  bool prepare();
  TTF_Font* font(int pixels, bool bold);
  /// The texture of `text` at `pixels` wrapped at `wrapWidth` (white; tinted when drawn).
  const Text& text(const std::string& text, int pixels, bool bold, int wrapWidth);
  void fill(const PixelRect& r, uint32_t rgba);
  void frame(const PixelRect& r, int thickness, uint32_t rgba);
  void drawText(const std::string& text, int pixels, bool bold, const PixelRect& box, Align align, uint32_t rgba);
  void flush(unsigned texture);

  engine::GLProgram* _program = nullptr;  ///< the engine's, from its program cache
  unsigned _white = 0;  ///< a 1 x 1 white texture for plain quads
  std::vector<Vertex> _vertices;
  int _width = 0, _height = 0;
  struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
  };
  /// nullptr when the face is missing.
  std::map<std::pair<int, bool>, std::unique_ptr<TTF_Font, FontCloser>> _fonts;
  /// Faces for Chinese and Japanese texts, by file, face number and size.
  std::map<std::tuple<std::string, int, int>, std::unique_ptr<TTF_Font, FontCloser>> _cjkFonts;
  std::map<std::tuple<std::string, int, bool, int>, Text> _texts;
};

}  // namespace host

// Lines are rendered white one by one with SDL2_ttf and copied into the
// label's RGBA picture.
#include "host/desktop/platform/SdlTextRasteriser.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cctype>
#include <cstring>

namespace host {
namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string boldVariant(const std::string& path) {
  const std::string ext = ".ttf";
  if (path.size() > ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0)
    return path.substr(0, path.size() - ext.size()) + "-Bold.ttf";
  return path;
}

/// Copies a rendered line (any SDL format) into the RGBA image at (x, y) from the top.
void blitLine(SDL_Surface* line, std::vector<uint8_t>& image, int width, int height, int x, int y) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return;
  SDL_LockSurface(rgba);
  for (int row = 0; row < rgba->h; ++row) {
    const int ty = y + row;
    if (ty < 0 || ty >= height) continue;
    const auto* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch;
    for (int col = 0; col < rgba->w; ++col) {
      const int tx = x + col;
      if (tx < 0 || tx >= width) continue;
      uint8_t* dst = image.data() + (static_cast<size_t>(ty) * width + tx) * 4;
      const uint8_t* s = src + static_cast<size_t>(col) * 4;
      if (s[3] > dst[3]) std::memcpy(dst, s, 4);  // lines may overlap by a pixel
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
}

class SdlFace : public engine::TextRasteriser::Face {
 public:
  SdlFace(std::vector<uint8_t> bytes, TTF_Font* font) : _bytes(std::move(bytes)), _font(font) {}
  ~SdlFace() override { TTF_CloseFont(_font); }
  SdlFace(const SdlFace&) = delete;
  SdlFace& operator=(const SdlFace&) = delete;

  int lineHeight() const override { return TTF_FontLineSkip(_font); }

  int lineWidth(const std::string& text) const override {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(_font, text.c_str(), &w, &h) != 0) return 0;
    return w;
  }

  void drawLine(const std::string& text, std::vector<uint8_t>& image, int width, int height, int x,
                int y) const override {
    if (text.empty()) return;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(_font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return;
    blitLine(surface, image, width, height, x, y);
    SDL_FreeSurface(surface);
  }

 private:
  std::vector<uint8_t> _bytes;  ///< SDL_ttf reads glyphs from these for the font's lifetime
  TTF_Font* _font;
};

}  // namespace

std::string SdlTextRasteriser::systemFontFor(const std::string& fontName) {
  return lower(fontName).find("bold") != std::string::npos ? boldVariant(kSystemFont) : kSystemFont;
}

std::unique_ptr<engine::TextRasteriser::Face> SdlTextRasteriser::openFace(const std::string& fontName,
                                                                          const std::string& fontFile,
                                                                          const std::vector<uint8_t>& fileBytes,
                                                                          int pixelSize) {
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  std::vector<uint8_t> bytes;
  TTF_Font* font = nullptr;
  if (!fontFile.empty() && !fileBytes.empty()) {
    bytes = fileBytes;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw) font = TTF_OpenFontRW(rw, 1, pixelSize);
  } else {
    font = TTF_OpenFont(systemFontFor(fontName).c_str(), pixelSize);
  }
  if (!font) return nullptr;
  return std::make_unique<SdlFace>(std::move(bytes), font);
}

}  // namespace host

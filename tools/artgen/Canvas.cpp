// Shape helpers and JPEG output of the art generator.
#include "tools/artgen/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>


namespace artgen {

bool saveJpeg(const sheetpack::Image& image, const std::string& path, int quality) {
  // Cairo's ARGB32 is 0xAARRGGBB per 32-bit word, the same as SDL's ARGB8888;
  // pictures saved as JPEG are opaque, so premultiplication does not matter.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(image.pixels.data()), image.width, image.height, 32,
      image.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  bool ok = IMG_SaveJPG(s, path.c_str(), quality) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace artgen

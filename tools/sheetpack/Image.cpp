// PNG input and output for the art tools, done with cairo's image surfaces.
#include "tools/sheetpack/Image.h"

#include <cairo.h>

#include <cstring>

namespace sheetpack {

// Moves pixels between PNG files and Image, using cairo's ARGB32 layout of 4 bytes per pixel in
// both directions, so colours stay premultiplied by alpha. Loading converts other surface formats
// first and gives a default Image on failure; saving refuses an empty image. Rows are copied one
// by one because cairo's stride may be larger than width * 4.
Image loadPng(const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  Image out;
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_t* argb = s;
    if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) {
      // Opaque PNGs load as RGB24; paint them onto an ARGB32 surface.
      int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
      argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
      cairo_t* cr = cairo_create(argb);
      cairo_set_source_surface(cr, s, 0, 0);
      cairo_paint(cr);
      cairo_destroy(cr);
    }
    // Finishes pending drawing before the pixels are read directly.
    cairo_surface_flush(argb);
    out = Image(cairo_image_surface_get_width(argb), cairo_image_surface_get_height(argb));
    const unsigned char* data = cairo_image_surface_get_data(argb);
    int stride = cairo_image_surface_get_stride(argb);
    for (int y = 0; y < out.height; ++y)
      std::memcpy(&out.at(0, y), data + static_cast<size_t>(y) * stride,
                  static_cast<size_t>(out.width) * 4);
    // argb is the same surface as s unless a conversion took place, and destroying it then would
    // release s twice.
    if (argb != s) cairo_surface_destroy(argb);
  }
  cairo_surface_destroy(s);
  return out;
}

bool savePng(const Image& image, const std::string& path) {
  if (image.empty()) return false;
  cairo_surface_t* s =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return false;
  }
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < image.height; ++y)
    std::memcpy(data + static_cast<size_t>(y) * stride, image.row(y),
                static_cast<size_t>(image.width) * 4);
  // Tells cairo that the pixels were changed behind its back, before it reads them for the PNG.
  cairo_surface_mark_dirty(s);
  bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  return ok;
}

}  // namespace sheetpack

// Drawing helpers shared by the art generators: a cairo surface that turns
// into a sheetpack::Image, colours parsed from "#rrggbb" text, and the small
// shape routines (rounded blobs, glows, sparkles) the cartoon style uses.
#pragma once

#include "tools/sheetpack/Image.h"

#include <cairo.h>

#include <string>

namespace artgen {

struct Rgb {
  double r = 1, g = 1, b = 1;
};

/// "#rrggbb" -> colour; anything else gives magenta so mistakes show.
Rgb parseColor(const std::string& text);
/// Mixes towards white (amount > 0) or black (amount < 0), amount in -1..1.
Rgb shade(const Rgb& c, double amount);
Rgb mix(const Rgb& a, const Rgb& b, double t);

void setColor(cairo_t* cr, const Rgb& c, double alpha = 1.0);
void addStop(cairo_pattern_t* p, double at, const Rgb& c, double alpha = 1.0);

/// An ARGB32 cairo surface with its context; released by the destructor.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return _cr; }
  cairo_surface_t* surface() const { return _surface; }
  int width() const { return _width; }
  int height() const { return _height; }
  /// Copy of the pixels (premultiplied ARGB32).
  sheetpack::Image image() const;

 private:
  int _width, _height;
  cairo_surface_t* _surface;
  cairo_t* _cr;
};

/// Soft radial glow: colour at the centre fading to clear at radius.
void radialGlow(cairo_t* cr, double x, double y, double radius, const Rgb& c, double alpha);
/// Four-pointed cartoon sparkle.
void sparkle(cairo_t* cr, double x, double y, double size, const Rgb& c, double alpha);
/// Rounded rectangle path.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

/// Writes a picture as JPEG (quality 0-100) through SDL_image; false on failure.
bool saveJpeg(const sheetpack::Image& image, const std::string& path, int quality);

/// Creates the folder and its parents; true when it exists afterwards.
bool makeDirs(const std::string& path);

}  // namespace artgen

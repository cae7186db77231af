// A drawing area given in bone coordinates: the canvas covers x0..x1 and
// yBottom..yTop (y up) around the bone origin. Drawing happens with the
// origin at the bone origin and cairo's y pointing down, so "up" is -y.
#pragma once

#include "tools/armgen/ArmBuilder.h"
#include "tools/uiart/UiKit.h"

#include <cmath>
#include <string>

namespace armgen {

class Sketch {
 public:
  Sketch(double x0, double yBottom, double x1, double yTop)
      : _x0(std::floor(x0)),
        _yTop(std::ceil(yTop)),
        _canvas(static_cast<int>(std::ceil(x1) - std::floor(x0)),
                static_cast<int>(std::ceil(yTop) - std::floor(yBottom))) {
    cairo_translate(_canvas.cr(), -_x0, _yTop);
  }
  cairo_t* cr() const { return _canvas.cr(); }
  /// The finished picture as a bone display named `frame`.
  Display display(const std::string& frame) const {
    return Display{frame, _canvas.image(), -_x0, _yTop};
  }

 private:
  double _x0, _yTop;
  uikit::Canvas _canvas;
};

}  // namespace armgen

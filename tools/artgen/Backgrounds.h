// Full-screen pictures: the four sea floors "gres/map_bg_0.jpg".."3", the
// copy target "gres/map_bg_0.png", the title water "gres/bg_menu.jpg" and the
// placeholder "error.png".
#pragma once

#include <string>

namespace artgen {

bool generateBackgrounds(const std::string& assetsDir, const std::string& resDir,
                         std::string* error);

}  // namespace artgen

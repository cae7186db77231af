#include "tools/artgen/Backgrounds.h"
namespace artgen {
bool generateBackgrounds(const std::string&, const std::string&, std::string*) { return true; }
}

#include "tools/artgen/Effects.h"
namespace artgen {
bool generateEffects(const std::string&, const std::string&, std::string*) { return true; }
}

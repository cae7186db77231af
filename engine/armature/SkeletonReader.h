// Reads our skeleton XML (docs/armature-format.md) into ArmatureData. Broken
// or missing parts are skipped: a file that does not parse yields no armature.
#pragma once

#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"

namespace engine {

/// Every well-formed <armature> of the document, in file order.
std::vector<ArmatureDataPtr> readSkeleton(const char* text, std::size_t length);

}  // namespace engine

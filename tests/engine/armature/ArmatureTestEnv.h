// Shared set-up of the armature tests: one hidden GL ES 2 surface for the
// whole program (sprite sheets need textures) and the fixture armature
// "testarm" registered from tests/engine/armature/fixtures.
#pragma once

#include <string>

#include "engine/base/Types.h"

namespace armature_test {

/// This folder's fixtures (the same folder GAME_FIXTURE_DIR names).
constexpr const char* kFixtureDir = GAME_SOURCE_DIR "/tests/engine/armature/fixtures";

constexpr int kSurfaceWidth = 320;
constexpr int kSurfaceHeight = 240;

std::string fixturePath(const std::string& name);
/// True when the GL surface exists (the drawing tests need it).
bool haveGL();
/// Registers the fixture files with the armature data store (idempotent).
void registerFixture();

/// Colour of one framebuffer pixel (x from the left, y from the bottom).
engine::Color4B pixelAt(int x, int y);

}  // namespace armature_test

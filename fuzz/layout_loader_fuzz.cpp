// Arbitrary bytes as a layout file, read at full speed: the loader builds
// whatever they describe (the input may embed itself through "gui" or
// "EditorNode", and may name the small test pictures, sheets, fonts and
// armature of tests/gex/fixtures) and the tree is taken down again. No
// crash, no sanitizer report, no endless embedding. Running the tree's
// frames and drawing it is layout_draw_fuzz's part.
//
// The first byte picks the reader (the form loader with its name map, the
// bare form reader or the node reader); the rest is the file.
#include <cstddef>
#include <cstdint>

#include "LayoutStage.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::LayoutStage::get();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::LayoutStage* stage = fuzz_support::LayoutStage::get();
  if (!stage) return 0;
  engine::AutoreleasePool pool;
  stage->take(stage->build(data, size));
  return 0;
}

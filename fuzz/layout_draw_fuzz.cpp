// A small layout file built, run for two frames of the director and drawn
// once through GL on Mesa's software rasteriser: the part of a layout's life
// that costs by design (texture uploads, actions, the draw), on inputs of at
// most kMaxInput bytes so that an input stays small; the reading of any
// layout at full speed is layout_loader_fuzz's part. No crash, no sanitizer
// report. The first byte picks the reader, as there.
#include <cstddef>
#include <cstdint>

#include "LayoutStage.h"

namespace {
/// Larger inputs are passed over: a long file is the loader target's to read.
constexpr size_t kMaxInput = 2048;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::LayoutStage::get();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::LayoutStage* stage = fuzz_support::LayoutStage::get();
  if (!stage || size > kMaxInput) return 0;
  engine::AutoreleasePool pool;
  engine::Node* holder = stage->build(data, size);
  stage->runAndDraw();
  stage->take(holder);
  return 0;
}

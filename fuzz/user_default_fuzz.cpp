// The key-value store file (UserDefault.xml) of any shape. What reads as a
// store must write back to a file that reads as the same values, so a store
// read at start-up survives the next save unchanged, also when only part of
// the file reads; what does not read at all is refused as a whole (the store
// then sets the file aside).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/UserDefault.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::UserDefault::Values values;
  if (engine::UserDefault::readStoreText(text, values) == engine::UserDefault::Readable::Nothing) return 0;
  engine::UserDefault::Values again;
  if (!engine::UserDefault::parseStoreText(engine::UserDefault::storeText(values), again)) __builtin_trap();
  if (again != values) __builtin_trap();
  return 0;
}

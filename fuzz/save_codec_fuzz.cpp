// Feeds arbitrary text to the stored-record decoder; whatever decodes must
// encode back to a value that decodes to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/SaveCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const auto text = decodeSaveText(input);
  if (text && std::strlen(text->c_str()) == text->size()) {
    if (decodeSaveText(encodeSaveText(*text)) != *text) std::abort();
  }
  // The encoder side: any text round trips.
  const std::string plain(input.c_str());
  if (decodeSaveText(encodeSaveText(plain)) != plain) std::abort();
  return 0;
}

// savetool: reads a stored player record (the user-default value "res") and
// prints its JSON text, or the reverse.
//   savetool decode [--key TEXT] [--alphabet TEXT]   < stored value
//   savetool encode [--key TEXT] [--alphabet TEXT]   < JSON text
// Key and alphabet default to the build's save settings.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include <BuildSettings.h>

#include "data/SaveCodec.h"
#include "engine/crypto/Base64Variant.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: savetool decode [--key TEXT] [--alphabet TEXT] < stored-value\n"
               "       savetool encode [--key TEXT] [--alphabet TEXT] < record.json\n");
  return 2;
}

/// Drops surrounding white space (a trailing newline from a shell or file).
std::string trimmed(const std::string& text) {
  const char* space = " \t\r\n";
  const size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode;
  std::string key = build_settings::kSaveKey;
  std::string alphabet = build_settings::kBase64Alphabet;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--key" && i + 1 < argc) {
      key = argv[++i];
    } else if (arg == "--alphabet" && i + 1 < argc) {
      alphabet = argv[++i];
    } else if (mode.empty() && (arg == "decode" || arg == "encode")) {
      mode = arg;
    } else {
      return usage();
    }
  }
  if (mode.empty()) return usage();
  if (!engine::Base64Variant(alphabet).isValid()) {
    std::fprintf(stderr, "savetool: the alphabet must be 64 distinct characters without '?'\n");
    return 2;
  }
  const std::string input = trimmed(std::string(std::istreambuf_iterator<char>(std::cin), {}));
  if (mode == "encode") {
    std::cout << encodeSaveText(input, key, alphabet) << '\n';
    return 0;
  }
  const auto text = decodeSaveText(input, key, alphabet);
  if (!text) {
    std::fprintf(stderr, "savetool: the value does not decode with this key and alphabet\n");
    return 1;
  }
  std::cout << *text << '\n';
  return 0;
}

// savetool: reads a stored player record (the user-default value "res") and
// prints its JSON text, or the reverse.
//   savetool decode [--key TEXT] [--alphabet TEXT]   < stored value
//   savetool decode --store UserDefault.xml            the store file's "res" entry
//   savetool encode [--key TEXT] [--alphabet TEXT]   < JSON text
// Key and alphabet default to the build's save settings.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include <BuildSettings.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "data/SaveCodec.h"
#include "engine/crypto/Base64Variant.h"
#include "engine/platform/UserDefault.h"

namespace {

const char* const kUsage =
    "usage: savetool decode [--key TEXT] [--alphabet TEXT] [--store FILE | < stored-value]\n"
    "       savetool encode [--key TEXT] [--alphabet TEXT] < record.json\n"
    "  decode   prints the JSON text of a stored player record: the value of \"res\" in the game's\n"
    "           store file UserDefault.xml (~/.local/share/fishgame/), read from --store FILE\n"
    "           or given on standard input\n"
    "  encode   turns a JSON record into a value the game stores\n"
    "  --store FILE      read the record from a store file (decode only)\n"
    "  --key TEXT        the save key (default: the build's)\n"
    "  --alphabet TEXT   the 64-character Base64 alphabet (default: the build's)\n";

int usage() {
  std::fputs(kUsage, stderr);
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
  std::string storePath;
  std::string key = build_settings::kSaveKey;
  std::string alphabet = build_settings::kBase64Alphabet;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--key" && i + 1 < argc) {
      key = argv[++i];
    } else if (arg == "--alphabet" && i + 1 < argc) {
      alphabet = argv[++i];
    } else if (arg == "--store" && i + 1 < argc) {
      storePath = argv[++i];
    } else if (mode.empty() && (arg == "decode" || arg == "encode")) {
      mode = arg;
    } else {
      return usage();
    }
  }
  if (mode.empty() || (!storePath.empty() && mode != "decode")) return usage();
  if (!engine::Base64Variant(alphabet).isValid()) {
    std::fprintf(stderr, "savetool: the alphabet must be 64 distinct characters without '?'\n");
    return 2;
  }
  std::string input;
  if (storePath.empty()) {
    input = trimmed(std::string(std::istreambuf_iterator<char>(std::cin), {}));
  } else {
    std::ifstream file(storePath, std::ios::binary);
    engine::UserDefault::Values values;
    if (!file || !engine::UserDefault::parseStoreText(std::string(std::istreambuf_iterator<char>(file), {}), values)) {
      std::fprintf(stderr, "savetool: %s is not a readable store file\n", storePath.c_str());
      return 1;
    }
    auto res = values.find("res");
    if (res == values.end()) {
      std::fprintf(stderr, "savetool: %s holds no player record (no \"res\" entry)\n", storePath.c_str());
      return 1;
    }
    input = trimmed(res->second);
  }
  if (mode == "encode") {
    // The game would read text that is not a JSON object as a damaged record.
    rapidjson::Document record;
    record.Parse(input.c_str(), input.size());
    if (record.HasParseError() || !record.IsObject()) {
      std::fprintf(stderr, "savetool: the input is not a JSON object%s%s\n",
                   record.HasParseError() ? ": " : "",
                   record.HasParseError() ? rapidjson::GetParseError_En(record.GetParseError()) : "");
      return 1;
    }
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

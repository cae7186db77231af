/*
 * Picks the language a start shows from a forced code, the stored choice or the device's code.
 * Both setters turn an unknown code into an empty one, so startLanguage takes a non-empty value as
 * it is, while the stored text is checked on each read.
 */
#include "data/Language.h"

#include <cctype>

#include "data/ConfigHost.h"

namespace data {

namespace {
std::string& deviceLanguage() {
  static std::string code;
  return code;
}
std::string& forcedLanguage() {
  static std::string code;
  return code;
}
}  // namespace

const std::vector<LanguageInfo>& languages() {
  static const std::vector<LanguageInfo> kLanguages = {
      {"en", "lang_en"}, {"es", "lang_es"}, {"de", "lang_de"}, {"zh", "lang_zh"}, {"ja", "lang_ja"}};
  return kLanguages;
}

bool isLanguage(const std::string& code) {
  for (const LanguageInfo& l : languages())
    if (code == l.code) return true;
  return false;
}

std::string languageOfLocale(const std::string& locale) {
  std::string code;
  for (char c : locale) {
    // Stops at the first non-letter: "de_DE" gives "de", while "C" gives "c", which is not listed
    // and falls back to "en".
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return isLanguage(code) ? code : "en";
}

void setDeviceLanguage(const std::string& code) { deviceLanguage() = isLanguage(code) ? code : ""; }
void forceLanguage(const std::string& code) { forcedLanguage() = isLanguage(code) ? code : ""; }

std::string startLanguage() {
  if (!forcedLanguage().empty()) return forcedLanguage();
  const std::string stored = config_host::readStoredText(kLanguageKey);
  if (isLanguage(stored)) return stored;
  if (!deviceLanguage().empty()) return deviceLanguage();
  return "en";
}

}  // namespace data

// The languages the game is shown in, and which one a start picks: the one
// the player chose in the settings (stored under the key "language"), else
// the device's own language, else English. A host may force one for a run.
#pragma once

#include <string>
#include <vector>

namespace data {

struct LanguageInfo {
  const char* code;     ///< "en", "es", "de", "zh", "ja": the column of the messages table
  const char* message;  ///< id of its own name in the messages table ("lang_de": "Deutsch")
};

/// In the order the settings switch steps through them; English first.
const std::vector<LanguageInfo>& languages();
bool isLanguage(const std::string& code);
/// The game's language for a locale name ("de_DE.UTF-8" -> "de", "zh_CN" -> "zh",
/// "pt_BR" -> "en"): the language part when the game has it, else English.
std::string languageOfLocale(const std::string& locale);

/// The host tells the device's language (from its locale) before the start.
void setDeviceLanguage(const std::string& code);
/// The host forces a language for this run (not stored); empty: none.
void forceLanguage(const std::string& code);
/// The store key of the player's choice.
constexpr const char* kLanguageKey = "language";
/// The language a start shows: forced, else stored, else the device's, else English.
std::string startLanguage();

}  // namespace data

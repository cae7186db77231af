// The game's language: the messages shown, and the sheet of pictures with
// words in them ("gres/ui/lang_<code>.plist", the same frame names as the
// English pictures the interface sheets hold), laid over the cache's frames.
#include "data/Config.h"
#include "data/ConfigHost.h"
#include "data/Language.h"

namespace {
/// The language whose pictures the frame cache holds: the interface sheets
/// come in English.
std::string& picturesShown() {
  static std::string code = "en";
  return code;
}
}  // namespace

void Config::setLanguage(const std::string& code) {
  _language = data::isLanguage(code) ? code : "en";
  _mapMessInfo.clear();
  for (const auto& [id, texts] : _mapMessTexts) {
    auto own = texts.find(_language == "en" ? "des" : _language);
    if (own == texts.end() || own->second.empty()) own = texts.find("des");
    _mapMessInfo[id] = own == texts.end() ? std::string() : own->second;
  }
  if (picturesShown() == _language) return;
  const std::string sheet = "gres/ui/lang_" + _language;
  if (data::config_host::replaceSpriteFrames(sheet + ".plist", sheet + ".png")) picturesShown() = _language;
}

void Config::chooseLanguage(const std::string& code) {
  setLanguage(code);
  data::config_host::writeStoredText(data::kLanguageKey, _language);
}

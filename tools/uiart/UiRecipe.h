// The interface description read from assets/ui-art/ui.json: named colour
// tones, the item list (icon, small icon and name picture per item) and the
// sheets with the parts each one holds.
#pragma once

#include "tools/uiart/UiKit.h"

#include <map>
#include <string>
#include <vector>

namespace uiart {

/// One picture of a sheet; which keys matter depends on its kind.
struct Part {
  std::string frame;    ///< frame name in the sheet, e.g. "btn_close.png"
  std::string kind;     ///< how it is drawn: round, wide, tab, panel, caption, ...
  int width = 64, height = 64;
  std::string tone;     ///< key into the tone table
  std::string symbol;   ///< pictogram key (Symbols.h), may be empty
  std::string text;     ///< caption text, may be empty
  std::string textId;   ///< message whose text in the sheet's language is the caption
  std::string text2;    ///< second line (logo)
  std::string style;    ///< panel style: dialog, inner, row, tip
  double font = 30;     ///< caption size in pixels
  double maxWidth = 0;  ///< caption: the widest the picture may be (a longer text is drawn smaller); 0: no limit
  int count = 0;        ///< goods amount step, weapon tier
};

struct ItemLook {
  std::string id, name, tone, symbol;  ///< its name picture says the message "item_<id>"
};

struct SheetRecipe {
  std::string name;     ///< resource path without extension, e.g. "gres/ui/ui_main"
  bool items = false;   ///< also holds the icons and names of every item
  /// Font page images from the resource tree (made before the sheets), held
  /// whole under their file names so labels draw from this sheet.
  std::vector<std::string> pages;
  std::vector<Part> parts;
};

struct UiRecipe {
  std::map<std::string, uikit::Tone> tones;
  std::vector<ItemLook> items;
  std::vector<SheetRecipe> sheets;
  /// Message id -> language code ("des" for English) -> text, from the game's
  /// messages table the description names ("messages", relative to it).
  std::map<std::string, std::map<std::string, std::string>> messages;
  std::string messagesPath;
  /// The language the pictures are drawn in now.
  std::string language = "en";
  /// The named tone; an unknown name gives the first tone (or a default).
  uikit::Tone toneOf(const std::string& name) const;
  /// The message `id` in the current language (English where it lacks one), else `fallback`.
  std::string say(const std::string& id, const std::string& fallback) const;
};

/// Reads the description; false with a message when it is not usable.
bool loadUiRecipe(const std::string& path, UiRecipe& out, std::string* error);

}  // namespace uiart

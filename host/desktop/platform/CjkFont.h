// The desktop's face for Chinese and Japanese text: the system's own Latin
// face has none of those characters, so a text holding them is drawn with
// Noto Sans CJK (fonts-noto-cjk), or a collection packed with the game.
#pragma once

#include <string>

namespace host {

struct CjkFace {
  std::string file;  ///< a file on disk, or a resource name ("fonts/...")
  int index = 0;     ///< face within the collection: 0 Japanese, 2 Simplified Chinese
};

/// The face for `text` when it holds Chinese or Japanese characters (kana
/// pick the Japanese face); false for other texts or when there is none.
bool findCjkFace(const std::string& text, bool bold, CjkFace* face);

}  // namespace host

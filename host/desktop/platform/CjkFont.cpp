/*
 * Picks a Noto Sans CJK collection and a face in it by scanning the text's code points, then
 * probing fixed places in order. The face is filled in only when the result is true.
 */
#include "host/desktop/platform/CjkFont.h"

#include <sys/stat.h>

#include "engine/render/BMFontConfiguration.h"
#include "engine/render/ResourceData.h"

namespace host {

bool findCjkFace(const std::string& text, bool bold, CjkFace* face) {
  bool cjk = false, kana = false;
  for (uint32_t cp : engine::decodeUtf8(text)) {
    // The kana range lies inside the first range below, so kana also set cjk.
    if (cp >= 0x3040 && cp <= 0x30FF) kana = true;
    if ((cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF))
      cjk = true;
  }
  if (!cjk) return false;
  const std::string name = bold ? "NotoSansCJK-Bold.ttc" : "NotoSansCJK-Regular.ttc";
  for (const std::string& candidate : {"/usr/share/fonts/opentype/noto/" + name,
                                       "/usr/share/fonts/noto-cjk/" + name, "fonts/" + name}) {
    struct stat st;
    // Absolute candidates are looked up on disk, the relative one through the engine's resources.
    const bool there =
        candidate[0] == '/' ? ::stat(candidate.c_str(), &st) == 0 : !engine::readResourceData(candidate).empty();
    if (!there) continue;
    face->file = candidate;
    face->index = kana ? 0 : 2;
    return true;
  }
  return false;
}

}  // namespace host

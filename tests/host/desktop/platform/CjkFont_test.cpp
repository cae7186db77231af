// Chinese and Japanese texts take a Noto Sans CJK face on the desktop:
// Japanese (face 0) when there are kana, Simplified Chinese (face 2) else;
// other texts keep the system's face.
#include "host/desktop/platform/CjkFont.h"

#include <gtest/gtest.h>

namespace {

TEST(CjkFont, ChineseAndJapaneseTextsTakeANotoSansCjkFace) {
  const struct {
    const char* text;
    bool cjk;
    int face;
  } cases[] = {{"Deep Sea", false, 0}, {"¡Gratis hoy!", false, 0}, {"简体中文", true, 2}, {"ロックオン", true, 0},
               {"購入する", true, 0},  {"升级了！", true, 2}};
  for (const auto& c : cases) {
    host::CjkFace face;
    EXPECT_EQ(host::findCjkFace(c.text, false, &face), c.cjk) << c.text;
    if (!c.cjk) continue;
    EXPECT_NE(face.file.find("NotoSansCJK"), std::string::npos) << c.text;
    EXPECT_EQ(face.index, c.face) << c.text;
  }
}

}  // namespace

// Font descriptions: colours, character ranges, cells, and the broken
// descriptions that must be refused with a message.
#include "tools/fontgen/FontRecipe.h"

#include <gtest/gtest.h>

namespace {

using fontgen::FontKind;
using fontgen::FontRecipe;

// Short JSON descriptions and colour strings are fed to the recipe reader, and the fields it fills
// in are compared with values worked out by hand. No font file is opened, so the face names are
// mere placeholders. A refusal has two parts in readFontRecipe: it returns false and leaves a
// message, while parseColor only returns false.
TEST(FontRecipeColor, ParsesRgbAndRgbaAndRefusesTheRest) {
  fontgen::Rgba c;
  ASSERT_TRUE(fontgen::parseColor("#ff8000", &c));
  EXPECT_FLOAT_EQ(c.r, 1.f);
  EXPECT_NEAR(c.g, 128.f / 255.f, 1e-6);
  EXPECT_FLOAT_EQ(c.b, 0.f);
  EXPECT_FLOAT_EQ(c.a, 1.f);
  // Upper and lower case digits may be mixed: 0A is 10, 0C is 12 and 40 is 64. The same variable
  // is used again, so the opaque alpha of the first colour must be overwritten.
  ASSERT_TRUE(fontgen::parseColor("#0A0b0C40", &c));
  EXPECT_NEAR(c.r, 10.f / 255.f, 1e-6);
  EXPECT_NEAR(c.b, 12.f / 255.f, 1e-6);
  EXPECT_NEAR(c.a, 64.f / 255.f, 1e-6);
  // The list covers a missing '#', 4, 5 and 7 digits, digits that are not hexadecimal, and strings
  // with no digits at all.
  for (const char* bad : {"ff8000", "#ff80", "#ff800", "#gg0000", "#ff8000a", "", "#"})
    EXPECT_FALSE(fontgen::parseColor(bad, &c)) << bad;
}

TEST(FontRecipeRead, BitmapFontTakesRangesAndSortsTheGradient) {
  FontRecipe recipe;
  std::string error;
  ASSERT_TRUE(fontgen::readFontRecipe(R"({"kind": "bmfont", "face": "A.ttf", "size": 20,
      "chars": [[65, 67], [48, 49], [66, 66]],
      "fill": [[1, "#0000ff"], [0, "#ff0000"]], "outline": {"width": 2, "color": "#000000"},
      "shadow": {"dx": 1, "dy": 3, "color": "#00000080"}, "pageWidth": 256})",
                                    &recipe, &error))
      << error;
  EXPECT_EQ(recipe.kind, FontKind::BitmapFont);
  // Ranges include both ends and may come in any order. 65 to 67, 48 to 49 and a second 66 make
  // five codes, sorted and without the duplicate.
  EXPECT_EQ(recipe.chars, (std::vector<unsigned>{48, 49, 65, 66, 67}));
  ASSERT_EQ(recipe.style.fill.size(), 2u);
  // The description lists the stop at 1 first, so finding red at 0 here shows that the stops were
  // sorted by position.
  EXPECT_FLOAT_EQ(recipe.style.fill[0].at, 0.f);
  EXPECT_FLOAT_EQ(recipe.style.fill[0].color.r, 1.f);
  EXPECT_FLOAT_EQ(recipe.style.outlineWidth, 2.f);
  EXPECT_FLOAT_EQ(recipe.style.shadowDy, 3.f);
  EXPECT_EQ(recipe.pageWidth, 256);
}

TEST(FontRecipeRead, CharacterMapCellsAreWholeUtf8Characters) {
  FontRecipe recipe;
  std::string error;
  ASSERT_TRUE(fontgen::readFontRecipe(
      R"({"kind": "charmap", "face": "A.ttf", "cell": [24, 30], "first": "0", "cells": "09×+", "fill": "#ffffff"})",
      &recipe, &error))
      << error;
  EXPECT_EQ(recipe.kind, FontKind::CharMap);
  // The multiplication sign takes two bytes, C3 97, so the five bytes of the text must become four
  // cells. Splitting by bytes would shift every cell after it.
  EXPECT_EQ(recipe.cells, (std::vector<std::string>{"0", "9", "\xC3\x97", "+"}));
  EXPECT_EQ(recipe.firstChar, static_cast<unsigned>('0'));
  EXPECT_EQ(recipe.cellWidth, 24);
  EXPECT_EQ(recipe.cellHeight, 30);
}

TEST(FontRecipeRead, RefusesBrokenDescriptions) {
  // The first entry is not JSON at all. The others parse as JSON but each has a defect of its own,
  // such as an unknown kind, a missing face, an empty gradient, an outline without a colour or a
  // two-character drawAs value.
  const char* broken[] = {
      "not json",
      R"({"face": "A.ttf", "fill": "#ffffff", "chars": "A"})",
      R"({"kind": "vector", "face": "A.ttf", "fill": "#ffffff", "chars": "A"})",
      R"({"kind": "bmfont", "fill": "#ffffff", "chars": "A"})",
      R"({"kind": "bmfont", "face": "A.ttf", "fill": "gold", "chars": "A"})",
      R"({"kind": "bmfont", "face": "A.ttf", "fill": [], "chars": "A"})",
      R"({"kind": "bmfont", "face": "A.ttf", "fill": "#ffffff", "chars": ""})",
      R"({"kind": "bmfont", "face": "A.ttf", "fill": "#ffffff"})",
      R"({"kind": "bmfont", "face": "A.ttf", "fill": "#ffffff", "chars": "A", "size": 1000})",
      R"({"kind": "bmfont", "face": "A.ttf", "fill": "#ffffff", "chars": "A", "outline": {"width": 2}})",
      R"({"kind": "bmfont", "face": "A.ttf", "fill": "#ffffff", "chars": "A", "drawAs": {"<": "xy"}})",
      R"({"kind": "bmfont", "face": "A.ttf", "fill": "#ffffff", "chars": "A", "drawAs": ["<"]})",
      R"({"kind": "charmap", "face": "A.ttf", "fill": "#ffffff", "cells": "01"})",
      R"({"kind": "charmap", "face": "A.ttf", "fill": "#ffffff", "cell": [2, 30], "cells": "01"})",
      R"({"kind": "charmap", "face": "A.ttf", "fill": "#ffffff", "cell": [24, 30], "cells": ""})",
  };
  for (const char* json : broken) {
    // Both are created anew for each description, so a message left by the previous one cannot
    // satisfy the check.
    FontRecipe recipe;
    std::string error;
    EXPECT_FALSE(fontgen::readFontRecipe(json, &recipe, &error)) << json;
    EXPECT_FALSE(error.empty()) << json;
  }
}

}  // namespace

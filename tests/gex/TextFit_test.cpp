// A label whose layout states its widest width ("fitW") is drawn smaller when
// its text grows past that width, evenly in both directions, and back at the
// layout's scale when the text is short again; other nodes ignore the key.
#include <gtest/gtest.h>

#include "LayoutTestEnv.h"
#include "engine/nodes/LabelAtlas.h"
#include "gex/TextFit.h"

namespace {

using gex_layout_test::LayoutTest;

class TextFitTest : public LayoutTest {
 protected:
  void SetUp() override { loadIntoScene("gres/ui/text_fit.gui"); }
  engine::LabelAtlas* label(const char* name) { return dynamic_cast<engine::LabelAtlas*>(widget(name)); }
};

TEST_F(TextFitTest, LongTextShrinksToTheWidthAndShortTextGetsTheLayoutScaleBack) {
  engine::LabelAtlas* fit = label("fit_scaled");
  ASSERT_NE(fit, nullptr);
  ASSERT_NE(gex::TextFit::of(fit), nullptr);
  // Two 24-point digits at scale 2 are 96 wide: inside 120, so drawn as laid out.
  EXPECT_FLOAT_EQ(fit->getScaleX(), 2.f);
  struct Case {
    const char* text;
    float scale;
  };
  for (const Case& c : {Case{"0000", 1.25f}, Case{"00000000", 0.625f}, Case{"0", 2.f}, Case{"00000", 1.f}}) {
    fit->setString(c.text);
    gex::TextFit::apply(fit);
    EXPECT_FLOAT_EQ(fit->getScaleX(), c.scale) << c.text;
    EXPECT_FLOAT_EQ(fit->getScaleY(), c.scale) << c.text;
    EXPECT_LE(fit->getBoundingBox().size.width, 120.f + 1e-3f) << c.text;
  }
}

TEST_F(TextFitTest, NodesWithoutAFitAreLeftAlone) {
  engine::LabelAtlas* free = label("fit_free");
  ASSERT_NE(free, nullptr);
  EXPECT_EQ(gex::TextFit::of(free), nullptr);
  free->setString("0000000000");
  gex::TextFit::apply(free);
  EXPECT_FLOAT_EQ(free->getScaleX(), 1.f);
  // A sprite is no label: the key is ignored.
  ASSERT_NE(widget("fit_sprite"), nullptr);
  EXPECT_EQ(gex::TextFit::of(widget("fit_sprite")), nullptr);
  EXPECT_FLOAT_EQ(widget("fit_sprite")->getScaleX(), 1.f);
}

}  // namespace

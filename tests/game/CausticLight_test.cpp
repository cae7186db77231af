// The caustic light of a floor: each layer covers the area with repeating
// pictures wherever its drift stands, drifts its own way and wraps by one
// picture, rises and sinks no more than its margin and breathes in
// brightness; a missing picture makes no light.
#include "game/CausticLight.h"

#include <gtest/gtest.h>

#include <cmath>

#include "SeaTestEnv.h"
#include "game/SeaFloor.h"

namespace {

const engine::Size kArea(960.f, 540.f);

class CausticLightTest : public sea_test::SeaTest {};

TEST_F(CausticLightTest, LayersDriftTheirOwnWaysWrapAndKeepTheAreaCovered) {
  const CausticLayerMotion fine = seafloor::fineLight(0), broad = seafloor::broadLight(0);
  CausticLight* light = CausticLight::createInst({fine, broad}, kArea);
  ASSERT_NE(light, nullptr);
  sea()->addChild(light);
  light->setScheduler(clock());
  ASSERT_EQ(light->getLayerCount(), 2u);
  float last[2] = {light->getLayer(0)->getPositionX(), light->getLayer(1)->getPositionX()};
  bool wrapped[2] = {false, false};
  for (int step = 0; step < 60 * 120; ++step) {
    run(1.f / 60.f);
    for (size_t i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      engine::Node* layer = light->getLayer(i);
      const float tile = light->getTileWidth(i);
      const float x = layer->getPositionX();
      ASSERT_GT(x, -tile - 0.01f);
      ASSERT_LE(x, 0.01f);
      // The tiles reach past the right edge wherever the layer stands.
      ASSERT_GE(x + tile * static_cast<float>(layer->getChildrenCount()), kArea.width);
      ASSERT_LE(std::fabs(layer->getPositionY() + CausticLight::kMargin), CausticLight::kMargin + 0.01f);
      ASSERT_GE(layer->getOpacity(), 255 * (1.f - (i == 0 ? fine : broad).shimmer) - 1.f);
      if (std::fabs(x - last[i]) > tile / 2) wrapped[i] = true;
      else if (step > 0) {
        // The fine layer drifts right, the broad one left.
        if (i == 0) ASSERT_GE(x, last[i]);
        else ASSERT_LE(x, last[i]);
      }
      last[i] = x;
    }
  }
  EXPECT_TRUE(wrapped[0]);
  EXPECT_TRUE(wrapped[1]);
}

TEST_F(CausticLightTest, AMissingPictureMakesNoLight) {
  CausticLayerMotion missing;
  missing.image = "gres/no_such_light.png";
  EXPECT_EQ(CausticLight::createInst({seafloor::fineLight(0), missing}, kArea), nullptr);
  EXPECT_EQ(CausticLight::createInst({}, kArea), nullptr);
}

}  // namespace

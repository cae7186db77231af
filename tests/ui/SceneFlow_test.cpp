// The scene flow: a screen's form alone in a fresh scene (z-order 1, tag
// 110), empty scenes when a screen has no form, the first scene shown at
// once and later ones replacing the running scene at the end of the frame,
// destroying the screen that is left, and a fresh form on every visit.
#include "ui/SceneFlow.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/RenderContext.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "gex/Form.h"

namespace {

using ui::SceneFlow;
using ui::SceneKind;

/// A form that says when it is destroyed.
class ProbeForm : public gex::Form {
 public:
  static ProbeForm* createInst(bool* destroyed) {
    return engine::makeAutoreleased(new ProbeForm(), [&](ProbeForm& form) {
      form._destroyed = destroyed;
      form.init();
    });
  }
  ~ProbeForm() override {
    if (_destroyed) *_destroyed = true;
  }

 private:
  bool* _destroyed = nullptr;
};

class SceneFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::resetInstance();
    SceneFlow::clear();
    ASSERT_TRUE(_gl.ok());
  }
  void TearDown() override {
    SceneFlow::clear();
    engine::Director::resetInstance();
    engine::AutoreleasePool::current()->clear();
  }
  /// The form the running scene holds under the form tag.
  static engine::Node* runningForm() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? scene->getChildByTag(SceneFlow::kFormTag) : nullptr;
  }

  test_support::RenderContext _gl{64, 36};
  // A form still running at the end is destroyed in TearDown and writes its
  // flag then, so the flags outlive the test body.
  bool _titleGone = false;
  bool _playGone = false;
};

TEST_F(SceneFlowTest, AScreenIsItsFormAloneInANewScene) {
  std::vector<gex::Form*> made;
  SceneFlow::registerForm(SceneKind::Play, [&made] {
    made.push_back(gex::Form::createInst());
    return made.back();
  });
  engine::RefPtr<engine::Scene> first(SceneFlow::createScene(SceneKind::Play));
  engine::RefPtr<engine::Scene> second(SceneFlow::createScene(SceneKind::Play));
  ASSERT_EQ(made.size(), 2u);
  ASSERT_NE(first.get(), second.get());
  EXPECT_NE(made[0], made[1]);
  for (engine::Scene* scene : {first.get(), second.get()}) {
    ASSERT_EQ(scene->getChildren().size(), 1u);
    engine::Node* form = scene->getChildren().front();
    EXPECT_EQ(form->getTag(), 110);
    EXPECT_EQ(form->getLocalZOrder(), 1);
  }
  EXPECT_EQ(first->getChildren().front(), made[0]);
}

TEST_F(SceneFlowTest, AScreenWithoutAFormGivesAnEmptyScene) {
  const struct {
    const char* name;
    SceneFlow::FormFactory factory;
  } cases[] = {
      {"nothing registered", {}},
      {"factory that fails", [] { return static_cast<gex::Form*>(nullptr); }},
  };
  for (const auto& c : cases) {
    SceneFlow::registerForm(SceneKind::Title, c.factory);
    EXPECT_EQ(SceneFlow::hasForm(SceneKind::Title), static_cast<bool>(c.factory)) << c.name;
    engine::RefPtr<engine::Scene> scene(SceneFlow::createScene(SceneKind::Title));
    ASSERT_NE(scene.get(), nullptr) << c.name;
    EXPECT_TRUE(scene->getChildren().empty()) << c.name;
  }
}

TEST_F(SceneFlowTest, TheFirstSceneRunsAtOnceAndLaterOnesReplaceItAtTheEndOfTheFrame) {
  bool& titleGone = _titleGone;
  bool& playGone = _playGone;
  SceneFlow::registerForm(SceneKind::Title, [this] { return ProbeForm::createInst(&_titleGone); });
  SceneFlow::registerForm(SceneKind::Play, [this] { return ProbeForm::createInst(&_playGone); });
  engine::Director* director = engine::Director::getInstance();

  SceneFlow::runScene(SceneKind::Title);
  engine::Node* title = runningForm();
  ASSERT_NE(title, nullptr) << "the first scene runs before any frame";
  director->mainLoopStep(1.f / 60.f);
  EXPECT_TRUE(title->isRunning());

  SceneFlow::runScene(SceneKind::Play);
  EXPECT_EQ(runningForm(), title) << "the switch waits for the end of the frame";
  director->mainLoopStep(1.f / 60.f);
  EXPECT_TRUE(titleGone) << "the screen that is left is destroyed with its scene";
  engine::Node* play = runningForm();
  ASSERT_NE(play, nullptr);
  EXPECT_TRUE(play->isRunning());

  // Back to the title and into play again: a new play form each visit.
  SceneFlow::runScene(SceneKind::Title);
  director->mainLoopStep(1.f / 60.f);
  EXPECT_TRUE(playGone);
  titleGone = false;
  playGone = false;
  SceneFlow::runScene(SceneKind::Play);
  director->mainLoopStep(1.f / 60.f);
  EXPECT_TRUE(titleGone);
  EXPECT_FALSE(playGone);
  ASSERT_NE(runningForm(), nullptr);
  EXPECT_TRUE(runningForm()->isRunning());
}

}  // namespace

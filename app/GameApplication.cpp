// Launch, background and foreground of the game.
#include "app/GameApplication.h"

#include <BuildSettings.h>

#include "data/Config.h"
#include "data/RecordWriter.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLView.h"
#include "gex/AudioMgr.h"
#include "gex/ExNode.h"
#include "game/FormMap.h"
#include "gex/Form.h"
#include "ui/FormMenu.h"
#include "ui/SceneFlow.h"

namespace app {

const char* const GameApplication::kPackName = "zuka_res";
const char* const GameApplication::kClickSound = "audio/sfx_button.mp3";
const char* const GameApplication::kDataFolder = "fishgame";

GameApplication::GameApplication() {
  if (!ui::SceneFlow::hasForm(ui::SceneKind::Title))
    ui::SceneFlow::registerForm(ui::SceneKind::Title, [] { return FormMenu::createInst(); });
  if (!ui::SceneFlow::hasForm(ui::SceneKind::Play))
    ui::SceneFlow::registerForm(ui::SceneKind::Play, [] { return FormMap::createInst(); });
}

void GameApplication::applyEngineSettings() {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setDataFolderName(kDataFolder);
  files->setPackKey(build_settings::kPackKey);
  files->setPackMask(build_settings::kPackMask);
}

bool GameApplication::applicationDidFinishLaunching() {
  // The game's own folder for the store, and the build's pack cipher; the
  // engine knows neither until it is told here.
  applyEngineSettings();

  // The host made the drawing view and handed it to the director; a run
  // without a host view gets one of the design size.
  engine::Director* director = engine::Director::getInstance();
  engine::GLView* view = director->getOpenGLView();
  if (!view) view = engine::GLView::create();
  director->setOpenGLView(view);

  // Design size, default click sound, exact fit: the whole design area is
  // stretched over the screen, aspect ratio not kept.
  gex::Form::_baseSize = gex::Form::kDesignSize;
  gex::ExNode::_clikAudio = kClickSound;
  view->setDesignResolutionSize(gex::Form::_baseSize.width, gex::Form::_baseSize.height,
                                engine::ResolutionPolicy::ExactFit);
  // A view no host sized shows the design area pixel for pixel.
  if (view->getFrameSize().width <= 0.f || view->getFrameSize().height <= 0.f)
    view->setFrameSize(gex::Form::_baseSize.width, gex::Form::_baseSize.height);

  // No frame statistics; 60 frames per second.
  director->setDisplayStats(false);
  director->setAnimationInterval(1.0 / 60.0);

  // From here on every resource read goes through the pack first.
  engine::FileUtils::getInstance()->initReadRes(kPackName);

  // Tables, sheets, sounds, armatures, animations and the player record.
  Config::initLoading();

  // The title screen in a scene of its own.
  ui::SceneFlow::runScene(ui::SceneKind::Title);

  // The record's one writer: every frame, on any screen, ends by writing a
  // changed record.
  data::record_writer::install();
  return true;
}

void GameApplication::saveChangedRecord() { data::record_writer::writeChanged(); }

// What the scenes credit as they go (coins still flying to the counter) is
// written by the writer's last turn, when the director goes after this.
void GameApplication::applicationWillTerminate() { saveChangedRecord(); }

void GameApplication::applicationDidEnterBackground() {
  saveChangedRecord();
  engine::Director::getInstance()->stopAnimation();
  gex::AudioMgr* audio = gex::AudioMgr::sharedAudioMgr();
  if (audio->getIsPlayMusic()) audio->pauseBackgroundMusic();
}

void GameApplication::applicationWillEnterForeground() {
  engine::Director::getInstance()->startAnimation();
  gex::AudioMgr* audio = gex::AudioMgr::sharedAudioMgr();
  if (audio->getIsPlayMusic()) audio->resumeBackgroundMusic();
}

}  // namespace app

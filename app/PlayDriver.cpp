// The play scene driven by a program: set-up, the frame step, one finger, and
// the automatic player that fires at the nearest fish.
#include "app/PlayDriver.h"

#include <utility>

#include "app/GameApplication.h"
#include "data/Config.h"
#include "data/RecordWriter.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "game/Fish.h"
#include "game/FormMap.h"
#include "game/ShoalPicker.h"
#include "gex/Box.h"
#include "gex/Form.h"
#include "gex/Geometry.h"
#include "ui/DialogWidgets.h"
#include "ui/SceneFlow.h"

namespace app {

namespace {

/// Where a driven run's clock starts: 2026-01-01 00:00:00 UTC, as the desktop program's seeded runs.
constexpr uint64_t kStartMillis = 1767225600ull * 1000u;
/// The driver's one finger.
constexpr int kFingerId = 1;
/// Items a seasoned player has unlocked, so no guide step waits for a tap on their buttons.
const char* const kSkillItems[] = {"pause", "fast", "aim", "fz", "vortex", "laser"};

}  // namespace

// [SECTION] Set-up

void makeSeasonedPlayer(int level, int coins, int64_t nowEpochSeconds) {
  UserInfo& user = Config::_userInfo;
  user.setFrist(false);
  user.setDailyGift(static_cast<int>(nowEpochSeconds));
  if (user.getLv() < level) user.setLv(level);
  for (const char* item : kSkillItems) user.addLockItems(item);
  user.setCoin(coins);
}

namespace {

/// The driven runs' engine: the game's design area, a fixed step, drawing only when asked.
engine::Runtime::Settings runtimeSettings(const PlayDriver::Options& o) {
  engine::Runtime::Settings s;
  s.designSize = gex::Form::kDesignSize;
  s.graphics = o.draw;
  s.fixedStep = o.dt;
  return s;
}

}  // namespace

PlayDriver::PlayDriver(Options options)
    : _options(std::move(options)), _runtime(runtimeSettings(_options)),
      _clock(_options.startMillis ? _options.startMillis : kStartMillis) {}

PlayDriver::~PlayDriver() {
  release();
  // The record writer's last turn comes as the director goes, after the scene.
  _runtime.stop();
  engine::AudioEngine::setDeviceAllowed(_audioWasAllowed);
  if (&engine::Clock::current() == &_clock) engine::Clock::setCurrent(nullptr);
  // The next store is the default one again (a file store is written out here).
  engine::UserDefault::setStorePath("");
}

bool PlayDriver::start() {
  if (_runtime.isStarted()) return form() != nullptr;
  GameApplication::applyEngineSettings();
  // Nobody listens: no sound device, nothing decoded (until the driver goes).
  _audioWasAllowed = engine::AudioEngine::isDeviceAllowed();
  engine::AudioEngine::setDeviceAllowed(false);
  engine::UserDefault::setStorePath(_options.storePath.empty() ? engine::UserDefault::kMemoryOnly : _options.storePath);
  engine::Clock::setCurrent(&_clock);
  engine::Random::shared().seed(_options.seed);
  // The shoal memory is class-wide: a second driver in one program starts as the first did.
  ShoalPicker::setClearTime(0.f);

  engine::FileUtils* files = engine::FileUtils::getInstance();
  if (!_options.resDir.empty()) files->addSearchPath(_options.resDir, true);
  if (!_options.packDir.empty()) {
    files->addSearchPath(_options.packDir, true);
    files->initReadRes(GameApplication::kPackName);
  }
  if (!_options.overlayDir.empty()) files->addSearchPath(_options.overlayDir, true);
  if (!files->isFileExist("gres/dat/ini.dat")) return false;

  // The launch's view settings: the design area stretched over the frame.
  gex::Form::_baseSize = gex::Form::kDesignSize;
  if (!_runtime.start(static_cast<int>(_options.frameSize.width), static_cast<int>(_options.frameSize.height),
                      nullptr))
    return false;

  Config::initLoading();
  if (_options.level > 0) makeSeasonedPlayer(_options.level, _options.coins, _clock.epochSeconds());
  if (!ui::SceneFlow::hasForm(ui::SceneKind::Play))
    ui::SceneFlow::registerForm(ui::SceneKind::Play, [] { return FormMap::createInst(); });
  ui::SceneFlow::runScene(ui::SceneKind::Play);
  // The game's record writer ends every frame, as after the launch.
  data::record_writer::install();
  // The scene change takes effect at the end of a frame: one frame of no time brings it in.
  _runtime.step(0.0);
  return form() != nullptr;
}

FormMap* PlayDriver::form() const {
  if (!_runtime.isStarted()) return nullptr;
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  return scene ? dynamic_cast<FormMap*>(scene->getChildByTag(ui::SceneFlow::kFormTag)) : nullptr;
}

// [SECTION] Frames

void PlayDriver::step() {
  if (!_runtime.isStarted()) return;
  if (_player) _player->beforeFrame(*this);
  ++_frames;
  _clock.advance(_options.dt);
  _runtime.step(_options.dt);
}

// [SECTION] The finger

void PlayDriver::press(const engine::Vec2& p) {
  release();
  _touch = engine::Touch::create();
  _touch->retain();
  _touch->setLocation(kFingerId, p);
  _pressed = true;
  engine::TouchDispatcher::getInstance()->touchesBegan({_touch});
}

void PlayDriver::move(const engine::Vec2& p) {
  if (!_touch) return;
  _touch->setLocation(kFingerId, p);
  engine::TouchDispatcher::getInstance()->touchesMoved({_touch});
}

void PlayDriver::release() {
  if (!_touch) return;
  engine::Touch* touch = _touch;
  _touch = nullptr;
  _pressed = false;
  if (_runtime.isStarted()) engine::TouchDispatcher::getInstance()->touchesEnded({touch});
  touch->release();
}

// [SECTION] The automatic player

void NearestFishPlayer::beforeFrame(PlayDriver& driver) {
  FormMap* form = driver.form();
  _target = nullptr;
  if (!form) return;
  // A dialog the finger opened (a tap that met a button instead of a fish) is
  // closed the way its close button does, and the finger is lifted.
  if (auto* box = dynamic_cast<gex::Box*>(form->getChildByTag(FormMap::kDialogTag))) {
    driver.release();
    ui::closeBox(box);
    ++_dialogsClosed;
    return;
  }
  // Buttons stand still and show or hide rarely: their areas are renewed once a second.
  if (_avoidButtons && _buttonFrames-- <= 0) {
    findButtons(*form);
    _buttonFrames = 60;
  }
  const engine::Size screen = gex::Form::_baseSize;
  const engine::Vec2 base(form->getContentSize().width * 0.5f, FormMap::kCannonBaseY);
  const engine::AffineTransform worldToForm = form->getWorldToNodeTransform();
  const engine::Node* sea = nullptr;  // every fish swims in the same layer: its transform is made once
  engine::AffineTransform seaToForm;
  float best = 0.f;
  engine::Vec2 aim;
  for (const engine::RefPtr<Fish>& fish : form->getFishes()) {
    const eFishState state = fish->getState();
    if ((state != FISH_STATE_MOVE && state != FISH_STATE_ATT) || !fish->getParent()) continue;
    if (fish->getParent() != sea) {
      sea = fish->getParent();
      seaToForm = worldToForm.concat(sea->getNodeToWorldTransform());
    }
    const engine::Vec2 p = seaToForm.apply(fish->getPosition());
    if (p.x < 0.f || p.y < 0.f || p.x > screen.width || p.y > screen.height) continue;
    const float d = (p - base).lengthSquared();
    if (_target && d >= best) continue;
    if (!FormMap::isInReach(gex::angle(base, p))) continue;
    if (_avoidButtons && isOnButton(p)) continue;
    _target = fish.get();
    best = d;
    aim = p;
  }
  if (!_target) return;
  if (driver.isPressed() && form->getIsTouching()) {
    driver.move(aim);
  } else if (form->getShootCd() <= 0.f) {
    // A finger the scene does not follow (a dialog took it, an unlock lifted
    // it, the cannon was cooling down) goes down again once the cannon is ready.
    driver.press(aim);
  }
}

void NearestFishPlayer::findButtons(const FormMap& form) {
  _buttons.clear();
  const engine::AffineTransform worldToForm = form.getWorldToNodeTransform();
  for (const auto& [name, widget] : form.getWidgets()) {
    static const std::string kButton = "_btn";
    const engine::Node* node = widget.getNode();
    if (!node || name.size() < kButton.size() || name.compare(name.size() - kButton.size(), kButton.size(), kButton) != 0)
      continue;
    bool shown = true;
    for (const engine::Node* n = node; n && shown; n = n->getParent()) shown = n->isVisible();
    if (!shown) continue;
    const engine::Node* parent = node->getParent();
    const engine::AffineTransform toForm =
        parent ? worldToForm.concat(parent->getNodeToWorldTransform()) : worldToForm;
    _buttons.push_back(toForm.applyToRect(node->getBoundingBox()));
  }
}

bool NearestFishPlayer::isOnButton(const engine::Vec2& p) const {
  for (const engine::Rect& r : _buttons) {
    if (r.containsPoint(p)) return true;
  }
  return false;
}

}  // namespace app

// [SECTION] applying a changed source: tables through the checked reload,
//           layouts and action files once their text parses
// [SECTION] the toast and the overlay: nodes over the running scene, drawn
//           with it, moved along when the scene changes
#include "host/desktop/tools/TuneTool.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "data/Config.h"
#include "data/TableReload.h"
#include "data/TableRules.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/Fish.h"
#include "game/FormMap.h"
#include "game/Weapon.h"
#include "gex/ConfigMgr.h"
#include "gex/JsonLines.h"
#include "host/desktop/tools/FrameStats.h"
#include "ui/SceneFlow.h"

namespace host {

namespace {

/// Over everything the game draws, dialogs included.
constexpr int kOverlayZ = 1 << 20;
// Both periods are measured on engine::Clock's nowMillis, not on the stepped game time in
// _playSeconds.
constexpr uint64_t kToastMillis = 4000;
constexpr uint64_t kOverlayRefreshMillis = 500;
constexpr float kPanelWidth = 300.f;
constexpr float kPlotHeight = 70.f;
/// The overlay's "last minute": short enough to see an edit move it.
constexpr double kRecentSeconds = 60.0;

// Binary mode keeps the bytes as they are on disk. An empty file counts as read and gives an empty
// text.
bool readFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text->assign(std::istreambuf_iterator<char>(in), {});
  return !in.bad();
}

// Looked up afresh on each use, since the running scene can change between frames. Null when no
// scene runs or the tagged child is not a FormMap, so callers test it.
FormMap* runningSea() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  return scene ? dynamic_cast<FormMap*>(scene->getChildByTag(ui::SceneFlow::kFormTag)) : nullptr;
}

/// Tables the game reads only when it starts.
bool readAtStart(const std::string& name) { return name == "ini.dat" || name == "user_ini.dat"; }

std::string fixed(double v, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", digits, v);
  return text;
}

}  // namespace

// The nodes are built once and stay detached until afterStep finds a running scene. Toast and
// panel both start hidden; afterStep takes the panel's visibility from _overlayShown.
TuneTool::TuneTool(const std::string& sourceDir, bool overlayShown)
    : _sourceDir(sourceDir), _watch(ContentWatch::contentFolders(sourceDir)), _overlayShown(overlayShown) {
  _root = engine::Node::create();
  _toastBack = engine::LayerColor::create(engine::Color4B(10, 20, 40, 215), 10.f, 34.f);
  _toastBack->setVisible(false);
  _root->addChild(_toastBack.get());
  _toastLabel = engine::LabelTTF::create("", "DejaVuSans-Bold", 18.f);
  // Anchored at its left middle and placed at half the bar's height of 34, the text stays
  // vertically centred and grows to the right.
  _toastLabel->setAnchorPoint(engine::Vec2(0.f, 0.5f));
  _toastLabel->setPosition(12.f, 17.f);
  _toastBack->addChild(_toastLabel.get());
  _panel = engine::LayerColor::create(engine::Color4B(0, 10, 30, 190), kPanelWidth, 100.f);
  _root->addChild(_panel.get());
  _panelLabel = engine::LabelTTF::create("", "DejaVuSans", 13.f);
  // Anchored at its top left, the text hangs down from the point updateOverlay sets, however many
  // lines it has.
  _panelLabel->setAnchorPoint(engine::Vec2(0.f, 1.f));
  _panel->addChild(_panelLabel.get());
  _plot = engine::DrawNode::create();
  _panel->addChild(_plot.get());
  _panel->setVisible(false);
}

TuneTool::~TuneTool() {
  // After runEnded the root has no parent, so this only acts when the tool goes while still
  // attached.
  if (_root && _root->getParent()) _root->removeFromParentAndCleanup(false);
}

int TuneTool::runEnded(int exitCode) {
  // Only the scene's hold ends here: the RefPtr members keep the nodes alive.
  if (_root->getParent()) _root->removeFromParentAndCleanup(false);
  return exitCode;
}

bool TuneTool::takeInput(const SDL_Event& event, ToolFrame&) {
  // Key repeats are ignored, so holding F2 toggles once.
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F2 && event.key.repeat == 0) {
    _overlayShown = !_overlayShown;
    // Makes the overlay's text due at once, so a panel just shown does not wait out the refresh
    // period with old figures.
    _nextOverlay = 0;
    return true;
  }
  return false;
}

// [SECTION] applying a changed source

std::string TuneTool::apply(const ContentWatch::Change& change) {
  std::string text;
  if (!readFile(change.sourcePath, &text)) return change.name + ": cannot be read";
  // rfind with position 0 is a prefix test: it matches only paths that begin with the table
  // folder.
  if (change.gamePath.rfind("gres/dat/", 0) == 0) {
    if (readAtStart(change.name)) return change.name + " is read at the next start";
    // The callback serves other tables the reload asks for from the source folder too.
    const data::ReloadResult r = data::reloadTable(change.name, text, [this](const std::string& file, std::string* t) {
      return readFile(_sourceDir + "/dat/" + file, t);
    });
    if (r.ok && change.name == "weapon.dat") {
      // The cannons in hand take the new cost and interval for their next shot.
      if (FormMap* sea = runningSea()) {
        if (Weapon* w = sea->getWeapon()) w->refreshInfo();
        for (int i = 0; i < 2; ++i)
          if (Weapon* w = sea->getFzWeapon(i)) w->refreshInfo();
      }
    }
    return r.toast();
  }
  // A layout or action file: built again the next time the game builds it.
  const gex::json::ParseCheck check = gex::json::checkParse(text);
  // Returning before setText leaves the text set earlier in place when an edit does not parse.
  if (!check.ok) return change.name + " line " + std::to_string(check.line) + ": " + check.message;
  gex::ConfigMgr::sharedConfigMgr()->setText(change.gamePath, text);
  return change.name + " reloaded";
}

// Takes the thread's CPU time for afterStep to subtract, and adds the frame's dt to the game time
// the tally is stamped with.
void TuneTool::beforeStep(ToolFrame& frame) {
  _cpuBefore = FrameStats::threadCpuMs();
  _playSeconds += frame.dt;
}

void TuneTool::afterStep(ToolFrame&) {
  // With several changes in one poll each toast replaces the one before, so the last stays on
  // screen, while stdout gets them all.
  for (const ContentWatch::Change& change : _watch.poll()) {
    const std::string toast = apply(change);
    // The colour hangs on the wording: a text containing " reloaded" shows as success, any other
    // as an error. Rewording apply's messages can change it.
    showToast(toast, toast.find(" reloaded") == std::string::npos);
  }
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (scene) attachTo(scene);

  FormMap* sea = runningSea();
  // The counters run on the game's own time (a minute of play), which a
  // headless run on fixed steps moves faster or slower than the wall clock.
  if (sea != _form) {
    // The pointer is only compared, never followed. Leaving the sea sets it to null without a
    // reset, so the tally keeps its figures until the next sea is entered.
    _form = sea;
    if (sea) _tally.reset(*sea, _playSeconds);
  } else if (sea) {
    _tally.observe(*sea, _playSeconds);
  }
  // The frame time shown (the step and its drawing on the main thread) is a
  // running mean, so it reads steadily.
  const double cpuMs = FrameStats::threadCpuMs() - _cpuBefore;
  // The first measurement is taken whole, as 0 means none yet. After that a 20 ms frame moves a
  // mean of 10 ms to 10 * 0.9 + 20 * 0.1 = 11 ms.
  _frameMs = _frameMs <= 0.0 ? cpuMs : _frameMs * 0.9 + cpuMs * 0.1;
  if (const engine::Renderer* renderer = engine::Director::getInstance()->getRenderer())
    _drawCalls = renderer->getLastFrameDrawCalls();

  const uint64_t now = engine::Clock::current().nowMillis();
  if (_toastBack->isVisible() && now >= _toastUntil) _toastBack->setVisible(false);
  // Set on each frame, which is how a change through setOverlayShown reaches the panel.
  _panel->setVisible(_overlayShown);
  if (_overlayShown && now >= _nextOverlay) {
    _nextOverlay = now + kOverlayRefreshMillis;
    updateOverlay(sea);
  }
}

// [SECTION] the toast and the overlay

void TuneTool::attachTo(engine::Node* scene) {
  // Called every frame, so the usual case ends here. On a scene change the root must leave its old
  // parent before it is added to the new one.
  if (_root->getParent() == scene) return;
  if (_root->getParent()) _root->removeFromParentAndCleanup(false);
  scene->addChild(_root.get(), kOverlayZ);
}

void TuneTool::showToast(const std::string& text, bool error) {
  _toastText = text;
  std::printf("fishgame: %s\n", text.c_str());
  // Flushed so the message appears at once even when stdout is a pipe.
  std::fflush(stdout);
  _toastLabel->setString(text);
  const engine::Size size = _toastLabel->getContentSize();
  // Right of the overlay's panel, at the top of the screen.
  const float left = kPanelWidth + 16.f, room = 952.f - left;
  // The 24 is the label's margin of 12 on both sides. Here left is 316 and room 636: a text 200
  // wide gives a bar of 224 at x = 316 + 318 - 112 = 522, and one of 700 is held to 636 at x =
  // 316.
  const float width = std::min(room, size.width + 24.f);
  _toastBack->setContentSize(engine::Size(width, 34.f));
  _toastBack->setColor(error ? engine::Color3B(120, 16, 24) : engine::Color3B(10, 60, 40));
  _toastBack->setPosition(std::max(left, left + room / 2.f - width / 2.f), 482.f);
  _toastBack->setVisible(true);
  _toastUntil = engine::Clock::current().nowMillis() + kToastMillis;
}

// The text comes first, because the panel's height and position follow from the measured label.
void TuneTool::updateOverlay(const FormMap* sea) {
  std::ostringstream out;
  out << "TUNING (F2)\n";
  out << "frame " << fixed(_frameMs, 2) << " ms, " << _drawCalls << " draw calls\n";
  if (!sea) {
    out << "not at sea\n";
  } else {
    const Pool<Fish>& fishes = sea->getFishes();
    int swimming = 0;
    for (size_t i = 0; i < fishes.size(); ++i) {
      const eFishState s = fishes.at(i)->getState();
      // Adds 1 or 0: a fish counts by its state, and pool entries in other states are left out.
      swimming += s == FISH_STATE_MOVE || s == FISH_STATE_ATT;
    }
    out << "coins " << Config::_userInfo.getCoin() << ", " << fixed(_tally.coinsPerMinute(kRecentSeconds), 0)
        << " a minute\n";
    out << "fish on screen " << swimming << ", super modes " << _tally.supers() << "\n";
    out << "return since entering: " << fixed(_tally.total().ret(), 3) << " (paid " << _tally.total().paid
        << ", won " << _tally.total().won << ")\n";
    out << "return, last minute:\n";
    for (const auto& [cannon, money] : _tally.recentByCannon(kRecentSeconds))
      out << "  cannon " << cannon << ": " << fixed(money.ret(), 3) << " of " << money.paid << " paid\n";
    const auto misses = _tally.misses();
    // Joins both counts by kind, in ascending order. A kind found in only one gets 0 for the
    // other, so five catches without a miss read "5/0".
    std::map<int, std::pair<long long, long long>> kinds;
    for (const auto& [kind, n] : _tally.catches()) kinds[kind].first = n;
    for (const auto& [kind, n] : misses) kinds[kind].second = n;
    out << "kind caught/missed:";
    int column = 0;
    for (const auto& [kind, cm] : kinds) {
      // A new line starts before the first, fifth and ninth entry and so on.
      out << (column++ % 4 == 0 ? "\n  " : "   ") << kind << ": " << cm.first << "/" << cm.second;
    }
    out << "\n";
  }
  _overlayText = out.str();
  _panelLabel->setString(_overlayText);
  const float textHeight = _panelLabel->getContentSize().height;
  const float height = textHeight + kPlotHeight + 24.f;
  _panel->setContentSize(engine::Size(kPanelWidth, height));
  // The top edge stays at 532 while the height varies. A text 200 high gives a panel of 294 at y =
  // 238, with the text ending 88 above the panel's bottom, clear of the plot.
  _panel->setPosition(8.f, 532.f - height);
  _panelLabel->setPosition(8.f, height - 6.f);
  drawPlot();
}

void TuneTool::drawPlot() {
  _plot->clear();
  const auto& samples = _tally.samples();
  const float left = 10.f, bottom = 8.f, width = kPanelWidth - 20.f;
  _plot->drawSegment(engine::Vec2(left, bottom), engine::Vec2(left + width, bottom), 0.5f,
                     engine::Color4F(1.f, 1.f, 1.f, 0.4f));
  // A line needs two points; with fewer only the base line is drawn.
  if (samples.size() < 2) return;
  long long lo = samples.front().coins, hi = lo;
  for (const auto& s : samples) {
    lo = std::min(lo, s.coins);
    hi = std::max(hi, s.coins);
  }
  // At least 1, here and for the range, so samples at one moment or an unchanged coin count never
  // divide by zero.
  const double span = std::max(1.0, samples.back().seconds - samples.front().seconds);
  // Held as a double so that the division in the lambda keeps its fraction.
  const double range = std::max<long long>(1, hi - lo);
  auto at = [&](const app::PlayTally::Sample& s) {
    // With coins from 100 to 200, a sample of 150 halfway through the time lands at x = 10 + 0.5 *
    // 280 = 150 and y = 12 + 0.5 * 58 = 41.
    return engine::Vec2(left + static_cast<float>((s.seconds - samples.front().seconds) / span) * width,
                        bottom + 4.f + static_cast<float>((s.coins - lo) / range) * (kPlotHeight - 12.f));
  };
  for (size_t i = 1; i < samples.size(); ++i)
    _plot->drawSegment(at(samples[i - 1]), at(samples[i]), 1.f, engine::Color4F(1.f, 0.8f, 0.1f, 1.f));
}

}  // namespace host

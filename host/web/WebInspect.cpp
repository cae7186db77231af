// What the page's scripts may ask the running game, as JSON: the screen on
// show and the player's coins, level and items (the page's own checks and the
// browser tests read it), and where a named node of the running screen lies,
// as fractions of the canvas (so a test can touch "entry_btn" wherever the
// layout puts it), and how the page draws a system-font label (its size and
// how many of its pixels are ink). Read-only: nothing here changes the game.
#include <emscripten.h>

#include <cstdlib>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "WebHost.h"
#include "app/StateChecksum.h"
#include "data/CoinLedger.h"
#include "data/Config.h"
#include "engine/director/Director.h"
#include "engine/input/TouchInput.h"
#include "engine/nodes/TextRaster.h"
#include "engine/render/GLView.h"
#include "engine/scene/Scene.h"
#include "game/FormMap.h"
#include "ui/FormMenu.h"

namespace {

/// A malloc'd copy for the page, which frees it.
char* forPage(const rapidjson::StringBuffer& json) {
  char* out = static_cast<char*>(std::malloc(json.GetSize() + 1));
  if (out) std::memcpy(out, json.GetString(), json.GetSize() + 1);
  return out;
}

engine::Node* runningForm() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  return scene ? scene->getChildByTag(110) : nullptr;
}

/// Every shown node called `name` under `node`, in drawing order.
void findShown(engine::Node* node, const std::string& name, std::vector<engine::Node*>& found) {
  if (!node || !node->isVisible()) return;
  if (node->getName() == name) found.push_back(node);
  for (const auto& child : node->getChildren()) findShown(child.get(), name, found);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE char* web_inspect_state() {
  const app::StateSample sample = app::sampleState();
  engine::Node* form = runningForm();
  const char* screen = dynamic_cast<FormMenu*>(form) ? "title" : dynamic_cast<FormMap*>(form) ? "sea" : "other";
  const UserInfo& user = Config::_userInfo;
  rapidjson::StringBuffer json;
  rapidjson::Writer<rapidjson::StringBuffer> w(json);
  w.StartObject();
  w.Key("screen");
  w.String(screen);
  w.Key("running");
  w.Bool(engine::Director::getInstance()->isAnimating());
  w.Key("frames");
  w.Uint(engine::Director::getInstance()->getTotalFrames());
  w.Key("coins");
  w.Int(sample.coins);
  w.Key("level");
  w.Int(sample.level);
  w.Key("experience");
  w.Int(sample.experience);
  // The coin ledger's totals by reason, as booked (debits negative): a check
  // of what a tap or a purchase did can leave out the coins of catches,
  // which land whenever their flight ends.
  w.Key("ledger");
  w.StartObject();
  for (int reason = 0; reason < CoinLedger::kReasonCount; ++reason) {
    w.Key(CoinLedger::reasonName(static_cast<CoinReason>(reason)));
    w.Int64(Config::_coinLedger.total(static_cast<CoinReason>(reason)));
  }
  w.EndObject();
  w.Key("bulletsAlive");
  w.Int(sample.bulletsAlive);
  w.Key("fishAlive");
  w.Int(sample.fishAlive);
  w.Key("touches");
  w.Uint(static_cast<unsigned>(engine::TouchInput::getInstance()->activeTouchCount()));
  w.Key("items");
  w.StartObject();
  const std::pair<const char*, int> items[] = {
      {"fast", user.getFastItem()},     {"pause", user.getPauseItem()}, {"aim", user.getAimItem()},
      {"vortex", user.getVortexItem()}, {"laser", user.getLaserItem()}, {"fz", user.getFzItem()}};
  for (const auto& [name, count] : items) {
    w.Key(name);
    w.Int(count);
  }
  w.EndObject();
  w.EndObject();
  return forPage(json);
}

/// [{"x","y","w","h"}, ...]: the boxes of the running screen's shown nodes
/// called `name`, in drawing order (the last on top), as fractions of the
/// canvas from its top left.
extern "C" EMSCRIPTEN_KEEPALIVE char* web_inspect_nodes(const char* name) {
  rapidjson::StringBuffer json;
  rapidjson::Writer<rapidjson::StringBuffer> w(json);
  std::vector<engine::Node*> found;
  findShown(engine::Director::getInstance()->getRunningScene(), name ? name : "", found);
  const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
  w.StartArray();
  for (engine::Node* node : view ? found : std::vector<engine::Node*>()) {
    const engine::Size design = view->getDesignResolutionSize();
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0.f, 0.f));
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    w.StartObject();
    w.Key("x");
    w.Double(std::min(a.x, b.x) / design.width);
    w.Key("y");
    w.Double(1.0 - std::max(a.y, b.y) / design.height);
    w.Key("w");
    w.Double(std::abs(b.x - a.x) / design.width);
    w.Key("h");
    w.Double(std::abs(b.y - a.y) / design.height);
    w.EndObject();
  }
  w.EndArray();
  return forPage(json);
}

/// {"width","height","ink"}: the picture the platform's text service draws
/// for `text` at `fontSize` pixels (wrapped at `boxWidth` when > 0), and its
/// pixels more than half covered.
extern "C" EMSCRIPTEN_KEEPALIVE char* web_inspect_text(const char* text, int fontSize, int boxWidth) {
  engine::TextRasterRequest request;
  request.text = text ? text : "";
  request.fontName = "Arial";
  request.fontSize = fontSize;
  request.boxWidth = boxWidth;
  engine::TextRaster raster;
  const bool drawn = host::web::textRasteriser().rasterise(request, raster);
  unsigned ink = 0;
  for (size_t i = 3; i < raster.rgba.size(); i += 4) ink += raster.rgba[i] > 128;
  rapidjson::StringBuffer json;
  rapidjson::Writer<rapidjson::StringBuffer> w(json);
  w.StartObject();
  w.Key("drawn");
  w.Bool(drawn);
  w.Key("width");
  w.Int(raster.width);
  w.Key("height");
  w.Int(raster.height);
  w.Key("ink");
  w.Uint(ink);
  w.EndObject();
  return forPage(json);
}

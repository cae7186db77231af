#include "host/desktop/tools/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/render/GLView.h"

namespace host {

using engine::Vec2;

namespace {

/// Puts steps in time order, steps of one time in the order they came: a
/// merge of the runs already in order (each line's own steps are one, and a
/// drag is up to 602 of them), so a script of a few long drags is not sorted
/// as if its steps came in any order.
void sortByTime(std::vector<InputScript::Step>& steps) {
  const auto earlier = [](const InputScript::Step& a, const InputScript::Step& b) { return a.time < b.time; };
  std::vector<size_t> runs{0};  // where each run in order starts, then the end
  for (size_t i = 1; i < steps.size(); ++i)
    if (earlier(steps[i], steps[i - 1])) runs.push_back(i);
  if (runs.size() == 1) return;
  runs.push_back(steps.size());
  std::vector<InputScript::Step> scratch(steps.size());
  std::vector<InputScript::Step>* from = &steps;
  std::vector<InputScript::Step>* to = &scratch;
  while (runs.size() > 2) {
    // Neighbouring runs merged in pairs (a merge keeps the first run's steps
    // of a time before the second's); an odd run out is carried over.
    std::vector<size_t> merged{0};
    size_t k = 0;
    for (; k + 2 < runs.size(); k += 2) {
      std::merge(from->begin() + runs[k], from->begin() + runs[k + 1], from->begin() + runs[k + 1],
                 from->begin() + runs[k + 2], to->begin() + runs[k], earlier);
      merged.push_back(runs[k + 2]);
    }
    if (k + 1 < runs.size()) {
      std::copy(from->begin() + runs[k], from->begin() + runs[k + 1], to->begin() + runs[k]);
      merged.push_back(runs[k + 1]);
    }
    runs.swap(merged);
    std::swap(from, to);
  }
  if (from != &steps) steps.swap(scratch);
}

/// Whether the rest of a step's line is empty (a trailing word is a mistake).
bool nothingMore(std::istringstream& in) {
  std::string rest;
  return !(in >> rest);
}

}  // namespace

InputScript InputScript::parse(const std::string& text) {
  InputScript script;
  std::istringstream lines(text);
  std::string line;
  // One stream for every line: building a stream (and its locale) per line
  // cost more than reading the line.
  std::istringstream in;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    in.clear();
    in.str(line);
    auto skip = [&](const std::string& why) { script._problems.push_back("line " + std::to_string(number) + ": " + why); };
    std::string timeText, kind;
    if (!(in >> timeText)) continue;  // a blank or comment line
    char* end = nullptr;
    const double t = std::strtod(timeText.c_str(), &end);
    if (end == timeText.c_str() || *end != '\0') {
      skip("'" + timeText + "' is not a time in seconds");
      continue;
    }
    if (!(t >= 0.0 && t <= kLatestTime)) {
      skip("the time " + timeText + " is outside 0 to 86400 seconds");
      continue;
    }
    if (!(in >> kind)) {
      skip("a time without a step");
      continue;
    }
    float x = 0.f, y = 0.f;
    if (kind == "back" || kind == "minimise" || kind == "restore" || kind == "close") {
      const Kind k = kind == "back" ? Kind::Back : kind == "minimise" ? Kind::Minimise
                     : kind == "restore" ? Kind::Restore : Kind::Close;
      if (nothingMore(in)) script._steps.push_back({t, k, {}});
      else skip(kind + " takes nothing after it");
    } else if (kind == "key") {
      std::string name;
      if (!(in >> name)) {
        skip("key needs a key name (return, tab, p ...)");
        continue;
      }
      const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
      if (key == SDLK_UNKNOWN) skip("unknown key '" + name + "'");
      else if (nothingMore(in)) script._steps.push_back({t, Kind::Key, {}, key});
      else skip("key takes one key name");
    } else if (kind == "tap") {
      if (!(in >> x >> y) || !nothingMore(in)) {
        skip("tap needs X Y");
        continue;
      }
      script._steps.push_back({t, Kind::Down, {x, y}});
      script._steps.push_back({t + 0.05, Kind::Up, {x, y}});
    } else if (kind == "down" || kind == "move" || kind == "up") {
      if (!(in >> x >> y) || !nothingMore(in)) {
        skip(kind + " needs X Y");
        continue;
      }
      Kind k = kind == "down" ? Kind::Down : kind == "move" ? Kind::Move : Kind::Up;
      script._steps.push_back({t, k, {x, y}});
    } else if (kind == "drag") {
      float x1 = 0.f, y1 = 0.f;
      double duration = 0.0;
      if (!(in >> x >> y >> x1 >> y1 >> duration) || !nothingMore(in)) {
        skip("drag needs X0 Y0 X1 Y1 DURATION");
        continue;
      }
      if (!(duration >= 0.0 && duration <= kLatestTime)) {
        skip("the drag's duration is outside 0 to 86400 seconds");
        continue;
      }
      // Room for the whole drag at once (and, as the vector would, at least
      // twice the room held), so its moves do not grow the steps again and again.
      const size_t room = script._steps.size() + kMostMovesPerDrag + 2;
      if (script._steps.capacity() < room) script._steps.reserve(std::max(room, 2 * script._steps.capacity()));
      script._steps.push_back({t, Kind::Down, {x, y}});
      // One move per 1/60 s, so a drag looks like a finger at 60 frames a
      // second; a very long drag gets fewer, so a script stays small.
      const int moves = static_cast<int>(std::clamp(duration * 60.0, 1.0, static_cast<double>(kMostMovesPerDrag)));
      for (int i = 1; i <= moves; ++i) {
        float f = static_cast<float>(i) / static_cast<float>(moves);
        script._steps.push_back(
            {t + duration * f, Kind::Move, {x + (x1 - x) * f, y + (y1 - y) * f}});
      }
      script._steps.push_back({t + duration, Kind::Up, {x1, y1}});
    } else {
      skip("unknown step '" + kind + "' (tap, down, move, up, drag, back, key, minimise, restore, close)");
    }
  }
  sortByTime(script._steps);
  return script;
}

InputScript InputScript::load(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    InputScript none;
    none._problems.push_back("cannot be read");
    return none;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return parse(buffer.str());
}

SDL_Event InputScript::toSdlEvent(const Step& step, const engine::GLView& view, uint32_t windowId) {
  SDL_Event e;
  SDL_zero(e);
  Vec2 p = view.convertDesignToScreen(step.point);
  // A place far off the window stays far off, inside the integer range; a
  // place between pixels goes to the nearest one, so a point taken from a
  // pixel comes back to that pixel.
  auto pixel = [](float v) {
    constexpr float kFar = 1e6f;
    return static_cast<Sint32>(std::lround(v > -kFar ? (v < kFar ? v : kFar) : -kFar));
  };
  const Sint32 sx = pixel(p.x);
  const Sint32 sy = pixel(p.y);
  const bool finger = step.touch > 0 &&
                      (step.kind == Kind::Down || step.kind == Kind::Move || step.kind == Kind::Up);
  if (finger) {
    // SDL gives fingers as fractions of the window; the backend turns touch k
    // back from finger k - 1.
    const engine::Size frame = view.getFrameSize();
    e.type = step.kind == Kind::Down ? SDL_FINGERDOWN : step.kind == Kind::Move ? SDL_FINGERMOTION : SDL_FINGERUP;
    e.tfinger.fingerId = step.touch - 1;
    e.tfinger.x = frame.width > 0.f ? p.x / frame.width : 0.f;
    e.tfinger.y = frame.height > 0.f ? p.y / frame.height : 0.f;
    return e;
  }
  switch (step.kind) {
    case Kind::Down:
    case Kind::Up:
      e.type = step.kind == Kind::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.windowID = windowId;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = step.kind == Kind::Down ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = sx;
      e.button.y = sy;
      break;
    case Kind::Move:
      e.type = SDL_MOUSEMOTION;
      e.motion.windowID = windowId;
      e.motion.state = SDL_BUTTON_LMASK;
      e.motion.x = sx;
      e.motion.y = sy;
      break;
    case Kind::Back:
    case Kind::Key:
      e.type = SDL_KEYDOWN;
      e.key.windowID = windowId;
      e.key.state = SDL_PRESSED;
      e.key.keysym.sym = step.kind == Kind::Back ? SDLK_ESCAPE : step.key;
      e.key.keysym.scancode =
          step.kind == Kind::Back ? SDL_SCANCODE_ESCAPE : SDL_GetScancodeFromKey(e.key.keysym.sym);
      break;
    case Kind::Minimise:
    case Kind::Restore:
      e.type = SDL_WINDOWEVENT;
      e.window.windowID = windowId;
      e.window.event = step.kind == Kind::Minimise ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
      break;
    case Kind::Close:
      e.type = SDL_WINDOWEVENT;
      e.window.windowID = windowId;
      e.window.event = SDL_WINDOWEVENT_CLOSE;
      break;
  }
  return e;
}

void InputScript::pushDueEvents(double time, const engine::GLView& view, uint32_t windowId) {
  while (_next < _steps.size() && _steps[_next].time <= time + 1e-9) {
    SDL_Event e = toSdlEvent(_steps[_next], view, windowId);
    SDL_PushEvent(&e);
    ++_next;
  }
}

}  // namespace host

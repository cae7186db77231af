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
  // Scripts are mostly written in time order, and each line's own steps are.
  const auto earlier = [](const Step& a, const Step& b) { return a.time < b.time; };
  if (!std::is_sorted(script._steps.begin(), script._steps.end(), earlier))
    std::stable_sort(script._steps.begin(), script._steps.end(), earlier);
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

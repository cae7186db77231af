// The action reader: JSON action objects to engine actions. Durations are in
// milliseconds, scales times 10000, easing rates times 1000. A kind outside
// the table, a missing required key or an inner action of the wrong sort
// gives no action; inside a list such entries are skipped.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "gex/ConfigMgr.h"
#include "gex/EditorMgr.h"
#include "gex/EventMgr.h"
#include "gex/JsonRead.h"

namespace gex {

namespace {

// Turns a parsed JSON object into an engine action by matching its "type" string, recursing for
// inner actions and lists. The entry points that take a path raise _cachedReads while they run;
// outermost actions then go through a cache keyed by the address of their JSON object and come
// back as clones, while other reads are built directly. _actionDepth serves two ends: it limits
// recursion and tells an outermost action from one nested inside it.
constexpr float kScaleUnit = 10000.f;
constexpr float kRateUnit = 1000.f;

/// A repeat count; negative counts repeat nothing.
unsigned toTimes(int v) { return v > 0 ? static_cast<unsigned>(v) : 0u; }

// A missing "dur" counts as 0, so the action gets a zero duration; 1500 becomes 1.5 seconds.
float seconds(const rapidjson::Value& object) {
  return static_cast<float>(json::getInt(object, "dur", 0)) / 1000.f;
}

/// Counts one level up while it lives (the nesting of one action, or reads
/// of a cached file); the counter comes back down on every return.
class DepthGuard {
 public:
  // Holds a reference, not a copy, so the counter must outlive the guard.
  explicit DepthGuard(int& depth) : _depth(depth) { ++_depth; }
  ~DepthGuard() { --_depth; }
  // A copy would count down a second time for a single count up, so copying is ruled out.
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& _depth;
};

}  // namespace

void EditorMgr::onEventCB(engine::Ref* argument) { (void)argument; }

engine::FiniteTimeAction* EditorMgr::readAction(const rapidjson::Value& object) {
  // Only whole actions of cached files are kept: their objects stay put
  // until the document cache frees something.
  if (_cachedReads > 0 && _actionDepth == 0) return readCachedAction(object);
  // Nested actions come this way even during a cached read: they become part of the outer action,
  // which is what the cache stores.
  return buildFromObject(object);
}

// The keys are bare addresses, and a freed document's address can come back for a different
// object. The map is therefore emptied on a changed generation before the lookup, or an old action
// could answer for a new object.
engine::FiniteTimeAction* EditorMgr::readCachedAction(const rapidjson::Value& object) {
  const unsigned generation = ConfigMgr::generation();
  if (_actionCacheGeneration != generation) {
    _actionCache.clear();
    _actionCacheGeneration = generation;
  }
  auto found = _actionCache.find(&object);
  if (found == _actionCache.end()) {
    // A null result is stored too, so an unreadable object is not parsed again until the map is
    // cleared. The build raises the depth to 1, which keeps nested reads from inserting into the
    // map during this call.
    found = _actionCache.emplace(&object, engine::RefPtr<engine::FiniteTimeAction>(buildFromObject(object))).first;
  }
  // The stored action stays a pattern and is never handed out itself, so several nodes can run the
  // same file's action at once.
  return found->second ? found->second->clone() : nullptr;
}

engine::FiniteTimeAction* EditorMgr::buildFromObject(const rapidjson::Value& object) {
  std::string type;
  if (!json::readString(object, "type", type)) return nullptr;
  // Checked before the guard counts up: with a limit of 3, levels entered at depth 0, 1 and 2 are
  // built and the fourth is refused.
  if (_actionDepth >= kMaxActionDepth) return nullptr;
  // The guard has to be a named local; an unnamed temporary would count back down before
  // buildAction runs.
  DepthGuard guard(_actionDepth);
  return buildAction(type, object);
}

std::vector<engine::FiniteTimeAction*> EditorMgr::readActionList(const rapidjson::Value& array) {
  std::vector<engine::FiniteTimeAction*> actions;
  if (!array.IsArray()) return actions;
  for (const rapidjson::Value& entry : array.GetArray()) {
    // Order is kept, so a list of A, an unreadable entry and B gives A, B.
    if (engine::FiniteTimeAction* action = readAction(entry)) actions.push_back(action);
  }
  return actions;
}

engine::FiniteTimeAction* EditorMgr::readSequenceActions(const rapidjson::Value& array) {
  // readActionList answers a non-array with an empty vector, so this check is what makes it
  // nullptr; a real but empty array still reaches Sequence::create.
  if (!array.IsArray()) return nullptr;
  return engine::Sequence::create(readActionList(array));
}

engine::FiniteTimeAction* EditorMgr::readSpawnActions(const rapidjson::Value& array) {
  if (!array.IsArray()) return nullptr;
  return engine::Spawn::create(readActionList(array));
}

engine::FiniteTimeAction* EditorMgr::readActionFormFile(const std::string& path) {
  DepthGuard cached(_cachedReads);
  return readAction(ConfigMgr::sharedConfigMgr()->open(path));
}

// Entries of the file's array are read at depth 0, so each one is cached on its own. A second call
// clones the entries and wraps them in a new Sequence.
engine::FiniteTimeAction* EditorMgr::readSequenceActionsFormFile(const std::string& path) {
  DepthGuard cached(_cachedReads);
  return readSequenceActions(ConfigMgr::sharedConfigMgr()->open(path));
}

engine::FiniteTimeAction* EditorMgr::readSpawnActionsFormFile(const std::string& path) {
  DepthGuard cached(_cachedReads);
  return readSpawnActions(ConfigMgr::sharedConfigMgr()->open(path));
}

engine::FiniteTimeAction* EditorMgr::readIntervalAction(const rapidjson::Value& object) {
  const rapidjson::Value* inner = json::getObject(object, "action");
  if (!inner) return nullptr;
  // Only actions that take time can be repeated or eased.
  return dynamic_cast<engine::ActionInterval*>(readAction(*inner));
}

// The first key present decides, in the order spawnActions, sequenceActions, action. If its
// content gives no action, the later keys are not tried.
engine::FiniteTimeAction* EditorMgr::readRepeatBody(const rapidjson::Value& object) {
  if (const rapidjson::Value* list = json::getArray(object, "spawnActions")) return readSpawnActions(*list);
  if (const rapidjson::Value* list = json::getArray(object, "sequenceActions")) return readSequenceActions(*list);
  return readIntervalAction(object);
}

engine::FiniteTimeAction* EditorMgr::buildAction(const std::string& type, const rapidjson::Value& object) {
  const float duration = seconds(object);
  engine::Vec2 pos;
  const bool hasPos = json::readPair(object, "pos", pos);
  int n = 0;

  if (type == "MoveTo") return hasPos ? engine::MoveTo::create(duration, pos) : nullptr;
  if (type == "MoveBy") return hasPos ? engine::MoveBy::create(duration, pos) : nullptr;
  if (type == "ScaleTo" || type == "ScaleBy") {
    float sx = 1.f;
    float sy = 1.f;
    // "scale" sets both axes first and the per-axis keys then override it: scale 15000 with scaleY
    // 5000 gives 1.5 by 0.5. With none of the keys both stay 1.
    if (json::readInt(object, "scale", n)) sx = sy = static_cast<float>(n) / kScaleUnit;
    if (json::readInt(object, "scaleX", n)) sx = static_cast<float>(n) / kScaleUnit;
    if (json::readInt(object, "scaleY", n)) sy = static_cast<float>(n) / kScaleUnit;
    if (type == "ScaleTo") return engine::ScaleTo::create(duration, sx, sy);
    return engine::ScaleBy::create(duration, sx, sy);
  }
  if (type == "RotateTo" || type == "RotateBy") {
    if (!json::readInt(object, "rotate", n)) return nullptr;
    if (type == "RotateTo") return engine::RotateTo::create(duration, static_cast<float>(n));
    return engine::RotateBy::create(duration, static_cast<float>(n));
  }
  if (type == "DelayTime") return engine::DelayTime::create(duration);
  if (type == "JumpTo" || type == "JumpBy") {
    int height = 0;
    int jumps = 0;
    if (!hasPos || !json::readInt(object, "height", height) || !json::readInt(object, "jumps", jumps)) {
      return nullptr;
    }
    jumps = std::max(0, jumps);
    if (type == "JumpTo") return engine::JumpTo::create(duration, pos, static_cast<float>(height), jumps);
    return engine::JumpBy::create(duration, pos, static_cast<float>(height), jumps);
  }
  if (type == "FadeOut") return engine::FadeOut::create(duration);
  if (type == "FadeIn") return engine::FadeIn::create(duration);
  if (type == "FadeTo") {
    if (!json::readInt(object, "opacity", n)) return nullptr;
    // Clamped before the narrowing cast, which would otherwise wrap 300 to 44 instead of giving
    // 255.
    return engine::FadeTo::create(duration, static_cast<uint8_t>(std::min(255, std::max(0, n))));
  }
  if (type == "Show") return engine::Show::create();
  if (type == "Hide") return engine::Hide::create();
  if (type == "ToggleVisibility") return engine::ToggleVisibility::create();
  if (type == "RemoveSelf") return engine::RemoveSelf::create(json::getBool(object, "isClean", true));
  if (type == "FlipX" || type == "FlipY") {
    bool flipped = false;
    if (!json::readBool(object, type == "FlipX" ? "isFlipX" : "isFlipY", flipped)) return nullptr;
    if (type == "FlipX") return engine::FlipX::create(flipped);
    return engine::FlipY::create(flipped);
  }
  if (type == "Place") return hasPos ? engine::Place::create(pos) : nullptr;
  if (type == "CallFunc") {
    std::string event;
    if (!json::readString(object, "event", event)) return nullptr;
    // The action keeps the manager alive for as long as it may call it.
    engine::RefPtr<EditorMgr> self(this);
    // The name is captured by value because the lambda runs after this function has returned. A
    // new EventArg is made on each call.
    return engine::CallFunc::create([self, event]() { self->onEventCB(EventArg::create(event)); });
  }
  if (type == "Sequence" || type == "Spawn") {
    const rapidjson::Value* list = json::getArray(object, "actions");
    if (!list) return nullptr;
    return type == "Sequence" ? readSequenceActions(*list) : readSpawnActions(*list);
  }
  if (type == "RepeatForever") {
    // The list readers return the wider FiniteTimeAction type, so the body is cast again here; a
    // null body stays null through the cast.
    auto* body = dynamic_cast<engine::ActionInterval*>(readRepeatBody(object));
    return body ? engine::RepeatForever::create(body) : nullptr;
  }
  if (type == "Repeat") {
    engine::FiniteTimeAction* body = readRepeatBody(object);
    if (!body) return nullptr;
    // Without "times" the body runs once, and a negative count is passed on as 0.
    return engine::Repeat::create(body, toTimes(json::getInt(object, "times", 1)));
  }
  if (type == "EaseIn" || type == "EaseOut") {
    auto* inner = dynamic_cast<engine::ActionInterval*>(readIntervalAction(object));
    // Unlike "times", "rate" has no default: without it there is no action. 2500 becomes 2.5.
    if (!inner || !json::readInt(object, "rate", n)) return nullptr;
    const float rate = static_cast<float>(n) / kRateUnit;
    if (type == "EaseIn") return engine::EaseIn::create(inner, rate);
    return engine::EaseOut::create(inner, rate);
  }
  return nullptr;
}

}  // namespace gex

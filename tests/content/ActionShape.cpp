// Walks action descriptions as the loader reads them; see ActionShape.h.
#include "ActionShape.h"

#include "ContentEnv.h"

namespace content_test {
namespace {

// Returns null for a missing key as well as for a value that is not an object, since rapidjson's
// FindMember may only be called on objects. Callers can therefore chain lookups without checking
// first.
const rapidjson::Value* member(const rapidjson::Value& o, const char* key) {
  if (!o.IsObject()) return nullptr;
  auto it = o.FindMember(key);
  return it == o.MemberEnd() ? nullptr : &it->value;
}

/// The inner actions of wrappers (eases, repeats) and groups.
std::vector<const rapidjson::Value*> inner(const rapidjson::Value& a) {
  // The pointers refer into the parsed document and are valid only while it lives. List entries
  // keep their order, which finalScale depends on.
  std::vector<const rapidjson::Value*> out;
  for (const char* key : {"actions", "spawnActions", "sequenceActions"}) {
    if (const rapidjson::Value* list = member(a, key); list && list->IsArray()) {
      for (const auto& x : list->GetArray()) out.push_back(&x);
    }
  }
  if (const rapidjson::Value* one = member(a, "action"); one && one->IsObject()) out.push_back(one);
  return out;
}

}  // namespace

std::vector<const rapidjson::Value*> elementActions(const rapidjson::Value& element) {
  std::vector<const rapidjson::Value*> out;
  if (!element.IsObject()) return out;
  if (const rapidjson::Value* a = member(element, "action"); a && a->IsObject()) out.push_back(a);
  if (const rapidjson::Value* list = member(element, "spawnActions"); list && list->IsArray()) {
    for (const auto& x : list->GetArray()) out.push_back(&x);
  }
  // A sequence list ends with its last entry.
  if (const rapidjson::Value* list = member(element, "sequenceActions"); list && list->IsArray() && !list->Empty()) {
    // Only the last entry counts: a list of MoveBy, Hide and RemoveSelf contributes just
    // RemoveSelf.
    out.push_back(&(*list)[list->Size() - 1]);
  }
  for (const char* key : {"actionPath", "spawnPath", "sequencePath"}) {
    const std::string path = text(element, key);
    if (path.empty()) continue;
    const rapidjson::Value& doc = document(path);
    if (doc.IsObject()) out.push_back(&doc);
    // An array file is read by its key: under "spawnPath" every entry is taken, while under the
    // other two keys it counts as a sequence and gives its last entry. An empty array gives
    // nothing.
    if (doc.IsArray() && !doc.Empty()) {
      if (std::string(key) == "spawnPath") {
        for (const auto& x : doc.GetArray()) out.push_back(&x);
      } else {
        out.push_back(&doc[doc.Size() - 1]);
      }
    }
  }
  return out;
}

// Recurses through sequences and spawns only. A Sequence of FadeOut and then a Spawn of ScaleTo
// and Hide yields ScaleTo and Hide. An empty sequence yields nothing, and a wrapper such as an
// ease yields its own type, not that of its inner action.
std::vector<std::string> finalKinds(const rapidjson::Value& action) {
  const std::string type = text(action, "type");
  if (type == "Sequence") {
    const rapidjson::Value* list = member(action, "actions");
    if (!list || !list->IsArray() || list->Empty()) return {};
    return finalKinds((*list)[list->Size() - 1]);
  }
  if (type == "Spawn") {
    std::vector<std::string> out;
    for (const rapidjson::Value* a : inner(action)) {
      for (const std::string& k : finalKinds(*a)) out.push_back(k);
    }
    return out;
  }
  return {type};
}

// One match in any of the actions is enough, and an empty list gives false.
bool endsWith(const std::vector<const rapidjson::Value*>& actions, const std::string& kind) {
  for (const rapidjson::Value* a : actions) {
    for (const std::string& k : finalKinds(*a)) {
      if (k == kind) return true;
    }
  }
  return false;
}

// Unlike finalKinds, this searches wrappers and every step, not just the last ones.
bool contains(const rapidjson::Value& action, const std::string& kind) {
  if (text(action, "type") == kind) return true;
  for (const rapidjson::Value* a : inner(action)) {
    if (contains(*a, kind)) return true;
  }
  return false;
}

// Adds to the caller's totals, so they must start at zero. Moves of 10, -20 and 10 sideways bring
// dx back to 0.
void sumMoves(const rapidjson::Value& action, int* dx, int* dy) {
  if (text(action, "type") == "MoveBy") {
    const rapidjson::Value* pos = member(action, "pos");
    // An offset that is not a pair of integers adds nothing.
    if (pos && pos->IsArray() && pos->Size() == 2 && (*pos)[0].IsInt() && (*pos)[1].IsInt()) {
      *dx += (*pos)[0].GetInt();
      *dy += (*pos)[1].GetInt();
    }
  }
  for (const rapidjson::Value* a : inner(action)) sumMoves(*a, dx, dy);
}

int finalScale(const rapidjson::Value& action) {
  int scale = -1;
  const std::string type = text(action, "type");
  if (type == "ScaleTo") {
    const rapidjson::Value* s = member(action, "scale");
    // Scales are integers in ten-thousandths, so a ScaleTo without an integer "scale" counts as
    // 10000, which is scale 1.
    scale = s && s->IsInt() ? s->GetInt() : 10000;
  }
  for (const rapidjson::Value* a : inner(action)) {
    const int s = finalScale(*a);
    // Later steps override earlier ones, and -1 from a step without a scale is ignored: 13000,
    // 10000 and then Hide leave 10000.
    if (s >= 0) scale = s;
  }
  return scale;
}

}  // namespace content_test

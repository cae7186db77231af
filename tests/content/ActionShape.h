// Reading action descriptions for what they leave behind: the last step a
// sequence takes, the sum of its moves, the scale it ends at. The content
// checks use it to make sure one-shot effects remove themselves, pooled
// labels end hidden, and shakes end where they began.
#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

namespace content_test {

/// The action objects an element runs on its own node ("action",
/// "spawnActions", "sequenceActions"; a "sequenceActions" list counts as one
/// sequence). Files named by "actionPath" and friends are read as well.
std::vector<const rapidjson::Value*> elementActions(const rapidjson::Value& element);
/// The kinds an action can finish with: for a sequence its last step, for a
/// spawn any member (they end together), otherwise the action itself.
std::vector<std::string> finalKinds(const rapidjson::Value& action);
/// Whether one of the actions finishes with a step of that kind.
bool endsWith(const std::vector<const rapidjson::Value*>& actions, const std::string& kind);
/// Whether the action (or anything nested in it) has a step of that kind.
bool contains(const rapidjson::Value& action, const std::string& kind);
/// Sum of the "pos" offsets of every MoveBy inside a sequence-only action.
void sumMoves(const rapidjson::Value& action, int* dx, int* dy);
/// The scale the last ScaleTo of a sequence leaves (x 10000), -1 when none.
int finalScale(const rapidjson::Value& action);

}  // namespace content_test

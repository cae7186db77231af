// Shared set-up of the content checks: the built resource tree as the only
// search path, a hidden GL context (sheets hold textures), a 960 x 540
// director, and the game's own start-up sequence run once for the program.
// Helpers read the resource files the way the game does.
#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace content_test {

/// The parsed document of a resource (cached by the game's document cache);
/// a null value when the file is missing or not JSON.
const rapidjson::Value& document(const std::string& path);
/// Whether the file parses as JSON; `error` gets the parser's message.
bool parsesAsJson(const std::string& path, std::string* error);
bool fileExists(const std::string& path);
bool frameExists(const std::string& name);
/// Resource names ("gres/ui/box_set.gui") of the files in a resource folder with that ending.
std::vector<std::string> listResources(const std::string& folder, const std::string& ending);
/// Builds a layout with the game's loader into a fresh node kept for the
/// program's life; the loader's name map then holds its names.
engine::Node* loadLayout(const std::string& path);
/// Whether the registered armature has a movement of that name.
bool armatureHasMovement(const std::string& armature, const std::string& movement);
/// Text of a member, "" when absent or not a text.
std::string text(const rapidjson::Value& object, const char* key);

}  // namespace content_test

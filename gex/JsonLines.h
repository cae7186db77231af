// Where things are in a JSON text, for messages a person reads: the line of
// a parse error, and the line of a value named by its path (record 3, key
// "coin"), so a hand-edited file's mistake can be pointed at.
#pragma once

#include <string>
#include <vector>

namespace gex {
namespace json {

/// One step down a JSON tree: an array index, or an object key.
struct PathStep {
  int index = -1;   ///< array element; -1 when this step is a key
  std::string key;  ///< object member (when index is -1)
  static PathStep at(int i) { return PathStep{i, {}}; }
  static PathStep of(std::string k) { return PathStep{-1, std::move(k)}; }
};
using Path = std::vector<PathStep>;

/// Line (from 1) of byte `offset` of `text`; an offset past the end gives the last line.
int lineOfOffset(const std::string& text, size_t offset);

/// A parse of `text`: empty when it is valid JSON, else what is wrong
/// ("missing a comma or ']' after an array element") with its line.
struct ParseCheck {
  bool ok = true;
  int line = 0;
  std::string message;
};
ParseCheck checkParse(const std::string& text);

/// Line of the value at `path` in `text` (0 when the text does not parse or
/// has no such value). The text is walked without building a tree.
int lineOfPath(const std::string& text, const Path& path);

/// "[3].coin", "[0].catch_chances[2]": the path as a person reads it.
std::string pathText(const Path& path);

}  // namespace json
}  // namespace gex

// Small helpers used across the game: a sprite-frame lookup that never fails,
// in-place text replacement and path clean-up, calendar-day and month
// comparisons, and scaling a whole node subtree.
#pragma once

#include <string>

namespace engine {
class Node;
class SpriteFrame;
}  // namespace engine

namespace gex {

/// The frame `name`, else the "error.png" placeholder (made once, from the
/// image file when there is one, else a small opaque magenta square).
engine::SpriteFrame* safeSpriteFrame(const std::string& name);
/// Replaces occurrences of `from` by `to`, searching on one character after
/// each replacement. An empty `from` changes nothing.
std::string& replace(std::string& text, const std::string& from, const std::string& to);
/// Doubled slashes become single ones, then each backslash becomes a forward
/// slash (so a doubled backslash leaves two slashes).
std::string& safePath(std::string& path);

/// Whether `now` falls on a later calendar day than `t` (seconds since the
/// epoch, local time; negative times count as 0).
bool isTimeTomorrow(int t, int now);
bool isTimeTomorrow(int t);
/// Whether `now` falls in a later calendar month than `t`.
bool isTimeMonth(int t, int now);
bool isTimeMonth(int t);

/// Brings `node` to scale `s` on that axis and scales its whole subtree by
/// the same factor. A node of scale 0 gets `s` and its subtree is left as is.
void setAllChildScaleX(engine::Node* node, float s);
void setAllChildScaleY(engine::Node* node, float s);
void setAllChildScale(engine::Node* node, float s);

}  // namespace gex

// The words a layout gives its labels go through the game before they are
// shown: the game turns a message id into that message in its language.
// Without a source installed, a layout's text shows as written.
#pragma once

#include <string>

namespace gex {

using LayoutTextSource = std::string (*)(const std::string& text);

/// Installs the source (nullptr: texts show as written).
void setLayoutTextSource(LayoutTextSource source);
/// The text a label shows for the layout's `text`.
std::string layoutText(const std::string& text);

}  // namespace gex

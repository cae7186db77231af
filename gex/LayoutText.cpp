/*
 * Holds one program-wide function pointer that layoutText checks at each call.
 */
#include "gex/LayoutText.h"

namespace gex {

namespace {
LayoutTextSource s_source = nullptr;
}  // namespace

void setLayoutTextSource(LayoutTextSource source) { s_source = source; }

// Empty text comes back unchanged without reaching the source.
std::string layoutText(const std::string& text) { return s_source && !text.empty() ? s_source(text) : text; }

}  // namespace gex

// A parsed XML document as a plain tree of elements, so the readers of sprite
// sheets, particle descriptions and skeletons walk the same values whichever
// XML parser the build has: pugixml on the desktop (XmlTreePugixml.cpp),
// RapidXML's header-only parser in the browser build (XmlTreeRapidxml.cpp),
// where pugixml's compiled library does not exist.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct XmlElement {
  std::string name;
  /// In document order; a repeated name keeps its first value when looked up.
  std::vector<std::pair<std::string, std::string>> attributes;
  /// The content of the first non-blank text or CDATA child ("" when none).
  std::string text;
  /// Child elements in document order (comments and declarations dropped).
  std::vector<XmlElement> children;

  /// The value of attribute `key`, or nullptr when the element has none.
  const std::string* attribute(std::string_view key) const;
  /// The first child element called `name`, or nullptr.
  const XmlElement* child(std::string_view name) const;
};

/// Elements nested deeper than this are left out of the tree: no reader looks
/// that deep, and a hostile file must not exhaust the stack.
constexpr int kXmlMostDepth = 128;

/// The document's first top-level element with everything below it; nullopt
/// when the bytes are empty or not well-formed XML. Parsed by pugixml, or by
/// RapidXML in a build without pugixml (GAME_XML_RAPIDXML).
std::optional<XmlElement> parseXmlDocument(const char* text, std::size_t length);
/// The two parsers behind parseXmlDocument; the desktop build has both, so
/// tests can hold them to the same trees.
std::optional<XmlElement> parseXmlWithPugixml(const char* text, std::size_t length);
std::optional<XmlElement> parseXmlWithRapidxml(const char* text, std::size_t length);

// Attribute text -> numbers, as both parsers' readers have always read them.
/// strtod of the text (0 for text that is no number).
double xmlNumber(const std::string& text);
/// A decimal or "0x" hexadecimal integer after optional blanks and sign,
/// saturated to the int range (0 for text that is no number).
int xmlInteger(const std::string& text);

}  // namespace engine

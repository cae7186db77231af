// The parser-independent part of XmlTree: lookups and number reading.
#include "engine/base/XmlTree.h"

#include <cctype>
#include <climits>
#include <cstdlib>

namespace engine {

// The result points into `attributes`, so it lasts only until that vector changes or the element
// goes away.
const std::string* XmlElement::attribute(std::string_view key) const {
  for (const auto& [attributeName, value] : attributes)
    if (attributeName == key) return &value;
  return nullptr;
}

const XmlElement* XmlElement::child(std::string_view childName) const {
  for (const XmlElement& c : children)
    if (c.name == childName) return &c;
  return nullptr;
}

std::optional<XmlElement> parseXmlDocument(const char* text, std::size_t length) {
#ifdef GAME_XML_RAPIDXML
  return parseXmlWithRapidxml(text, length);
#else
  return parseXmlWithPugixml(text, length);
#endif
}

double xmlNumber(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

int xmlInteger(const std::string& text) {
  const char* p = text.c_str();
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  bool negative = false;
  if (*p == '-' || *p == '+') negative = *p++ == '-';
  int base = 10;
  // A leading 0 alone stays decimal: "010" reads as 10, not as octal 8.
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    base = 16;
    p += 2;
  }
  // Digits only: strtoll would take a second sign or blanks here.
  if (!std::isxdigit(static_cast<unsigned char>(*p))) return 0;
  // Conversion stops at the first character outside the base, so "12px" gives 12. A magnitude too
  // large even for this type comes back as its maximum, which the clamps below still catch.
  const unsigned long long magnitude = std::strtoull(p, nullptr, base);
  // INT_MIN's magnitude is one more than INT_MAX, so it is returned directly; it would not fit an
  // int before negation.
  if (negative) return magnitude >= static_cast<unsigned long long>(INT_MAX) + 1 ? INT_MIN : -static_cast<int>(magnitude);
  return magnitude >= static_cast<unsigned long long>(INT_MAX) ? INT_MAX : static_cast<int>(magnitude);
}

}  // namespace engine

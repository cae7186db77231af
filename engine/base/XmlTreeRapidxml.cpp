// XmlTree over RapidXML (the browser build; header-only, Debian's
// librapidxml-dev). RapidXML parses a zero-terminated copy in place and
// reports a malformed document through parse_error_handler, which must not
// return: it jumps back to the parse call, past frames that own nothing.
// Its parser recurses once per level of nesting, so a document nested
// deeper than kRapidxmlMostNesting is refused before it is parsed.
#define RAPIDXML_NO_EXCEPTIONS
#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <csetjmp>
#include <cstring>

#include "engine/base/XmlTree.h"

namespace {
std::jmp_buf* g_parseFailed = nullptr;
}  // namespace

namespace rapidxml {
void parse_error_handler(const char* /*what*/, void* /*where*/) { std::longjmp(*g_parseFailed, 1); }
}  // namespace rapidxml

namespace engine {
namespace {

using Node = rapidxml::xml_node<char>;

/// Deeper nesting than this is refused (a browser's stack holds far more).
constexpr int kRapidxmlMostNesting = 1000;

std::size_t skipPast(const char* text, std::size_t length, std::size_t from, const char* end) {
  const std::size_t n = std::strlen(end);
  for (std::size_t i = from; i + n <= length; ++i)
    if (std::memcmp(text + i, end, n) == 0) return i + n;
  return length;
}

/// The deepest nesting of elements, counted over tags (comments, CDATA,
/// declarations and quoted attribute values skipped); at least the true depth.
int nestingDepth(const char* text, std::size_t length) {
  int depth = 0;
  int deepest = 0;
  std::size_t i = 0;
  while (i < length) {
    if (text[i] != '<') {
      ++i;
    } else if (length - i >= 4 && std::memcmp(text + i, "<!--", 4) == 0) {
      i = skipPast(text, length, i + 4, "-->");
    } else if (length - i >= 9 && std::memcmp(text + i, "<![CDATA[", 9) == 0) {
      i = skipPast(text, length, i + 9, "]]>");
    } else if (i + 1 < length && (text[i + 1] == '?' || text[i + 1] == '!')) {
      i = skipPast(text, length, i + 2, ">");
    } else if (i + 1 < length && text[i + 1] == '/') {
      --depth;
      i = skipPast(text, length, i + 2, ">");
    } else {
      std::size_t j = i + 1;
      char quote = 0;
      for (; j < length; ++j) {
        if (quote) {
          if (text[j] == quote) quote = 0;
        } else if (text[j] == '"' || text[j] == '\'') {
          quote = text[j];
        } else if (text[j] == '>') {
          break;
        }
      }
      if (text[j - 1] != '/') deepest = std::max(deepest, ++depth);
      i = j + 1;
    }
  }
  return deepest;
}

bool isBlank(const char* s, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (s[i] != ' ' && s[i] != '\t' && s[i] != '\r' && s[i] != '\n') return false;
  return true;
}

void copyElement(const Node& node, XmlElement& out, int depth) {
  out.name.assign(node.name(), node.name_size());
  for (auto* a = node.first_attribute(); a; a = a->next_attribute())
    out.attributes.emplace_back(std::string(a->name(), a->name_size()), std::string(a->value(), a->value_size()));
  bool haveText = false;
  for (const Node* child = node.first_node(); child; child = child->next_sibling()) {
    const rapidxml::node_type type = child->type();
    if (!haveText && (type == rapidxml::node_cdata ||
                      (type == rapidxml::node_data && !isBlank(child->value(), child->value_size())))) {
      out.text.assign(child->value(), child->value_size());
      haveText = true;
    }
    if (type != rapidxml::node_element || depth >= kXmlMostDepth) continue;
    out.children.emplace_back();
    copyElement(*child, out.children.back(), depth + 1);
  }
}

}  // namespace

std::optional<XmlElement> parseXmlWithRapidxml(const char* text, std::size_t length) {
  if (text == nullptr || length == 0 || nestingDepth(text, length) > kRapidxmlMostNesting) return std::nullopt;
  std::vector<char> buffer(text, text + length);
  buffer.push_back('\0');
  rapidxml::xml_document<char> doc;
  std::jmp_buf failed;
  std::jmp_buf* outer = g_parseFailed;
  g_parseFailed = &failed;
  if (setjmp(failed) != 0) {
    g_parseFailed = outer;
    return std::nullopt;
  }
  doc.parse<rapidxml::parse_default | rapidxml::parse_validate_closing_tags>(buffer.data());
  g_parseFailed = outer;
  const Node* top = doc.first_node();
  while (top && top->type() != rapidxml::node_element) top = top->next_sibling();
  if (!top) return std::nullopt;
  XmlElement root;
  copyElement(*top, root, 0);
  return root;
}

}  // namespace engine

// XmlTree over pugixml (the desktop build).
#include <pugixml.hpp>

#include "engine/base/XmlTree.h"

namespace engine {
namespace {

void copyElement(const pugi::xml_node& node, XmlElement& out, int depth) {
  out.name = node.name();
  for (pugi::xml_attribute a : node.attributes()) out.attributes.emplace_back(a.name(), a.value());
  out.text = node.text().get();
  // The top element has depth 0, so one at depth 128 keeps its name, attributes and text but gets
  // no children.
  if (depth >= kXmlMostDepth) return;
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    out.children.emplace_back();
    // The reference stays valid during the call because the recursion grows the new element's own
    // `children`, not this vector.
    copyElement(child, out.children.back(), depth + 1);
  }
}

}  // namespace

std::optional<XmlElement> parseXmlWithPugixml(const char* text, std::size_t length) {
  if (text == nullptr || length == 0) return std::nullopt;
  pugi::xml_document doc;
  if (!doc.load_buffer(text, length)) return std::nullopt;
  pugi::xml_node top = doc.first_child();
  while (top && top.type() != pugi::node_element) top = top.next_sibling();
  if (!top) return std::nullopt;
  XmlElement root;
  // Copies every string, so the tree outlives `doc`, which is destroyed on return.
  copyElement(top, root, 0);
  return root;
}

}  // namespace engine

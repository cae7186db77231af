// One named node of a loaded layout: forms keep the name map the layout
// loader returns and cast the nodes they look up to the kind they expect.
// The node is not retained; it belongs to the scene tree.
#pragma once

#include <map>
#include <string>

namespace engine {
class Armature;
class LabelAtlas;
class LabelBMFont;
class LabelTTF;
class Node;
class Sprite;
}  // namespace engine

namespace gex {

class ExNode;
class PageView;
class ProgressBar;
class ScrollView;
class SortNode;

class EditorWidget {
 public:
  EditorWidget() = default;
  explicit EditorWidget(engine::Node* node) : _node(node) {}

  /// nullptr when the element built no node (or the name is unknown).
  engine::Node* getNode() const { return _node; }

  // Each cast gives nullptr when there is no node or it is of another kind.
  engine::Sprite* asSprite() const;
  engine::LabelAtlas* asLabelAtlas() const;
  engine::LabelBMFont* asLabelBMFont() const;
  ExNode* asExNode() const;
  ProgressBar* asProgressBar() const;
  engine::Armature* asArmature() const;
  engine::LabelTTF* asLabelTTF() const;
  ScrollView* asScrollView() const;
  PageView* asPageView() const;
  SortNode* asSortNode() const;

  /// Not retained: valid while the node is in the tree.
  engine::Node* _node = nullptr;
};

/// A loaded layout's nodes by element name (prefixed for embedded layouts).
using WidgetMap = std::map<std::string, EditorWidget>;

}  // namespace gex

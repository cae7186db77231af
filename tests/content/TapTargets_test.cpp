// Every clickable node of every layout is at least 44 points wide and high as
// drawn (its own and its parents' scales), the smallest a fingertip hits
// reliably on a phone; on the screens and dialogs, which stand on the screen
// as they are laid out, every shown button lies wholly inside the screen, so
// none is cut off at an edge where a finger cannot reach it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ContentEnv.h"
#include "data/Config.h"
#include "data/Language.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"
#include "gex/EditorMgr.h"
#include "gex/ExNode.h"

namespace {

constexpr float kSmallestTap = 44.f;

/// The node's area on the screen.
engine::Rect drawnArea(const engine::Node* node) {
  const engine::Size s = node->getContentSize();
  const engine::Vec2 corners[] = {node->convertToWorldSpace(engine::Vec2(0.f, 0.f)),
                                  node->convertToWorldSpace(engine::Vec2(s.width, 0.f)),
                                  node->convertToWorldSpace(engine::Vec2(0.f, s.height)),
                                  node->convertToWorldSpace(engine::Vec2(s.width, s.height))};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const engine::Vec2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

/// Whether the node and all its parents are shown.
bool isShown(const engine::Node* node) {
  for (; node; node = node->getParent())
    if (!node->isVisible()) return false;
  return true;
}

/// Layouts that stand on the screen as they are laid out.
bool isScreenLayout(const std::string& path) {
  const std::string file = path.substr(path.rfind('/') + 1);
  return file.rfind("form_", 0) == 0 || file.rfind("box_", 0) == 0;
}

TEST(TapTargets, EveryClickableNodeIsAtLeast44PointsEachWayInEveryLanguage) {
  std::vector<std::string> files = content_test::listResources("gres/ui", ".gui");
  files.push_back("gres/ani/ef_super.gui");
  int buttons = 0;
  // English last: the checks after this one see the game as it starts.
  std::vector<std::string> languages;
  for (const data::LanguageInfo& l : data::languages())
    if (std::string(l.code) != "en") languages.push_back(l.code);
  languages.push_back("en");
  for (const std::string& language : languages) {
  SCOPED_TRACE("language " + language);
  Config::setLanguage(language);
  for (const std::string& path : files) {
    content_test::loadLayout(path);
    for (const auto& [name, widget] : gex::EditorMgr::sharedEditorMgr()->getWidgets()) {
      // Progress bars are clickable nodes that take no touches.
      if (!widget.asExNode() || widget.asProgressBar()) continue;
      ++buttons;
      const engine::Rect area = drawnArea(widget.getNode());
      EXPECT_TRUE(area.size.width >= kSmallestTap - 0.5f && area.size.height >= kSmallestTap - 0.5f)
          << path << " (" << language << "): button \"" << name << "\" is " << area.size.width << " x " << area.size.height << " points";
      if (isScreenLayout(path) && isShown(widget.getNode())) {
        EXPECT_TRUE(area.getMinX() >= -0.5f && area.getMinY() >= -0.5f && area.getMaxX() <= 960.5f &&
                    area.getMaxY() <= 540.5f)
            << path << " (" << language << "): button \"" << name << "\" leaves the screen: " << area.getMinX() << ".." << area.getMaxX()
            << " x " << area.getMinY() << ".." << area.getMaxY();
        // A badge pinned on the button (a picture beside it whose middle is on
        // it, as a count) is part of what the finger sees and must show whole.
        const engine::Node* parent = widget.getNode()->getParent();
        static const std::vector<engine::RefPtr<engine::Node>> kNone;
        for (const auto& child : parent ? parent->getChildren() : kNone) {
          const engine::Node* badge = child.get();
          if (badge == widget.getNode() || !dynamic_cast<const engine::Sprite*>(badge) || !isShown(badge)) continue;
          const engine::Rect b = drawnArea(badge);
          if (!area.containsPoint(engine::Vec2(b.getMidX(), b.getMidY()))) continue;
          EXPECT_TRUE(b.getMinX() >= -0.5f && b.getMinY() >= -0.5f && b.getMaxX() <= 960.5f && b.getMaxY() <= 540.5f)
              << path << ": the badge on button \"" << name << "\" leaves the screen: " << b.getMinX() << ".."
              << b.getMaxX() << " x " << b.getMinY() << ".." << b.getMaxY();
        }
      }
    }
  }
  }
  EXPECT_GT(buttons, 0) << "no layout has a button";
}

}  // namespace

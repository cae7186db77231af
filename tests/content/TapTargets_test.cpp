// Every clickable node of every layout is at least 44 points wide and high as
// drawn (its own and its parents' scales), the smallest a fingertip hits
// reliably on a phone.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ContentEnv.h"
#include "data/Config.h"
#include "data/Language.h"
#include "engine/scene/Node.h"
#include "gex/EditorMgr.h"
#include "gex/ExNode.h"

namespace {

constexpr float kSmallestTap = 44.f;

/// Width and height of the node's area on the screen.
engine::Size drawnSize(const engine::Node* node) {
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
  return engine::Size(maxX - minX, maxY - minY);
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
      const engine::Size size = drawnSize(widget.getNode());
      EXPECT_TRUE(size.width >= kSmallestTap - 0.5f && size.height >= kSmallestTap - 0.5f)
          << path << " (" << language << "): button \"" << name << "\" is " << size.width << " x " << size.height
          << " points";
    }
  }
  }
  EXPECT_GT(buttons, 0) << "no layout has a button";
}

}  // namespace

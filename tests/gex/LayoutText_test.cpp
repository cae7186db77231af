// The words a layout gives its labels go through the installed text source;
// without one they show as written.
#include "gex/LayoutText.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/LabelTTF.h"
#include "gex/EditorMgr.h"

namespace {

// Changes one known text and passes others through, as a source without an entry for a text might.
std::string shout(const std::string& text) { return text == "greeting" ? "HELLO" : text; }

TEST(LayoutText, LabelsShowWhatTheSourceMakesOfTheirText) {
  engine::AutoreleasePool pool;
  rapidjson::Document element;
  element.Parse(R"({"type": "LabelTTF", "name": "t", "text": "greeting"})");
  const struct {
    gex::LayoutTextSource source;
    const char* shown;
  } cases[] = {{nullptr, "greeting"}, {&shout, "HELLO"}};
  for (const auto& c : cases) {
    // Set before the node is read, and each case reads a new label, so neither result depends on a
    // label built under the other source.
    gex::setLayoutTextSource(c.source);
    auto* label = dynamic_cast<engine::LabelTTF*>(gex::EditorMgr::sharedEditorMgr()->readNode(element));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), c.shown);
  }
  // The source outlives this test's scope, so it is taken out again; left in place, it would
  // change the labels of tests that run later in the same process.
  gex::setLayoutTextSource(nullptr);
  EXPECT_EQ(gex::layoutText("greeting"), "greeting");
  gex::EditorMgr::purgeEditorMgr();
}

}  // namespace

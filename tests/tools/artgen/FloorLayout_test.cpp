// Sea-floor placement: nothing stands behind the player's cannon or the
// side-cannon seats, where the play screen's layout actually puts them, and
// every floor is a composition of its own with far, middle and front layers.
#include "tools/artgen/FloorLayout.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

/// "pos" of the node called `name` anywhere in a layout's element tree.
bool findPos(const rapidjson::Value& v, const std::string& name, double& x, double& y) {
  if (v.IsArray()) {
    for (const auto& e : v.GetArray())
      if (findPos(e, name, x, y)) return true;
    return false;
  }
  if (!v.IsObject()) return false;
  auto n = v.FindMember("name");
  auto p = v.FindMember("pos");
  if (n != v.MemberEnd() && n->value.IsString() && name == n->value.GetString() &&
      p != v.MemberEnd() && p->value.IsArray() && p->value.Size() == 2) {
    x = p->value[0].GetDouble();
    y = p->value[1].GetDouble();
    return true;
  }
  for (const auto& m : v.GetObject())
    if (m.value.IsArray() || m.value.IsObject())
      if (findPos(m.value, name, x, y)) return true;
  return false;
}

TEST(FloorLayout, NothingStandsBehindTheCannonsWhereThePlayScreenPutsThem) {
  std::ifstream in(std::string(GAME_SOURCE_DIR) + "/assets/gres/ui/form_main.gui");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  rapidjson::Document doc;
  doc.Parse(text.c_str());
  ASSERT_FALSE(doc.HasParseError());
  artgen::CannonSeats seats;
  double y = 0;
  ASSERT_TRUE(findPos(doc, "weapon_node", seats.cannonX, seats.footY));
  ASSERT_TRUE(findPos(doc, "fz_node0", seats.sideLeftX, y));
  ASSERT_TRUE(findPos(doc, "fz_node1", seats.sideRightX, y));
  // The generator keeps its own copy of the seats; it must match the screen.
  const artgen::CannonSeats drawn;
  EXPECT_EQ(drawn.cannonX, seats.cannonX);
  EXPECT_EQ(drawn.sideLeftX, seats.sideLeftX);
  EXPECT_EQ(drawn.sideRightX, seats.sideRightX);
  const std::vector<artgen::Box> zones = artgen::cannonClearZones(seats);
  for (int floor = 0; floor < 4; ++floor) {
    const artgen::FloorLayout f = artgen::floorLayout(floor);
    for (const auto* layer : {&f.far, &f.middle, &f.front, &f.swaying})
      for (const artgen::Prop& p : *layer)
        for (const artgen::Box& z : zones)
          EXPECT_FALSE(p.box().overlaps(z))
              << "floor " << floor << ": " << artgen::propName(p.kind) << " at x " << p.x;
  }
}

TEST(FloorLayout, EveryFloorHasDepthAndItsOwnComposition) {
  std::set<std::multiset<int>> compositions;
  for (int floor = 0; floor < 4; ++floor) {
    SCOPED_TRACE(floor);
    const artgen::FloorLayout f = artgen::floorLayout(floor);
    EXPECT_FALSE(f.far.empty());
    EXPECT_FALSE(f.middle.empty());
    EXPECT_FALSE(f.front.empty());
    std::multiset<int> kinds;
    for (const auto* layer : {&f.far, &f.middle, &f.front})
      for (const artgen::Prop& p : *layer) {
        kinds.insert(static_cast<int>(p.kind));
        EXPECT_GE(p.box().x1, 0);
        EXPECT_LE(p.box().x0, 960);
        EXPECT_LE(p.box().y1, 540);
      }
    // Foreground props keep to the lower corners.
    for (const artgen::Prop& p : f.front) EXPECT_TRUE(p.x < 270 || p.x > 690) << artgen::propName(p.kind);
    compositions.insert(kinds);
  }
  EXPECT_EQ(compositions.size(), 4u);
}

}  // namespace

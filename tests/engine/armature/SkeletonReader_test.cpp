// Reading skeleton XML: the fixture armature's bones, displays and movements,
// and documents that are broken in various ways.
#include "engine/armature/SkeletonReader.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "ArmatureTestEnv.h"

namespace engine {
namespace {

// Binary mode hands the parser the file's exact bytes. A file that cannot be opened gives an empty
// string, which reads as no armatures and so stops the callers at their size check.
std::string fixtureText(const char* name) {
  std::ifstream in(std::string(armature_test::kFixtureDir) + "/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Callers pass temporaries that die at the end of the statement, so the returned data must not
// point back into the text.
std::vector<ArmatureDataPtr> read(const std::string& text) { return readSkeleton(text.data(), text.size()); }

// The flag comes first in the file and names the arm as its parent before the arm is defined, so
// parents can be resolved only once the whole bone list is known.
TEST(SkeletonReader, FixtureBonesResolveParentsListedLater) {
  auto armatures = read(fixtureText("testarm.xml"));
  ASSERT_EQ(armatures.size(), 1u);
  const ArmatureData& a = *armatures[0];
  EXPECT_EQ(a.name, "testarm");
  EXPECT_FLOAT_EQ(a.frameRate, 20.f);

  struct Case { const char* bone; const char* parent; int z; int display; std::size_t displays; float y; };
  // The ghost lists one display yet rests at index -1, which means that nothing is shown.
  const Case cases[] = {
      {"flag", "arm", 3, 0, 2, 30.f},
      {"body", "", 1, 0, 1, 0.f},
      {"arm", "body", 2, 0, 1, 20.f},
      {"ghost", "body", 3, -1, 1, 0.f},  // z defaults to the file index
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bone);
    int i = a.boneIndex(c.bone);
    // An unknown bone gives a negative index, which the cast below would turn into a huge
    // subscript, hence an ASSERT here.
    ASSERT_GE(i, 0);
    const BoneData& b = a.bones[static_cast<std::size_t>(i)];
    // The parent is stored as an index into bones and is negative for a root. Comparing names
    // keeps the table independent of the order of the bones.
    EXPECT_EQ(b.parent < 0 ? std::string() : a.bones[static_cast<std::size_t>(b.parent)].name, c.parent);
    EXPECT_EQ(b.z, c.z);
    EXPECT_EQ(b.rest.display, c.display);
    EXPECT_EQ(b.displays.size(), c.displays);
    EXPECT_FLOAT_EQ(b.rest.y, c.y);
  }
  // Bones keep file order, so index 0 is the flag, and its second display is the one with an
  // anchor on the left edge at mid height.
  const DisplayData& flagB = a.bones[0].displays[1];
  EXPECT_EQ(flagB.frameName, "testarm_flag_b.png");
  EXPECT_FLOAT_EQ(flagB.anchorX, 0.f);
  EXPECT_FLOAT_EQ(flagB.anchorY, 0.5f);
}

TEST(SkeletonReader, FixtureMovementsKeepFileOrderAndDefaults) {
  auto armatures = read(fixtureText("testarm.xml"));
  ASSERT_EQ(armatures.size(), 1u);
  const ArmatureData& a = *armatures[0];

  struct Case { const char* name; int duration; int durationTween; int durationTo; bool loop; TweenEasing easing; };
  // The two durations differ only for "pulse", whose 8 key frames are stretched over 16 played
  // ones. "blink" has no length at all and still loops.
  const Case cases[] = {
      {"swing", 20, 20, 4, false, TweenEasing::Linear},
      {"spin", 12, 12, 0, true, TweenEasing::Linear},
      {"pulse", 8, 16, 0, false, TweenEasing::SineOut},
      {"blink", 0, 0, 0, true, TweenEasing::Linear},
  };
  // Movements are matched to the table by position, so a wrong count must stop the test before the
  // loop indexes past the end.
  ASSERT_EQ(a.movements.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const MovementData& m = a.movements[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(m.name, c.name);
    EXPECT_EQ(m.duration, c.duration);
    EXPECT_EQ(m.durationTween, c.durationTween);
    EXPECT_EQ(m.durationTo, c.durationTo);
    EXPECT_EQ(m.loop, c.loop);
    EXPECT_EQ(m.easing, c.easing);
    EXPECT_FLOAT_EQ(m.frameRate, 20.f);
    for (const MovementBoneData& t : m.tracks) {
      for (const FrameData& k : t.frames) EXPECT_EQ(k.easing, c.easing) << "keys inherit the movement's easing";
    }
  }
  // Tracks are looked up by bone index. A bone that the movement does not animate has no track and
  // gives null, as the body does below.
  const MovementBoneData* flag = a.movements[0].trackFor(a.boneIndex("flag"));
  ASSERT_NE(flag, nullptr);
  ASSERT_EQ(flag->frames.size(), 3u);
  EXPECT_EQ(flag->frames[1].pose.display, 1);
  EXPECT_FLOAT_EQ(flag->frames[1].pose.opacity, 128.f);
  EXPECT_EQ(a.movements[0].trackFor(a.boneIndex("body")), nullptr);
}

TEST(SkeletonReader, ValuesAreSortedClampedAndDefaulted) {
  // The keys come as 30, 5, 0 in a movement of 10 frames and must end up as 0, 5, 10: sorted, with
  // the last one clamped to the duration. Opacity 900 is cut to 255.
  auto armatures = read(R"(<skeleton><armature name="a">
      <bone name="b" display="1" x="nan" y="inf" opacity="900"><display frame="x"/><display frame="y"/></bone>
      <movement name="m" duration="10">
        <track bone="b"><key frame="30" x="3"/><key frame="5" x="1" tweenEasing="-1"/><key frame="0"/></track>
        <track bone="nobody"><key frame="0"/></track>
      </movement></armature></skeleton>)");
  ASSERT_EQ(armatures.size(), 1u);
  const MovementData& m = armatures[0]->movements[0];
  // The track for "nobody" is dropped because no bone has that name; the rest of the movement is
  // kept.
  ASSERT_EQ(m.tracks.size(), 1u);
  const auto& keys = m.tracks[0].frames;
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].frame, 0);
  EXPECT_EQ(keys[1].frame, 5);
  // A tweenEasing of -1 in the file reads as Hold.
  EXPECT_EQ(keys[1].easing, TweenEasing::Hold);
  EXPECT_EQ(keys[2].frame, 10) << "a key past the end sits on the last frame";
  EXPECT_FLOAT_EQ(keys[2].pose.x, 3.f);
  // No key names a display, so each takes the bone's own index, 1, rather than 0.
  for (const FrameData& k : keys) EXPECT_EQ(k.pose.display, 1);
  const BonePose& rest = armatures[0]->bones[0].rest;
  EXPECT_FLOAT_EQ(rest.x, 0.f) << "non-finite numbers read as absent";
  EXPECT_FLOAT_EQ(rest.y, 0.f);
  EXPECT_FLOAT_EQ(rest.opacity, 255.f);
}

// Malformed XML or a wrong root rejects the whole document, even if an armature was already opened
// in it. A nameless armature costs only itself, and its sibling is still returned.
TEST(SkeletonReader, BrokenDocumentsYieldOnlyWellFormedArmatures) {
  struct Case { const char* what; const char* text; std::size_t armatures; };
  const Case cases[] = {
      {"empty", "", 0},
      {"not xml", "{\"armature\": 1}", 0},
      {"unclosed", "<skeleton><armature name=\"a\">", 0},
      {"wrong root", "<armatures><armature name=\"a\"/></armatures>", 0},
      {"nameless armature skipped", "<skeleton><armature/><armature name=\"b\"/></skeleton>", 1},
      {"empty armature kept", "<skeleton><armature name=\"a\"/></skeleton>", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read(c.text).size(), c.armatures) << c.what;
  }
}

TEST(SkeletonReader, ParentLoopsAndDuplicatesAreCut) {
  // Here p and q are each other's parent, and self is its own. The second p repeats a name, which
  // leaves four bones: p, q, self and child.
  auto armatures = read(R"(<skeleton><armature name="a">
      <bone name="p" parent="q"/><bone name="q" parent="p"/><bone name="p" x="9"/>
      <bone name="self" parent="self"/><bone name="child" parent="q"/>
      <movement name="m"/><movement name="m" duration="5"/><movement/>
    </armature></skeleton>)");
  ASSERT_EQ(armatures.size(), 1u);
  const ArmatureData& a = *armatures[0];
  ASSERT_EQ(a.bones.size(), 4u);
  // The repeated p carries x="9", so a value of 0 shows that it neither replaced the first one nor
  // merged into it.
  EXPECT_FLOAT_EQ(a.bones[0].rest.x, 0.f) << "the first bone of a name wins";
  // Walking up from any bone reaches a root.
  for (const BoneData& b : a.bones) {
    int cursor = b.parent;
    std::size_t steps = 0;
    // The step limit ends the walk if a loop survived: the cursor would then still be at a bone,
    // and the check below fails instead of the test hanging. An intact chain runs out of parents
    // within the limit, since it cannot hold more links than there are bones.
    while (cursor >= 0 && steps <= a.bones.size()) {
      cursor = a.bones[static_cast<std::size_t>(cursor)].parent;
      ++steps;
    }
    EXPECT_LT(cursor, 0) << b.name;
  }
  EXPECT_EQ(a.bones[static_cast<std::size_t>(a.boneIndex("self"))].parent, -1);
  // The second "m" and the nameless movement are both dropped. Duration 0 identifies the survivor
  // as the first "m", not the one with 5 frames.
  ASSERT_EQ(a.movements.size(), 1u);
  EXPECT_EQ(a.movements[0].duration, 0);
}

}  // namespace
}  // namespace engine

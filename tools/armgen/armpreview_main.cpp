// armpreview: draws the generated armatures and interface frames through the
// engine itself, headless, into one 960 x 540 picture arranged like the play
// scene, to judge them together with the sea art.
//   armpreview OUT.png RES_DIR [MORE_RES_DIRS...] [--hud]
// With --hud the picture is a mock-up of the play scene's heads-up display,
// with --title one of the title scene.
// Cannons stand along the bottom (resting), a second row shows the middle of
// their shots with the muzzle flash, the top row the markers and the hand.
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Node.h"
#include "host/desktop/platform/DesktopPlatform.h"
#include "host/desktop/platform/HiddenGLWindow.h"
#include "host/desktop/platform/Screenshot.h"


#include <cstdio>
#include <string>
#include <vector>

namespace {

// Size of the window, the viewport, the design area and the saved picture alike, so one scene unit
// is one pixel in all positions below.
constexpr int kW = 960, kH = 540;

// Uses one name as file stem, armature name and start of its movement names: "cannon_4" loads the
// cannon_4 files from gres/armature. Returns null if the armature can't be created, so callers
// check the result before adjusting it. An empty movement leaves the armature unplayed.
engine::Armature* addArmature(engine::Node* root, const std::string& name, const std::string& movement,
                              float seconds, float x, float y, float scale = 1.f) {
  std::string base = "gres/armature/" + name;
  // Registration has to come before create, which finds the armature by name.
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(base + ".png", base + ".plist",
                                                                  base + ".xml");
  engine::Armature* a = engine::Armature::create(name);
  if (!a) {
    std::fprintf(stderr, "armpreview: no armature %s\n", name.c_str());
    return nullptr;
  }
  a->setPosition(x, y);
  a->setScale(scale);
  if (!movement.empty()) {
    a->getAnimation()->play(movement);
    // With seconds at 0 the loop below never runs, and this zero-length update is the only one
    // after play. Otherwise time advances in whole frames, rounded up: 0.06 s takes four steps of
    // 1/60 s, about 0.067 s.
    a->update(0.f);
    // Small steps so that events and key frames are passed the way a game frame would.
    for (float t = 0; t < seconds; t += 1.f / 60.f) a->update(1.f / 60.f);
  }
  // Layer 5 puts armatures above seats and backgrounds, and below the HUD buttons on layer 6.
  root->addChild(a, 5);
  return a;
}

// The frame must belong to a sheet that is already in the frame cache; an unknown name gives null
// and adds nothing. The default layer 3 keeps frames behind the armatures.
engine::Sprite* addFrame(engine::Node* root, const std::string& frame, float x, float y, int z = 3) {
  engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(frame);
  if (!s) return nullptr;
  s->setPosition(x, y);
  root->addChild(s, z);
  return s;
}


/// The play-scene heads-up display put together from the interface frames.
void buildHud(engine::Node* root) {
  // The fish sheets serve this mock-up alone; main has loaded the shared interface sheets before
  // calling here.
  auto* frames = engine::SpriteFrameCache::getInstance();
  for (const char* sheet : {"gres/fish/fish_a.plist", "gres/fish/fish_b.plist", "gres/fish/fish_c.plist"})
    frames->addSpriteFramesWithFile(sheet);
  if (engine::Sprite* bg = engine::Sprite::create("gres/map_bg_0.jpg")) {
    bg->setAnchorPoint(engine::Vec2(0, 0));
    root->addChild(bg, 0);
  }
  // Each row holds frame name, x and y; the coordinates are text so that they fit the same array,
  // and std::stof converts them below.
  const char* fish[][3] = {{"fish_3_01.png", "300", "300"}, {"fish_5_01.png", "620", "250"},
                           {"fish_14_01.png", "700", "380"}, {"fish_1_01.png", "240", "200"},
                           {"fish_2_01.png", "420", "420"}, {"fish_8_01.png", "150", "380"}};
  for (const auto& f : fish) addFrame(root, f[0], std::stof(f[1]), std::stof(f[2]), 1);
  // Same centre as fish_14 above, so the marker on layer 5 rings that fish on layer 1.
  addArmature(root, "target_2", "target_3", 0.3f, 700, 380, 1.2f);
  addFrame(root, "cannon_seat.png", 480, 30, 4);
  engine::Armature* gun = addArmature(root, "cannon_4", "cannon_4_standby", 0.3f, 480, 22);
  if (gun) gun->setRotation(-20);
  addFrame(root, "btn_minus.png", 375, 30, 6);
  addFrame(root, "btn_plus.png", 585, 30, 6);
  addFrame(root, "btn_per.png", 480, 62, 6);
  for (int i = 0; i < 2; ++i) {
    // Both seats stand 290 from the middle of the screen: 480 - 290 = 190 and 480 + 290 = 770.
    float x = i ? 770.f : 190.f;
    addFrame(root, "side_seat.png", x, 16, 4);
    addArmature(root, "side_cannon", "side_cannon_standby", 0.2f, x, 14);
  }
  addFrame(root, "bar_coin.png", 120, 28, 6);
  addFrame(root, "btn_coin_add.png", 232, 28, 7);
  addFrame(root, "bar_power_back.png", 850, 64, 6);
  if (auto* p = addFrame(root, "bar_power.png", 850, 64, 7)) p->setScaleX(0.999f);
  const char* items[] = {"pause", "fast", "aim", "fz", "vortex", "laser"};
  // The column grows upwards in steps of 56, from y = 150 for "pause" to 430 for "laser".
  for (int i = 0; i < 6; ++i) addFrame(root, std::string("icon_") + items[i] + ".png", 920, 150 + 56 * i, 6)->setScale(0.62f);
  addFrame(root, "lv_badge.png", 36, 506, 7);
  addFrame(root, "bar_exp_back.png", 180, 506, 6);
  if (auto* e = addFrame(root, "bar_exp.png", 180, 506, 7)) e->setScaleX(0.999f);
  addFrame(root, "bar_combo_back.png", 480, 440, 6);
  if (auto* c = addFrame(root, "bar_combo.png", 480, 440, 7)) c->setScaleX(0.999f);
  addFrame(root, "txt_combo.png", 480, 465, 7);
  for (int i = 0; i < 2; ++i) {
    // Centres the pair on x = 480: i = 0 gives 405, i = 1 gives 555.
    float x = 480.f + 150.f * i - 75.f;
    addFrame(root, "buff_back.png", x, 500, 6);
    addFrame(root, i ? "buff_warn.png" : "buff_ring.png", x, 500, 7);
    addFrame(root, i ? "icon1_pause.png" : "icon1_fast.png", x, 500, 8);
  }
  const char* top[] = {"btn_gift.png", "btn_shop.png", "btn_uplv.png", "btn_set.png"};
  // The buttons land at x = 700, 766, 832 and 898; the guide frame below uses the last of these to
  // surround btn_set.
  for (int i = 0; i < 4; ++i) addFrame(root, top[i], 700 + 66 * i, 500, 6)->setScale(0.82f);
  engine::Armature* hand = addArmature(root, "finger", "click", 0.0f, 900, 470);
  // Anchoring at the top-left corner makes the hand's position the place its fingertip touches.
  if (hand) hand->setAnchorPoint(engine::Vec2(0, 1));
  addFrame(root, "guide_frame.png", 898, 500, 7)->setScale(0.55f);
}

}  // namespace

int main(int argc, char** argv) {
  host::DesktopPlatform::installShared();
  if (argc < 3) {
    std::fprintf(stderr, "usage: armpreview OUT.png RES_DIR [MORE_RES_DIRS...]\n");
    return 2;
  }
  // Declared outside the inner block, so the GL context outlives the nodes, the renderer and the
  // pool created there.
  host::HiddenGLWindow window(kW, kH);
  if (!window.ok()) {
    std::fprintf(stderr, "armpreview: no GL context: %s\n", window.error());
    return 1;
  }
  engine::GLStateCache::invalidate();
  glViewport(0, 0, kW, kH);
  bool ok = false;
  {
    // Being declared first, the pool is destroyed last in this block, after the renderer and the
    // root reference.
    engine::AutoreleasePool pool;
    // Stops at the first argument that begins with '-', so directories must precede the option.
    // The paths must be in place before the sheets below are loaded.
    for (int i = 2; i < argc && argv[i][0] != '-'; ++i) engine::FileUtils::getInstance()->addSearchPath(argv[i]);
    auto* frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : {"gres/ui/ui_main.plist", "gres/ui/ui_panel.plist", "gres/ui/ui_item.plist"})
      frames->addSpriteFramesWithFile(sheet);
    engine::RefPtr<engine::Node> root = engine::Node::create();
    // Only the last argument selects the mode; anything other than the two options gives the
    // armature gallery.
    std::string mode = argv[argc - 1];
    bool hud = mode == "--hud", title = mode == "--title";
    if (hud) buildHud(root.get());
    if (title) {
      frames->addSpriteFramesWithFile("gres/ui/ui_title.plist");
      if (engine::Sprite* bg = engine::Sprite::create("gres/bg_menu.jpg")) {
        bg->setAnchorPoint(engine::Vec2(0, 0));
        root->addChild(bg, 0);
      }
      addFrame(root.get(), "title_logo.png", 480, 380, 2);
      addFrame(root.get(), "btn_start.png", 480, 130, 2);
    }
    if (!hud && !title) {
    if (engine::Sprite* bg = engine::Sprite::create("gres/map_bg_1.jpg")) {
      bg->setAnchorPoint(engine::Vec2(0, 0));
      root->addChild(bg, 0);
    }
    const std::vector<std::string> cannons = {"cannon_1", "cannon_2", "cannon_3", "cannon_4", "cannon_5",
                                              "cannon_6", "cannon_7", "cannon_laser", "cannon_vortex"};
    for (size_t i = 0; i < cannons.size(); ++i) {
      // Nine columns run from x = 60 to 900, which fits the width of 960.
      float x = 60.f + 105.f * i;
      addFrame(root.get(), "side_seat.png", x, 14);
      addArmature(root.get(), cannons[i], cannons[i] + "_standby", 0.5f, x, 24, 0.8f);
      // Mid-shot: recoil with the flash on the barrel and the muzzle armature on the tip.
      engine::Armature* a = addArmature(root.get(), cannons[i], cannons[i] + "_fire", 0.05f, x, 180, 0.8f);
      if (a) {
        // The first 0.8 is the muzzle rule's share of the content height, the second the scale the
        // cannon is drawn at. A content height of 100 gives h = 64, so the flash sits at y = 244.
        // Change the second factor together with the scale passed above.
        float h = a->getContentSize().height * 0.8f * 0.8f;
        addArmature(root.get(), "muzzle", "muzzle_fire", 0.06f, x, 180 + h, 0.6f);
      }
    }
    addArmature(root.get(), "target_2", "target_3", 0.4f, 110, 430);
    addArmature(root.get(), "side_cannon", "side_cannon_standby", 0.2f, 240, 380);
    addArmature(root.get(), "side_cannon", "side_cannon_fire", 0.05f, 300, 380);
    engine::Armature* finger = addArmature(root.get(), "finger", "click", 0.0f, 380, 470);
    if (finger) finger->setAnchorPoint(engine::Vec2(0, 1));
    // A second hand 0.3 s into the same movement, beside the one at its start, to compare the two
    // poses.
    engine::Armature* tap = addArmature(root.get(), "finger", "click", 0.3f, 470, 470);
    if (tap) tap->setAnchorPoint(engine::Vec2(0, 1));
    addFrame(root.get(), "btn_set.png", 380, 470, 2);
    // A small dialog to see the nine-slice panel with its parts.
    if (auto* panel = engine::Scale9Sprite::createWithSpriteFrameName(
            "panel_dialog.png", engine::Rect(60, 60, 60, 60))) {
      // Resizing stretches the middle of the nine-slice and keeps its corners. Around the centre
      // (760, 400) the panel spans x 590 to 930 and y 295 to 505, which is why the title sits at y
      // = 505 and the close button near the top right corner.
      panel->setContentSize(engine::Size(340, 210));
      panel->setPosition(760, 400);
      root->addChild(panel, 6);
      addFrame(root.get(), "title_shop.png", 760, 505, 7);
      addFrame(root.get(), "btn_close.png", 915, 490, 7);
      if (auto* row = engine::Scale9Sprite::createWithSpriteFrameName("panel_row.png",
                                                                       engine::Rect(30, 30, 36, 36))) {
        // Centred at (690, 385), the row covers x 625 to 755 and y 310 to 460, enough to hold the
        // goods picture and the buy button placed on layer 8.
        row->setContentSize(engine::Size(130, 150));
        row->setPosition(690, 385);
        root->addChild(row, 7);
      }
      addFrame(root.get(), "goods_coin_3.png", 690, 410, 8);
      addFrame(root.get(), "btn_buy.png", 690, 335, 8);
      addFrame(root.get(), "icon_laser.png", 830, 415, 8);
      addFrame(root.get(), "name_laser.png", 830, 355, 8);
    }
    addFrame(root.get(), "bar_coin.png", 120, 520, 8);
    addFrame(root.get(), "bar_exp_back.png", 560, 300, 8);
    if (auto* fill = addFrame(root.get(), "bar_exp.png", 560, 300, 9)) fill->setScaleX(0.999f);
    }

    engine::Renderer renderer;
    // Matches the viewport set earlier, so nothing is scaled on its way to the picture.
    renderer.setDesignSize(engine::Size(kW, kH));
    renderer.beginFrame(engine::Color4F(0.05f, 0.35f, 0.65f, 1.f));
    // The tree must be visited between beginFrame and endFrame; identity means the root has no
    // parent transform.
    root->visit(renderer, engine::AffineTransform::identity());
    renderer.endFrame();
    // Reads the picture only after endFrame, once the whole frame is drawn, and while the context
    // still exists. The result decides the exit code.
    ok = host::saveScreenshot(argv[1], kW, kH);
    root->removeAllChildren();
  }
  // Waits until the block has released the scene and its pool, so the armature data goes after the
  // armatures built from it.
  engine::ArmatureDataManager::destroyInstance();
  // A failed save exits with 1, like a missing GL context; 2 is kept for wrong usage.
  return ok ? 0 : 1;
}

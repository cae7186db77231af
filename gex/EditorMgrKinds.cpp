// The node kinds of layout elements: one builder per "type", each reading
// its own keys. A builder returns nullptr when its required input is missing;
// a missing picture becomes the "error.png" placeholder instead.
#include <string>
#include <vector>

#include "engine/actions/ActionRepeat.h"
#include "engine/actions/Animate.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scheduler/Scheduler.h"
#include "gex/EditorMgr.h"
#include "gex/LayoutText.h"
#include "gex/ExNode.h"
#include "gex/Helpers.h"
#include "gex/JsonRead.h"
#include "gex/LayoutText.h"
#include "gex/PageView.h"
#include "gex/ProgressBar.h"
#include "gex/ScrollView.h"
#include "gex/SortNode.h"

namespace gex {

namespace {

// Divisor for keys that store fractions as whole numbers: an Armature "speed" of 15000 becomes a
// speed scale of 1.5. The "midPoint" and "barRate" pairs of a ProgressBar are read with the same
// factor.
constexpr float kFraction = 10000.f;
/// Capacity a batch node starts with.
constexpr unsigned kBatchCapacity = 29;

/// A sprite of an image file; the placeholder frame when the file cannot be loaded.
engine::Sprite* spriteFromFile(const std::string& path) {
  // A sprite that loads returns at once, so safeSpriteFrame is only asked when the file gave
  // nothing.
  if (engine::Sprite* sprite = engine::Sprite::create(path)) return sprite;
  return engine::Sprite::createWithSpriteFrame(safeSpriteFrame(path));
}

// Flip codes: 1 mirrors horizontally, 2 vertically, 3 both. Any other value changes nothing, and
// an existing flip is never undone. The cast lets callers pass a null node or one that is not a
// sprite, such as an ExNode back read from a layout element; both are ignored.
void applyFlip(engine::Node* node, int flip) {
  auto* sprite = dynamic_cast<engine::Sprite*>(node);
  if (!sprite) return;
  if (flip == 1 || flip == 3) sprite->setFlippedX(true);
  if (flip == 2 || flip == 3) sprite->setFlippedY(true);
}

// Clamps before the cast, because a negative int would wrap to a huge unsigned: -1 becomes 0 here
// instead of 4294967295.
unsigned toCount(int v) { return v > 0 ? static_cast<unsigned>(v) : 0u; }

}  // namespace

// Looks the type up in a table of member function pointers and runs the match on this manager. To
// add a kind, declare its builder in the class and add a row here.
engine::Node* EditorMgr::buildNode(const std::string& type, const rapidjson::Value& element) {
  using Builder = engine::Node* (EditorMgr::*)(const rapidjson::Value&);
  struct Kind {
    const char* type;
    Builder build;
  };
  // Built once, on the first call. Names are unique, so the row order affects only how soon the
  // linear search ends.
  static const Kind kKinds[] = {
      {"EditorNode", &EditorMgr::buildEditorNode},
      {"ExNode", &EditorMgr::buildExNode},
      {"ProgressBar", &EditorMgr::buildProgressBar},
      {"Scale9Sprite", &EditorMgr::buildScale9Sprite},
      {"Node", &EditorMgr::buildPlainNode},
      {"LayerColor", &EditorMgr::buildLayerColor},
      {"Sprite", &EditorMgr::buildSprite},
      {"SpriteBatchNode", &EditorMgr::buildSpriteBatchNode},
      {"ParticleSystemQuad", &EditorMgr::buildParticleSystem},
      {"LabelBMFont", &EditorMgr::buildLabelBMFont},
      {"LabelTTF", &EditorMgr::buildLabelTTF},
      {"LabelAtlas", &EditorMgr::buildLabelAtlas},
      {"Armature", &EditorMgr::buildArmature},
      {"ScrollView", &EditorMgr::buildScrollView},
      {"PageView", &EditorMgr::buildPageView},
      {"SortNode", &EditorMgr::buildSortNode},
  };
  for (const Kind& kind : kKinds) {
    // The comparison is exact and case-sensitive. A builder's nullptr is passed on as it is, so
    // the caller cannot tell a failed build from an unknown type.
    if (type == kind.type) return (this->*kind.build)(element);
  }
  return nullptr;
}

// The root element of another layout stands for this element.
engine::Node* EditorMgr::buildEditorNode(const rapidjson::Value& element) {
  std::string path;
  if (!json::readString(element, "path", path)) return nullptr;
  // enterEmbed marks the path as being read, which is how a layout that embeds itself is stopped.
  // When it returns nullptr there is nothing to leave, so the early return skips leaveEmbed.
  const rapidjson::Value* root = enterEmbed(path);
  if (!root) return nullptr;
  // A root that is an array of elements gives no node, since one node has to stand for this
  // element. The empty prefix means names inside the embedded file are registered as written; if a
  // name is already taken, the earlier registration stays.
  engine::Node* node = root->IsObject() ? readUI(*root, "") : nullptr;
  // Must run for every successful enterEmbed, including when the root was no object, or the path
  // would still count as open and later embeds of it would be refused.
  leaveEmbed();
  return node;
}

// The background comes from "path", else "image", else a nested "back" element, and the first key
// found decides. "size" and "back" are read only in the last case, so they have no effect beside a
// picture key.
engine::Node* EditorMgr::buildExNode(const rapidjson::Value& element) {
  std::string path;
  std::string image;
  ExNode* node = nullptr;
  if (json::readString(element, "path", path)) {
    node = ExNode::createInst();
    adopt(node);
    if (node) {
      engine::Sprite* back = spriteFromFile(path);
      adopt(back);
      if (back) node->addBack(back);
    }
  } else if (json::readString(element, "image", image)) {
    node = ExNode::createInst(safeSpriteFrame(image));
    adopt(node);
  } else {
    node = ExNode::createInst();
    adopt(node);
    engine::Size size;
    if (node && json::readSize(element, "size", size)) node->setContentSize(size);
    if (const rapidjson::Value* backElement = json::getObject(element, "back")) {
      // Read with readUI rather than readNode, so the back's own children are built and their
      // names registered. It is skipped without a node, which keeps the map free of names whose
      // nodes would have no parent.
      engine::Node* back = node ? readUI(*backElement, "") : nullptr;
      if (back) node->addBack(back);
    }
  }
  if (!node) return nullptr;
  bool gray = false;
  if (json::readBool(element, "isGray", gray)) node->setIsGray(gray);
  int flip = 0;
  // Has to follow the branches above, because it acts on the back that they put in place.
  if (json::readInt(element, "flip", flip)) applyFlip(node->getBack(), flip);
  return node;
}

// With "path" the bar is first created on the placeholder frame and its fill is then swapped for
// the file's picture. If the picture does not load, the bar stays usable with the placeholder.
// With "image" the frame is used directly, and with neither key there is no bar.
engine::Node* EditorMgr::buildProgressBar(const rapidjson::Value& element) {
  std::string path;
  std::string image;
  ProgressBar* bar = nullptr;
  if (json::readString(element, "path", path)) {
    bar = ProgressBar::createInst(safeSpriteFrame("error.png"));
    engine::Sprite* picture = engine::Sprite::create(path);
    if (bar && picture && bar->getProgress()) {
      // The fill shows the file's picture; the bar takes its size and keeps it centred.
      engine::ProgressTimer* progress = bar->getProgress();
      progress->setSprite(picture);
      const engine::Size size = progress->getBoundingBox().size;
      bar->setContentSize(size);
      progress->setPosition(size.width * 0.5f, size.height * 0.5f);
    }
  } else if (json::readString(element, "image", image)) {
    bar = ProgressBar::createInst(safeSpriteFrame(image));
  }
  if (!bar) return nullptr;
  // The fill is a node of its own inside the bar, so both are given the manager's clocks, and
  // before any value is set.
  adopt(bar->getProgress());
  adopt(bar);

  bool radial = false;
  int state = 0;
  // "isRadial" wins over "state", which is read only when the former is absent. State 0 means
  // radial and any other number means not radial; without both keys the bar keeps its own default.
  if (json::readBool(element, "isRadial", radial)) {
    bar->setIsRadial(radial);
  } else if (json::readInt(element, "state", state)) {
    bar->setIsRadial(state == 0);
  }
  engine::Vec2 pair;
  if (bar->getProgress()) {
    if (json::readScaledPair(element, "midPoint", kFraction, pair)) bar->getProgress()->setMidpoint(pair);
    if (json::readScaledPair(element, "barRate", kFraction, pair)) bar->getProgress()->setBarChangeRate(pair);
  }
  int value = 0;
  // The maximum is set before the value, so that setValue works on a bar that already has the
  // layout's range.
  if (json::readInt(element, "maxValue", value)) bar->setMaximumValue(static_cast<float>(value));
  if (json::readInt(element, "value", value)) bar->setValue(static_cast<float>(value), true);
  return bar;
}

engine::Node* EditorMgr::buildScale9Sprite(const rapidjson::Value& element) {
  engine::Rect insets;
  // Insets are taken whole or not at all: with fewer than four entries, or one that toInt rejects,
  // the default Rect is used. Entries after the fourth are ignored.
  if (const rapidjson::Value* rect = json::getArray(element, "rect")) {
    int v[4] = {0, 0, 0, 0};
    if (rect->Size() >= 4 && json::toInt((*rect)[0], v[0]) && json::toInt((*rect)[1], v[1]) &&
        json::toInt((*rect)[2], v[2]) && json::toInt((*rect)[3], v[3])) {
      insets = engine::Rect(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                            static_cast<float>(v[3]));
    }
  }
  engine::Scale9Sprite* panel =
      engine::Scale9Sprite::createWithSpriteFrame(safeSpriteFrame(json::getString(element, "image")), insets);
  adopt(panel);
  if (!panel) return nullptr;
  engine::Size size;
  if (json::readSize(element, "size", size)) panel->setContentSize(size);
  return panel;
}

engine::Node* EditorMgr::buildPlainNode(const rapidjson::Value& element) {
  engine::Node* node = engine::Node::create();
  adopt(node);
  engine::Size size;
  if (node && json::readSize(element, "size", size)) node->setContentSize(size);
  return node;
}

engine::Node* EditorMgr::buildLayerColor(const rapidjson::Value& element) {
  engine::LayerColor* layer = engine::LayerColor::create();
  adopt(layer);
  if (!layer) return nullptr;
  // Placed by its anchor like every other element, not by its lower-left corner.
  layer->ignoreAnchorPointForPosition(false);
  engine::Size size;
  json::readSize(element, "size", size);
  // Runs even without a "size" key, so the layer gets the default Size then instead of keeping
  // whatever create() gave it.
  layer->setContentSize(size);
  return layer;
}

// Picture priority is "path", then "image", then an empty sprite, which suits an element that only
// plays "frames".
engine::Node* EditorMgr::buildSprite(const rapidjson::Value& element) {
  std::string path;
  std::string image;
  engine::Sprite* sprite = nullptr;
  if (json::readString(element, "path", path)) {
    sprite = spriteFromFile(path);
  } else if (json::readString(element, "image", image)) {
    sprite = engine::Sprite::createWithSpriteFrame(safeSpriteFrame(image));
  } else {
    sprite = engine::Sprite::create();
  }
  // Comes before runAction below, so the frame animation starts on the manager's action manager
  // when one is set.
  adopt(sprite);
  if (!sprite) return nullptr;
  bool gray = false;
  if (json::readBool(element, "isGray", gray)) setSpriteIsGray(sprite, gray);

  const rapidjson::Value* names = json::getArray(element, "frames");
  int delay = 0;
  // Both "frames" and "framesDelay" are needed; with only one of them the sprite stays still.
  if (names && json::readInt(element, "framesDelay", delay)) {
    std::vector<engine::SpriteFrame*> frames;
    for (const rapidjson::Value& name : names->GetArray()) {
      // Entries that are not strings are dropped, which shortens the animation instead of leaving
      // a gap in it.
      if (name.IsString()) frames.push_back(safeSpriteFrame(std::string(name.GetString(), name.GetStringLength())));
    }
    // The delay is divided by 1000, so a "framesDelay" of 150 is passed on as 0.15.
    engine::Animate* animate =
        engine::Animate::create(engine::Animation::create(frames, static_cast<float>(delay) / 1000.f));
    // "framesLoop" is a number used as a flag: nonzero repeats forever, while 0 or a missing key
    // plays the frames once.
    if (animate && json::getInt(element, "framesLoop", 0) != 0) {
      sprite->runAction(engine::RepeatForever::create(animate));
    } else {
      sprite->runAction(animate);
    }
  }
  return sprite;
}

engine::Node* EditorMgr::buildSpriteBatchNode(const rapidjson::Value& element) {
  std::string image;
  if (!json::readString(element, "image", image)) return nullptr;
  // The image goes straight to create() and not through safeSpriteFrame, so this kind has no
  // placeholder and a failed create gives no node.
  engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(image, kBatchCapacity);
  adopt(batch);
  if (!batch) return nullptr;
  engine::Size size;
  if (json::readSize(element, "size", size)) batch->setContentSize(size);
  return batch;
}

engine::Node* EditorMgr::buildParticleSystem(const rapidjson::Value& element) {
  std::string path;
  if (!json::readString(element, "path", path)) return nullptr;
  engine::ParticleSystemQuad* particles = engine::ParticleSystemQuad::create(path);
  adopt(particles);
  if (!particles) return nullptr;
  // Values 0 to 2 are cast directly to the engine's enum, so its numbering is part of the layout
  // format. The range check keeps other numbers, such as -1 or 3, out of the cast and turns them
  // into RELATIVE.
  const int posType = json::getInt(element, "posType", 1);
  particles->setPositionType(posType >= 0 && posType <= 2 ? static_cast<engine::ParticlePositionType>(posType)
                                                          : engine::ParticlePositionType::RELATIVE);
  // On the manager's clock the emitter steps with that clock (after the frame's actions).
  if (_scheduler) particles->scheduleUpdateWithPriority(1);
  return particles;
}

engine::Node* EditorMgr::buildLabelBMFont(const rapidjson::Value& element) {
  engine::LabelBMFont* label =
      engine::LabelBMFont::create(layoutText(json::getString(element, "text")), json::getString(element, "font"));
  adopt(label);
  if (!label) return nullptr;
  label->setLineBreakWithoutSpace(true);
  int width = 0;
  // The width is set only when "areaW" is present; otherwise the label keeps the width it was
  // created with.
  if (json::readInt(element, "areaW", width)) label->setWidth(static_cast<float>(width));
  return label;
}

engine::Node* EditorMgr::buildLabelTTF(const rapidjson::Value& element) {
  engine::Size area;
  json::readSize(element, "area", area);
  engine::LabelTTF* label = engine::LabelTTF::create(
      layoutText(json::getString(element, "text")), json::getString(element, "font"),
      static_cast<float>(json::getInt(element, "fontsize", 24)), area, engine::TextHAlignment::LEFT);
  adopt(label);
  return label;
}

engine::Node* EditorMgr::buildLabelAtlas(const rapidjson::Value& element) {
  // Unlike the other two label kinds, the text is passed on unchanged, without layoutText.
  engine::LabelAtlas* label = engine::LabelAtlas::create(
      json::getString(element, "text"), json::getString(element, "font"), json::getInt(element, "itemW", 24),
      json::getInt(element, "itemH", 24), json::getInt(element, "startChar", 48));
  adopt(label);
  return label;
}

engine::Node* EditorMgr::buildArmature(const rapidjson::Value& element) {
  std::string keyPre;
  // The armature files are registered before the armature is created, because create() looks "key"
  // up in that data. A "keyPre" of "boss" loads boss.png, boss.plist and boss.xml. An element with
  // "keyPre" but no "key" still loads them, yet builds no node.
  if (json::readString(element, "keyPre", keyPre)) {
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(keyPre + ".png", keyPre + ".plist",
                                                                    keyPre + ".xml");
  }
  std::string key;
  if (!json::readString(element, "key", key)) return nullptr;
  engine::Armature* armature = engine::Armature::create(key);
  adopt(armature);
  if (!armature) return nullptr;
  const int loop = json::getInt(element, "loop", -1);
  engine::ArmatureAnimation* animation = armature->getAnimation();
  std::string movement;
  // A single movement in "index" wins over the list in "names"; with neither, no movement is
  // started here.
  if (json::readString(element, "index", movement)) {
    animation->play(movement, -1, -1, loop, static_cast<int>(engine::TweenEasing::Linear));
  } else if (const rapidjson::Value* names = json::getArray(element, "names")) {
    std::vector<std::string> movements;
    for (const rapidjson::Value& name : names->GetArray()) {
      if (name.IsString()) movements.emplace_back(name.GetString(), name.GetStringLength());
    }
    // play() above gets "loop" as the number it is, but this call takes a bool: only 1 loops, so
    // the default -1 plays the list without looping. An empty list starts nothing.
    if (!movements.empty()) animation->playWithNames(movements, -1, loop == 1);
  }
  int speed = 0;
  if (json::readInt(element, "speed", speed)) animation->setSpeedScale(static_cast<float>(speed) / kFraction);
  return armature;
}

// The grid is created first because the view needs it as its content. If the grid fails there is
// no view, and each of the two is adopted separately.
engine::Node* EditorMgr::buildScrollView(const rapidjson::Value& element) {
  engine::Size size;
  json::readSize(element, "size", size);
  SortNode* grid = SortNode::createInst();
  adopt(grid);
  ScrollView* view = grid ? ScrollView::create(size, grid) : nullptr;
  adopt(view);
  if (!view) return nullptr;
  int direction = 0;
  if (json::readInt(element, "scroll", direction)) view->setDirection(direction);
  return view;
}

engine::Node* EditorMgr::buildPageView(const rapidjson::Value& element) {
  engine::Size size;
  json::readSize(element, "size", size);
  PageView* view = PageView::create(size);
  if (!view) return nullptr;
  // The page view makes its own container, so it can be adopted only after the view exists, unlike
  // the grid of a ScrollView.
  adopt(view->getContainer());
  adopt(view);
  int direction = 0;
  if (json::readInt(element, "scroll", direction)) view->setDirection(direction);
  return view;
}

engine::Node* EditorMgr::buildSortNode(const rapidjson::Value& element) {
  SortNode* grid = SortNode::createInst();
  adopt(grid);
  if (!grid) return nullptr;
  int v = 0;
  if (json::readInt(element, "sort", v)) grid->setSortDirection(v);
  // Margins and intervals are written straight into the grid's fields, while direction, column and
  // row go through setters.
  json::readInt(element, "left", grid->_left);
  json::readInt(element, "top", grid->_top);
  json::readInt(element, "hInterval", grid->_hInterval);
  json::readInt(element, "vInterval", grid->_vInterval);
  // A negative count reaches the grid as 0, just as an explicit 0 does.
  if (json::readInt(element, "column", v)) grid->setColumnCount(toCount(v));
  if (json::readInt(element, "row", v)) grid->setRowCount(toCount(v));
  return grid;
}

}  // namespace gex

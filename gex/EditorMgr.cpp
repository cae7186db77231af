// The layout loader: reading files and elements, name registration, the
// per-element keys and embedded layouts. The node kinds are built in
// EditorMgrKinds.cpp, actions in EditorMgrActions.cpp.
//
// Index: [SECTION] Manager, [SECTION] Files, [SECTION] Elements,
//        [SECTION] Element keys
#include "gex/EditorMgr.h"

#include <algorithm>
#include <cstring>

#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Node.h"
#include "engine/scheduler/Scheduler.h"
#include "gex/ConfigMgr.h"
#include "gex/JsonRead.h"
#include "gex/ScrollView.h"
#include "gex/SortNode.h"
#include "gex/TextFit.h"

namespace gex {

namespace {

EditorMgr* s_sharedEditorMgr = nullptr;

/// Fractions in layout files are written times this.
constexpr float kFraction = 10000.f;

// Clamps before the cast, which alone would wrap: 300 becomes 255 here instead of 44, and -5
// becomes 0.
uint8_t toByte(int v) { return static_cast<uint8_t>(std::min(255, std::max(0, v))); }

/// Kinds without colour and opacity of their own: containers and emitters.
bool hasColour(engine::Node* node) {
  return !dynamic_cast<engine::SpriteBatchNode*>(node) &&
         !dynamic_cast<engine::ParticleSystemQuad*>(node) && !dynamic_cast<ScrollView*>(node) &&
         !dynamic_cast<SortNode*>(node);
}

bool isLabel(engine::Node* node) {
  return dynamic_cast<engine::LabelAtlas*>(node) || dynamic_cast<engine::LabelBMFont*>(node) ||
         dynamic_cast<engine::LabelTTF*>(node);
}

}  // namespace

// [SECTION] Manager

EditorMgr* EditorMgr::sharedEditorMgr() {
  if (!s_sharedEditorMgr) s_sharedEditorMgr = new EditorMgr();
  return s_sharedEditorMgr;
}

void EditorMgr::purgeEditorMgr() {
  // Actions still holding the manager for their call-backs keep it alive;
  // the cached originals would keep it for ever.
  if (s_sharedEditorMgr) {
    s_sharedEditorMgr->_actionCache.clear();
    // Gives back the one reference that `new` created in sharedEditorMgr. The object goes away
    // when the last other holder releases it too.
    s_sharedEditorMgr->release();
  }
  s_sharedEditorMgr = nullptr;
}

EditorMgr::~EditorMgr() = default;

void EditorMgr::setScheduler(engine::Scheduler* scheduler) { _scheduler = scheduler; }

void EditorMgr::setActionManager(engine::ActionManager* manager) { _actionManager = manager; }

void EditorMgr::adopt(engine::Node* node) const {
  if (!node) return;
  if (_scheduler) node->setScheduler(_scheduler);
  if (_actionManager) node->setActionManager(_actionManager);
}

void EditorMgr::registerName(const std::string& name, engine::Node* node) {
  _widgets.try_emplace(name, node);  // keeps an existing entry (and builds nothing then)
  // The node carries its element name, so a scripted player finds a button
  // by the name the layout gives it.
  if (node && node->getName().empty()) node->setName(name);
}

EditorWidget EditorMgr::getWidget(const std::string& name) const {
  auto it = _widgets.find(name);
  return it == _widgets.end() ? EditorWidget() : it->second;
}

// [SECTION] Files

const rapidjson::Value* EditorMgr::enterEmbed(const std::string& path) {
  // With eight paths open, a ninth is refused. The search below stops loops sooner: if a.gui
  // embeds b.gui and that embeds a.gui, the second a.gui gets nullptr. Paths are compared as exact
  // text, so a loop through another spelling of the same path runs until the depth limit.
  if (static_cast<int>(_embedPaths.size()) >= kMaxEmbedDepth) return nullptr;
  if (std::find(_embedPaths.begin(), _embedPaths.end(), path) != _embedPaths.end()) return nullptr;
  _embedPaths.push_back(path);
  // Reached after both refusals, so a non-null result needs exactly one leaveEmbed and nullptr
  // needs none. A missing file still returns a non-null pointer, to a null JSON value, and must be
  // left as well.
  ++_cachedReads;
  return &ConfigMgr::sharedConfigMgr()->open(path);
}

void EditorMgr::leaveEmbed() {
  if (_embedPaths.empty()) return;
  _embedPaths.pop_back();
  --_cachedReads;
}

void EditorMgr::readRootInto(const rapidjson::Value& root, const std::string& prefix,
                             engine::Node* parent) {
  auto addOne = [&](const rapidjson::Value& element) {
    engine::Node* node = readUI(element, prefix);
    // The z-order and tag set by the element's keys are passed on so that attaching keeps them.
    if (node) parent->addChild(node, node->getLocalZOrder(), node->getTag());
  };
  if (root.IsArray()) {
    for (const rapidjson::Value& element : root.GetArray()) addOne(element);
  } else if (root.IsObject()) {
    addOne(root);
  }
}

WidgetMap& EditorMgr::loadUI(engine::Node* parent, const std::string& path) {
  // The map is shared and is cleared even when `parent` is null, so a reference from an earlier
  // loadUI then shows the new contents. Embedded layouts go through readRootInto instead and add
  // to the same map.
  _widgets.clear();
  if (!parent) return _widgets;
  if (const rapidjson::Value* root = enterEmbed(path)) {
    readRootInto(*root, "", parent);
    leaveEmbed();
  }
  return _widgets;
}

engine::Node* EditorMgr::readUIFormFile(const std::string& path) {
  const rapidjson::Value* root = enterEmbed(path);
  if (!root) return nullptr;
  // A root that is an array gives nullptr here, whereas loadUI accepts one. leaveEmbed runs in
  // either case.
  engine::Node* node = root->IsObject() ? readUI(*root, "") : nullptr;
  leaveEmbed();
  return node;
}

engine::Node* EditorMgr::readNodeFormFile(const std::string& path) {
  const rapidjson::Value* root = enterEmbed(path);
  if (!root) return nullptr;
  // The element itself is not registered, but a "gui" key on it still attaches the embedded
  // elements and registers their names, since readNode applies the keys.
  engine::Node* node = root->IsObject() ? readNode(*root) : nullptr;
  leaveEmbed();
  return node;
}

// This frees the parsed document, so no value or reference taken from it may be used afterwards.
bool EditorMgr::purgeUI(const std::string& path) { return ConfigMgr::sharedConfigMgr()->purge(path); }

// [SECTION] Elements

engine::Node* EditorMgr::readUI(const rapidjson::Value& element, const std::string& prefix) {
  // An element must say what it is and what it is called; anything else is skipped whole.
  std::string name;
  if (!element.IsObject() || !json::has(element, "type") || !json::readString(element, "name", name)) {
    return nullptr;
  }
  // The depth is a member and runs on through embedded layouts. If an element at level 60 embeds a
  // file nested five levels deep, that file's levels become 61 to 65 and the fifth is skipped.
  if (_elementDepth >= kMaxElementDepth) return nullptr;
  // No return may come between here and the decrement below, or the lost level would count against
  // later reads.
  ++_elementDepth;

  if (const rapidjson::Value* plists = json::getArray(element, "plists")) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const rapidjson::Value& entry : plists->GetArray()) {
      if (!entry.IsString()) continue;
      const std::string plist(entry.GetString(), entry.GetStringLength());
      // Done before readNode so that the frames are in the cache when this element and its
      // children are built.
      if (files->isFileExist(plist)) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
    }
  }

  engine::Node* node = readNode(element);
  // Children of an element that built nothing have nowhere to go and are skipped.
  const rapidjson::Value* children = node ? json::getArray(element, "children") : nullptr;
  if (children) {
    for (const rapidjson::Value& childElement : children->GetArray()) {
      // readNode has already applied the "gui" key, so the embedded layout's nodes are attached
      // and registered ahead of these children.
      engine::Node* child = readUI(childElement, prefix);
      if (child) node->addChild(child, child->getLocalZOrder(), child->getTag());
    }
  }
  // Runs after the children, so a child with its parent's full name keeps the entry. A null node
  // takes an entry too, and a later element of that name does not replace it.
  registerName(prefix + name, node);
  --_elementDepth;
  return node;
}

engine::Node* EditorMgr::readNode(const rapidjson::Value& element) {
  std::string type;
  if (!json::readString(element, "type", type)) return nullptr;
  engine::Node* node = buildNode(type, element);
  if (!node) return nullptr;
  applyElementKeys(node, element);
  return node;
}

// [SECTION] Element keys

namespace {

/// The per-element keys, each a bit of the set an element carries: most
/// elements carry a few of them, so one pass over the element's members
/// tells which lookups can be skipped (a net is built from its layout on
/// every hit).
enum ElementKey : uint32_t {
  kPos, kColorLink, kOpacityLink, kColor, kOpacity, kFlip, kAnchor, kZorder, kVisible, kRotate, kRotation,
  kScaleX, kScaleY, kScale, kFitW, kTag, kGui, kSpawnActions, kSequenceActions, kSpawnPath, kSequencePath,
  kActionPath, kAction, kKeyCount
};
constexpr const char* kElementKeyNames[kKeyCount] = {
    "pos",    "colorLink", "opacityLink", "color",        "opacity",         "flip",      "anchor",
    "zorder", "visible",   "rotate",      "rotation",     "scaleX",          "scaleY",    "scale",
    "fitW",   "tag",       "gui",         "spawnActions", "sequenceActions", "spawnPath", "sequencePath",
    "actionPath", "action"};

uint32_t elementKeys(const rapidjson::Value& element) {
  uint32_t keys = 0;
  if (!element.IsObject()) return keys;
  for (const auto& m : element.GetObject()) {
    if (!m.name.IsString()) continue;
    const char* name = m.name.GetString();
    const rapidjson::SizeType length = m.name.GetStringLength();
    for (uint32_t k = 0; k < kKeyCount; ++k) {
      // The first letter rules out almost every key before any comparison.
      if (kElementKeyNames[k][0] != name[0]) continue;
      if (std::strlen(kElementKeyNames[k]) == length && std::memcmp(kElementKeyNames[k], name, length) == 0)
        keys |= 1u << k;
    }
  }
  return keys;
}

}  // namespace

// The keys every element may carry, applied in this order.
void EditorMgr::applyElementKeys(engine::Node* node, const rapidjson::Value& element) {
  const uint32_t keys = elementKeys(element);
  auto carries = [keys](ElementKey k) { return (keys & (1u << k)) != 0; };
  engine::Vec2 position;
  if (carries(kPos)) json::readPair(element, "pos", position);
  node->setPosition(position);

  // Few elements carry a colour key, so the node's kind is looked at only then.
  const bool colourKeys = carries(kColorLink) || carries(kOpacityLink) || carries(kColor) || carries(kOpacity);
  if (colourKeys && hasColour(node)) {
    bool link = false;
    if (json::readBool(element, "colorLink", link)) node->setCascadeColorEnabled(link);
    if (json::readBool(element, "opacityLink", link)) node->setCascadeOpacityEnabled(link);
    if (const rapidjson::Value* color = json::getArray(element, "color")) {
      int rgb[3] = {0, 0, 0};
      if (color->Size() >= 3 && json::toInt((*color)[0], rgb[0]) && json::toInt((*color)[1], rgb[1]) &&
          json::toInt((*color)[2], rgb[2])) {
        node->setColor(engine::Color3B(toByte(rgb[0]), toByte(rgb[1]), toByte(rgb[2])));
      }
    }
    int opacity = 0;
    if (json::readInt(element, "opacity", opacity)) node->setOpacity(toByte(opacity));
  }

  int flip = 0;
  if (carries(kFlip) && json::readInt(element, "flip", flip)) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
      if (flip == 1 || flip == 3) sprite->setFlippedX(true);
      if (flip == 2 || flip == 3) sprite->setFlippedY(true);
    }
  }

  engine::Vec2 anchor;
  if (carries(kAnchor) && json::readScaledPair(element, "anchor", kFraction, anchor)) node->setAnchorPoint(anchor);

  node->setLocalZOrder(carries(kZorder) ? json::getInt(element, "zorder", 0) : 0);

  if (const rapidjson::Value* visible = carries(kVisible) ? json::member(element, "visible") : nullptr) {
    int flag = 1;
    if (visible->IsBool()) {
      node->setVisible(visible->GetBool());
    } else if (json::toInt(*visible, flag)) {
      node->setVisible(flag != 0);
    }
  }

  int angle = 0;
  if (carries(kRotate)) {
    if (json::readInt(element, "rotate", angle)) node->setRotation(static_cast<float>(angle) / kFraction);
  } else if (carries(kRotation) && json::readInt(element, "rotation", angle)) {
    node->setRotation(static_cast<float>(angle));
  }

  int scale = 0;
  if (carries(kScaleX) && json::readInt(element, "scaleX", scale)) node->setScaleX(static_cast<float>(scale) / kFraction);
  if (carries(kScaleY) && json::readInt(element, "scaleY", scale)) node->setScaleY(static_cast<float>(scale) / kFraction);
  if (carries(kScale) && json::readInt(element, "scale", scale)) node->setScale(static_cast<float>(scale) / kFraction);
  // A label may state its widest drawn width; longer texts are drawn smaller.
  int fitWidth = 0;
  if (carries(kFitW) && json::readInt(element, "fitW", fitWidth) && isLabel(node)) TextFit::attach(node, static_cast<float>(fitWidth));

  int tag = 0;
  if (carries(kTag) && json::readInt(element, "tag", tag)) node->setTag(tag);

  std::string gui;
  if (carries(kGui) && json::readString(element, "gui", gui) && engine::FileUtils::getInstance()->isFileExist(gui)) {
    if (const rapidjson::Value* root = enterEmbed(gui)) {
      readRootInto(*root, json::getString(element, "name") + "-", node);
      leaveEmbed();
    }
  }

  if (keys & (1u << kSpawnActions | 1u << kSequenceActions | 1u << kSpawnPath | 1u << kSequencePath |
              1u << kActionPath | 1u << kAction))
    runElementActions(node, element);
}

void EditorMgr::runElementActions(engine::Node* node, const rapidjson::Value& element) {
  // These keys do not exclude one another: an element that carries several runs all of their
  // actions side by side.
  if (const rapidjson::Value* list = json::getArray(element, "spawnActions")) {
    node->runAction(readSpawnActions(*list));
  }
  if (const rapidjson::Value* list = json::getArray(element, "sequenceActions")) {
    node->runAction(readSequenceActions(*list));
  }
  std::string path;
  if (json::readString(element, "spawnPath", path)) node->runAction(readSpawnActionsFormFile(path));
  if (json::readString(element, "sequencePath", path)) node->runAction(readSequenceActionsFormFile(path));
  if (json::readString(element, "actionPath", path)) node->runAction(readActionFormFile(path));
  if (const rapidjson::Value* action = json::getObject(element, "action")) {
    node->runAction(readAction(*action));
  }
}

}  // namespace gex

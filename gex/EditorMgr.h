// Builds node trees from the UI editor's layout files (".gui", JSON) and
// engine actions from action descriptions. Every element read is recorded
// under its name in a name-to-widget map that forms copy and query; the
// nodes themselves belong to the tree they are attached to. One shared
// instance; documents come from the JSON document cache, and each action
// object of a cached file is read once, later reads getting copies of it.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <rapidjson/fwd.h>

#include "engine/base/Ref.h"
#include "gex/EditorWidget.h"

namespace engine {
class ActionManager;
class FiniteTimeAction;
class Node;
class Scheduler;
}  // namespace engine

namespace gex {

class EditorMgr : public engine::Ref {
 public:
  /// Embedded layout files ("gui", "EditorNode") nest at most this deep; a
  /// file that would go deeper, or that is already being read further up
  /// (a loop), yields no node.
  static constexpr int kMaxEmbedDepth = 8;
  /// Elements nested deeper than this inside one file are skipped.
  static constexpr int kMaxElementDepth = 64;
  /// Action descriptions nested deeper than this yield no action.
  static constexpr int kMaxActionDepth = 64;

  static EditorMgr* sharedEditorMgr();
  static void purgeEditorMgr();
  ~EditorMgr() override;

  // [SECTION] Layouts
  /// Clears the map, reads `path` and adds its root element(s) to `parent`.
  WidgetMap& loadUI(engine::Node* parent, const std::string& path);
  /// The element's node with its children; registers prefix + name for each.
  engine::Node* readUI(const rapidjson::Value& element, const std::string& prefix);
  /// One element's node with its keys applied; no children, no registration.
  engine::Node* readNode(const rapidjson::Value& element);
  /// readUI of the file's root element, without clearing the map or attaching it.
  engine::Node* readUIFormFile(const std::string& path);
  /// readNode of the file's root element.
  engine::Node* readNodeFormFile(const std::string& path);
  /// Drops the file's cached document; false when it was not cached.
  bool purgeUI(const std::string& path);

  WidgetMap& getWidgets() { return _widgets; }
  /// The widget registered as `name`; one without a node when there is none.
  EditorWidget getWidget(const std::string& name) const;

  // [SECTION] Actions
  /// The action an action object describes, or nullptr.
  engine::FiniteTimeAction* readAction(const rapidjson::Value& object);
  /// One action running the array's actions in order / together; entries
  /// that give nothing are skipped.
  engine::FiniteTimeAction* readSequenceActions(const rapidjson::Value& array);
  engine::FiniteTimeAction* readSpawnActions(const rapidjson::Value& array);
  engine::FiniteTimeAction* readActionFormFile(const std::string& path);
  engine::FiniteTimeAction* readSequenceActionsFormFile(const std::string& path);
  engine::FiniteTimeAction* readSpawnActionsFormFile(const std::string& path);
  /// Target of the "CallFunc" actions; the game gives it nothing to do.
  void onEventCB(engine::Ref* argument);

  // [SECTION] Clocks
  /// When set, every node built from now on runs its timers on it (retained).
  virtual engine::Scheduler* getScheduler() const { return _scheduler; }
  virtual void setScheduler(engine::Scheduler* scheduler);
  /// When set, every node built from now on runs its actions on it (retained).
  virtual engine::ActionManager* getActionManager() const { return _actionManager; }
  virtual void setActionManager(engine::ActionManager* manager);

 private:
  EditorMgr() = default;

  /// Gives `node` the manager's scheduler and action manager, when set.
  void adopt(engine::Node* node) const;
  /// Registers `name` unless it already is (the first registration wins).
  void registerName(const std::string& name, engine::Node* node);
  /// Adds each element of a layout root (one element or an array) to `parent`.
  void readRootInto(const rapidjson::Value& root, const std::string& prefix, engine::Node* parent);
  /// The root of layout `path` while it is being embedded; nullptr when the
  /// embedding is too deep or loops back.
  const rapidjson::Value* enterEmbed(const std::string& path);
  void leaveEmbed();
  void applyElementKeys(engine::Node* node, const rapidjson::Value& element);
  void runElementActions(engine::Node* node, const rapidjson::Value& element);

  // Node kinds (EditorMgrKinds.cpp).
  engine::Node* buildNode(const std::string& type, const rapidjson::Value& element);
  engine::Node* buildEditorNode(const rapidjson::Value& element);
  engine::Node* buildExNode(const rapidjson::Value& element);
  engine::Node* buildProgressBar(const rapidjson::Value& element);
  engine::Node* buildScale9Sprite(const rapidjson::Value& element);
  engine::Node* buildPlainNode(const rapidjson::Value& element);
  engine::Node* buildLayerColor(const rapidjson::Value& element);
  engine::Node* buildSprite(const rapidjson::Value& element);
  engine::Node* buildSpriteBatchNode(const rapidjson::Value& element);
  engine::Node* buildParticleSystem(const rapidjson::Value& element);
  engine::Node* buildLabelBMFont(const rapidjson::Value& element);
  engine::Node* buildLabelTTF(const rapidjson::Value& element);
  engine::Node* buildLabelAtlas(const rapidjson::Value& element);
  engine::Node* buildArmature(const rapidjson::Value& element);
  engine::Node* buildScrollView(const rapidjson::Value& element);
  engine::Node* buildPageView(const rapidjson::Value& element);
  engine::Node* buildSortNode(const rapidjson::Value& element);

  // Actions (EditorMgrActions.cpp).
  engine::FiniteTimeAction* buildAction(const std::string& type, const rapidjson::Value& object);
  /// The body of "Repeat"/"RepeatForever": spawnActions, sequenceActions or action.
  engine::FiniteTimeAction* readRepeatBody(const rapidjson::Value& object);
  /// readAction of "action" when it is an interval action, else nullptr.
  engine::FiniteTimeAction* readIntervalAction(const rapidjson::Value& object);
  std::vector<engine::FiniteTimeAction*> readActionList(const rapidjson::Value& array);
  /// readAction without the cache.
  engine::FiniteTimeAction* buildFromObject(const rapidjson::Value& object);
  /// A copy of what `object` (a value of a cached document) reads as, read
  /// once per object for as long as the document cache frees nothing.
  engine::FiniteTimeAction* readCachedAction(const rapidjson::Value& object);

  WidgetMap _widgets;
  engine::RefPtr<engine::Scheduler> _scheduler;
  engine::RefPtr<engine::ActionManager> _actionManager;
  std::vector<std::string> _embedPaths;  ///< layout files being embedded, outermost first
  int _elementDepth = 0;
  int _actionDepth = 0;
  /// Above 0 while the values read belong to documents of the document cache
  /// (a file's layout or actions), whose addresses may key _actionCache.
  int _cachedReads = 0;
  /// Never-run originals by the action object they were read from; cleared
  /// when the document cache's generation moves on.
  std::unordered_map<const rapidjson::Value*, engine::RefPtr<engine::FiniteTimeAction>> _actionCache;
  unsigned _actionCacheGeneration = 0;
};

}  // namespace gex

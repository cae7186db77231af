// The layout previewer: one layout (".gui", or an element tree ".ani") built
// by the game's own loader over a sea picture, or an action file run on a
// sample label; the file is watched and rebuilt when it changes.
//
// Index: [SECTION] Options, [SECTION] Registration order, [SECTION] Scene,
//        [SECTION] Dump
#include "host/desktop/tools/Preview.h"

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <set>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "data/Config.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Action.h"
#include "gex/ConfigMgr.h"
#include "gex/EditorMgr.h"
#include "gex/ScrollView.h"
#include "gex/SortNode.h"
#include "host/desktop/platform/DesktopFiles.h"

namespace host {

// [SECTION] Options

PreviewOptions extractPreviewOptions(std::vector<std::string>& args) {
  // Arguments that are not preview options go back into args in their old order: {"--preview",
  // "a.gui", "--dump", "x"} leaves {"x"}. When --preview is repeated, the last file wins.
  PreviewOptions o;
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--preview") {
      if (i + 1 >= args.size()) {
        o.error = "--preview needs a file";
      } else {
        o.file = args[++i];
      }
    } else if (args[i] == "--dump") {
      o.dump = true;
    } else {
      rest.push_back(args[i]);
    }
  }
  // An earlier error is kept, so "--dump --preview" reports the missing file and not the missing
  // option.
  if (o.dump && o.file.empty() && o.error.empty()) o.error = "--dump needs --preview FILE";
  args = rest;
  return o;
}

const char* previewUsage() {
  return "  --preview FILE          show one layout or action file (resource name or\n"
         "                          absolute path); rebuilt when the file changes\n"
         "  --dump                  with --preview: print the registered names as JSON\n";
}

std::string defaultResourceDir() { return DesktopFiles::besideProgram("res"); }

// [SECTION] Registration order
namespace {

/// Kind names the layout loader builds; other values of "type" build nothing.
const std::set<std::string>& nodeKinds() {
  // reload() uses this set as well, to tell an element tree from an action file, so it has to stay
  // in step with the kinds the loader builds.
  static const std::set<std::string> kinds = {
      "EditorNode", "ExNode", "ProgressBar", "Scale9Sprite", "Node", "LayerColor",
      "Sprite", "SpriteBatchNode", "ParticleSystemQuad", "LabelBMFont", "LabelTTF",
      "LabelAtlas", "Armature", "ScrollView", "PageView", "SortNode"};
  return kinds;
}

// A missing key and a value that is not a string both give an empty string. The value passed in
// must be a JSON object, since FindMember() works on nothing else.
std::string textOf(const rapidjson::Value& o, const char* key) {
  auto it = o.FindMember(key);
  return it != o.MemberEnd() && it->value.IsString() ? it->value.GetString() : std::string();
}

/// Walks a layout in the loader's order: what an element's own keys embed
/// ("path" of an EditorNode, an ExNode's "back", a "gui" file), then its
/// children, then the element itself. The first registration of a name wins.
class OrderWalker {
 public:
  // Keeps references, so the order, the types and the widget map must outlive the walker.
  OrderWalker(std::vector<std::string>& order, std::map<std::string, std::string>& types,
              const gex::WidgetMap& widgets)
      : _order(order), _types(types), _widgets(widgets) {}

  // depth counts files embedded in files and stops a layout that embeds itself from recursing
  // without end. The level that element() counts is nesting inside one file and starts again at 0
  // here.
  void root(const rapidjson::Value& root, const std::string& prefix, int depth) {
    if (depth > gex::EditorMgr::kMaxEmbedDepth) return;
    if (root.IsArray()) {
      for (const rapidjson::Value& e : root.GetArray()) element(e, prefix, depth, 0);
    } else if (root.IsObject()) {
      element(root, prefix, depth, 0);
    }
  }

 private:
  // An empty path or a missing file adds no names. With objectOnly a file whose root is a list is
  // passed over too.
  void file(const std::string& path, const std::string& prefix, int depth, bool objectOnly) {
    if (path.empty() || !engine::FileUtils::getInstance()->isFileExist(path)) return;
    const rapidjson::Value& doc = gex::ConfigMgr::sharedConfigMgr()->open(path);
    if (objectOnly && !doc.IsObject()) return;
    root(doc, prefix, depth + 1);
  }

  void element(const rapidjson::Value& e, const std::string& prefix, int depth, int level) {
    if (!e.IsObject() || level > gex::EditorMgr::kMaxElementDepth) return;
    const std::string name = textOf(e, "name");
    const std::string type = textOf(e, "type");
    // An element without a string name, or without any type, is dropped together with all it
    // contains. A type that is not a string passes as an empty kind: the name is listed, but its
    // children are not walked.
    if (!e.HasMember("name") || !e["name"].IsString() || !e.HasMember("type")) return;
    const std::string full = prefix + name;
    // Children and the "gui" file are walked only if the kind is known and the loader left a node
    // under this name. An element that fails this is still listed below.
    const bool built = nodeKinds().count(type) > 0 && hasNode(full);
    // Names from an EditorNode's file get no prefix, and the file is walked even when the element
    // itself has no node.
    if (type == "EditorNode") file(textOf(e, "path"), "", depth, true);
    if (type == "ExNode" && !e.HasMember("path") && !e.HasMember("image")) {
      auto back = e.FindMember("back");
      if (back != e.MemberEnd()) element(back->value, "", depth, level + 1);
    }
    if (built) {
      // The prefix is the element's own name, not its full one. Element "a" whose gui file holds
      // "b" gives "a-b"; if that "b" has a gui file with "c", the result is "b-c", not "a-b-c".
      // Children, in contrast, keep the prefix of their parent.
      file(textOf(e, "gui"), name + "-", depth, false);
      auto children = e.FindMember("children");
      if (children != e.MemberEnd() && children->value.IsArray()) {
        for (const rapidjson::Value& c : children->value.GetArray()) element(c, prefix, depth, level + 1);
      }
    }
    // Tested after the embedded files and children, so a repeated name loses its own entry while
    // its contents are still listed.
    if (_types.count(full)) return;
    _order.push_back(full);
    _types[full] = type;
  }

  bool hasNode(const std::string& name) const {
    auto it = _widgets.find(name);
    return it != _widgets.end() && it->second.getNode();
  }

  std::vector<std::string>& _order;
  std::map<std::string, std::string>& _types;
  const gex::WidgetMap& _widgets;
};

/// Moves a small layout (a row, a cannon, a net) to the middle of the screen.
void centreOnScreen(engine::Node* holder) {
  bool any = false;
  engine::Rect box;
  for (engine::Node* child : holder->getChildren()) {
    const engine::Rect b = child->getBoundingBox();
    if (!any) {
      // The first child seeds the box; joining it to an empty rectangle at 0,0 would pull the
      // origin into the result.
      box = b;
      any = true;
      continue;
    }
    const float x0 = std::min(box.getMinX(), b.getMinX()), y0 = std::min(box.getMinY(), b.getMinY());
    const float x1 = std::max(box.getMaxX(), b.getMaxX()), y1 = std::max(box.getMaxY(), b.getMaxY());
    box = engine::Rect(x0, y0, x1 - x0, y1 - y0);
  }
  // Nodes without a size (a cannon's root) are shown with their origin in the middle.
  if (!any || box.size.width < 1.f) box = engine::Rect(0.f, 0.f, 0.f, 0.f);
  // Puts the middle of the box at 480,270. A single child covering 0..200 by 0..100 has its middle
  // at 100,50, so the holder goes to 380,220.
  holder->setPosition(480.f - box.getMidX(), 270.f - box.getMidY());
}

bool isFullScreenLayout(const std::string& file) {
  const size_t slash = file.find_last_of('/');
  const std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
  // Screens, dialogs and the effects the play scene adds at the form's origin.
  for (const char* prefix : {"form_", "box_", "ef_super", "sp_levelup", "node_super"}) {
    // rfind() with position 0 matches only at the start of the base name: "gres/ui/box_shop.gui"
    // counts as full screen, "gres/ui/item_shop.gui" does not and is centred.
    if (base.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

}  // namespace

// [SECTION] Scene

std::string PreviewScene::fileProblem(const std::string& file) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  if (!files->isFileExist(file)) return "no such file (a resource name such as gres/ui/box_shop.gui, or a path)";
  const std::string text = files->getStringFromFile(file);
  rapidjson::Document doc;
  // The iterative parser does not recurse, so a deeply nested file cannot exhaust the call stack.
  doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
  if (doc.HasParseError()) {
    const size_t offset = std::min(doc.GetErrorOffset(), text.size());
    const long line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n');
    return "line " + std::to_string(line) + ": " + rapidjson::GetParseError_En(doc.GetParseError());
  }
  if (!doc.IsObject() && !doc.IsArray()) return "not a layout or action file (its JSON is neither an object nor a list)";
  return "";
}

PreviewScene* PreviewScene::create(const std::string& file) {
  return engine::makeAutoreleased(new PreviewScene(),
                                  [&](PreviewScene& scene) { return scene.init() && scene.initWithFile(file); });
}

bool PreviewScene::initWithFile(const std::string& file) {
  _file = file;
  // The resolved path serves only the time stamp; loading and the tests on the file's name use the
  // name as given.
  _fullPath = engine::FileUtils::getInstance()->fullPathForFilename(file);
  Config::initLoading();
  const bool title = file.find("form_menu") != std::string::npos;
  engine::Sprite* sea = engine::Sprite::create(title ? "gres/bg_menu.jpg" : "gres/map_bg_0.jpg");
  // A missing picture is no failure; the layout is then shown without a background. The sea is a
  // child of the scene and not of _holder, so it survives a reload.
  if (sea) {
    sea->setAnchorPoint(engine::Vec2(0.f, 0.f));
    addChild(sea, -10);
  }
  reload();
  scheduleUpdate();
  return true;
}

void PreviewScene::reload() {
  if (_holder) _holder->removeFromParent();
  // Has to come before loadUI() and open(), so that a changed file and whatever it embeds are read
  // again and not taken from the manager's cache.
  gex::ConfigMgr::sharedConfigMgr()->purgeAll();
  _holder = engine::Node::create();
  addChild(_holder, 1);

  gex::EditorMgr* mgr = gex::EditorMgr::sharedEditorMgr();
  gex::WidgetMap& widgets = mgr->loadUI(_holder, _file);
  const rapidjson::Value& root = gex::ConfigMgr::sharedConfigMgr()->open(_file);
  // Taken for an action file only if nothing was registered and the root is an object of no known
  // kind. The IsObject() test must precede textOf(); a list never counts as an action.
  if (widgets.empty() && root.IsObject() && !nodeKinds().count(textOf(root, "type"))) {
    // An action file: play it on a sample amount label.
    engine::LabelAtlas* sample = engine::LabelAtlas::create(">1280", "gres/font/atlas_gold.png", 36, 44, '0');
    if (sample) {
      sample->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
      _holder->addChild(sample);
      if (engine::FiniteTimeAction* action = mgr->readActionFormFile(_file)) sample->runAction(action);
    }
  }
  if (!isFullScreenLayout(_file)) centreOnScreen(_holder);
  // Names left from the previous build would make the walker treat the new ones as repeats and
  // keep the old order and types.
  _order.clear();
  _types.clear();
  // Walked before the sample rows are added, because those load further layouts through the same
  // manager.
  OrderWalker(_order, _types, widgets).root(root, "", 0);
  fillSampleRows();
  _stamp = fileStamp();
}

void PreviewScene::fillSampleRows() {
  // The list dialogs get their rows from code; a few sample rows show how a
  // filled list sits in its frame. The loader's name map stays the layout's own.
  struct Rows {
    const char* screen;
    const char* list;
    const char* row;
    int count;
    int direction;  ///< sort and scroll direction: 0 horizontal, 1 vertical
  };
  static const Rows kRows[] = {{"box_shop.gui", "items_sv", "gres/ui/item_shop.gui", 6, 0},
                               {"box_lvup.gui", "sv", "gres/ui/item_lvup.gui", 5, 1}};
  gex::EditorMgr* mgr = gex::EditorMgr::sharedEditorMgr();
  for (const Rows& r : kRows) {
    if (_file.find(r.screen) == std::string::npos) continue;
    gex::ScrollView* list = mgr->getWidget(r.list).asScrollView();
    // A list that is missing, or whose container is not a SortNode, is left without sample rows.
    auto* grid = list ? dynamic_cast<gex::SortNode*>(list->getContainer()) : nullptr;
    if (!grid) continue;
    // A copy, not a reference: loading the rows changes the manager's map, and dumpJson() later
    // reads that map by the layout's own names.
    const gex::WidgetMap kept = mgr->getWidgets();
    grid->setSortDirection(r.direction);
    list->setDirection(r.direction);
    for (int i = 0; i < r.count; ++i) {
      engine::Node* row = engine::Node::create();
      mgr->loadUI(row, r.row);
      // Looked up straight after loadUI(), so that the name refers to the row just built. The row
      // is a bare node and takes its size from that background.
      if (engine::Node* back = mgr->getWidget("back_node").getNode()) row->setContentSize(back->getContentSize());
      grid->addNode(row);
    }
    mgr->getWidgets() = kept;
    grid->updateView();
    list->setContentSize(grid->getContentSize());
    list->setContentOffset(engine::Vec2(list->maxContainerOffset().x, list->minContainerOffset().y));
  }
}

// Modification time in nanoseconds: 5 s and 7 ns give 5000000007. 0 stands for a file that cannot
// be examined. Only the previewed file is looked at, so a change in a file it embeds shows up at
// the next reload.
long long PreviewScene::fileStamp() const {
  struct stat st;
  if (_fullPath.empty() || ::stat(_fullPath.c_str(), &st) != 0) return 0;
  return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

void PreviewScene::update(float dt) {
  _sinceCheck += dt;
  if (_sinceCheck < 0.5f) return;
  _sinceCheck = 0.f;
  const long long stamp = fileStamp();
  // While the file is gone, as when an editor replaces it, the last picture stays. Any different
  // time triggers a rebuild, so putting back an older copy works too.
  if (stamp != 0 && stamp != _stamp) reload();
}

// [SECTION] Dump

std::string PreviewScene::dumpJson() const {
  const gex::WidgetMap& widgets = gex::EditorMgr::sharedEditorMgr()->getWidgets();
  // Filled in a pass of its own because children come before their parents in _order: a parent's
  // name would not be known yet when its child is written. If one node has several names,
  // emplace() keeps the first.
  std::map<const engine::Node*, std::string> nameOfNode;
  for (const std::string& name : _order) {
    auto it = widgets.find(name);
    if (it != widgets.end() && it->second.getNode()) nameOfNode.emplace(it->second.getNode(), name);
  }
  rapidjson::StringBuffer out;
  rapidjson::Writer<rapidjson::StringBuffer> w(out);
  w.StartArray();
  for (const std::string& name : _order) {
    auto it = widgets.find(name);
    engine::Node* node = it != widgets.end() ? it->second.getNode() : nullptr;
    w.StartObject();
    w.Key("name");
    w.String(name.c_str());
    w.Key("type");
    // A name that has no node is written with a null type and no further fields.
    if (!node) {
      w.Null();
      w.EndObject();
      continue;
    }
    // at() finds an entry for each name here, since the walker adds to _order and _types together.
    w.String(_types.at(name).c_str());
    w.Key("pos");
    w.StartArray();
    w.Double(node->getPositionX());
    w.Double(node->getPositionY());
    w.EndArray();
    w.Key("z");
    w.Int(node->getLocalZOrder());
    w.Key("tag");
    w.Int(node->getTag());
    w.Key("visible");
    w.Bool(node->isVisible());
    w.Key("scaleX");
    w.Double(node->getScaleX());
    w.Key("scaleY");
    w.Double(node->getScaleY());
    w.Key("rotation");
    w.Double(node->getRotation());
    w.Key("parent");
    auto parent = nameOfNode.find(node->getParent());
    // The parent is null when it has no registered name, as for top-level elements placed directly
    // in the holder.
    if (parent == nameOfNode.end()) {
      w.Null();
    } else {
      w.String(parent->second.c_str());
    }
    w.EndObject();
  }
  w.EndArray();
  return std::string(out.GetString(), out.GetSize()) + "\n";
}

}  // namespace host

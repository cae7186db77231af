// The interface sheets in the built resource tree: every frame the game and
// the layouts name is there, every part of the description landed in the
// sheet it was described for, buttons and icons are solid where a finger
// lands, nine-slice panels keep their full size, and no frame name is used
// by two sheets (the sprite-frame cache would silently keep only one).
#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "engine/render/PropertyList.h"
#include "tools/sheetpack/Image.h"

namespace {

const std::string kRes = GAME_RES_DIR;

struct FrameInfo {
  std::string sheet;  ///< plist path relative to the resource tree
  engine::Rect rect, colour;
  engine::Size source;
};

std::vector<uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void listPlists(const std::string& dir, const std::string& rel, std::vector<std::string>& out) {
  DIR* d = opendir(dir.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    std::string sub = rel.empty() ? n : rel + "/" + n;
    if (n.size() > 6 && n.compare(n.size() - 6, 6, ".plist") == 0) out.push_back(sub);
    else if (n.find('.') == std::string::npos) listPlists(dir + "/" + n, sub, out);
  }
  closedir(d);
}

/// Frames of one sheet by name; empty when the sheet is missing.
std::map<std::string, FrameInfo> readSheet(const std::string& rel) {
  std::map<std::string, FrameInfo> out;
  engine::PlistValue root = engine::parsePropertyList(readBytes(kRes + "/" + rel));
  const engine::PlistValue* frames = root.find("frames");
  if (!frames) return out;
  for (const auto& f : frames->dict)
    out[f.first] = {rel, engine::parsePlistRect(f.second.getString("frame")),
                    engine::parsePlistRect(f.second.getString("sourceColorRect")),
                    engine::parsePlistSize(f.second.getString("sourceSize"))};
  return out;
}

std::string pngOf(const std::string& plistRel) {
  return kRes + "/" + plistRel.substr(0, plistRel.size() - 6) + ".png";
}

const std::vector<std::string> kUiSheets = {"gres/ui/ui_main.plist", "gres/ui/ui_panel.plist",
                                            "gres/ui/ui_item.plist", "gres/ui/ui_title.plist"};

std::map<std::string, FrameInfo> allUiFrames() {
  std::map<std::string, FrameInfo> all;
  for (const std::string& s : kUiSheets)
    for (const auto& f : readSheet(s)) all[f.first] = f.second;
  return all;
}

TEST(UiSheets, NamedFramesExist) {
  std::map<std::string, FrameInfo> frames = allUiFrames();
  std::vector<std::string> wanted = {"bar_coin.png", "shop_buy.png", "shop_queding.png",
                                     "title_logo.png", "lvup_banner.png", "guide_arrow.png",
                                     "guide_frame.png", "switch_track.png", "switch_knob.png",
                                     "panel_dialog.png", "btn_close.png", "btn_plus.png",
                                     "btn_minus.png", "tab_on.png", "tab_off.png"};
  for (const char* bar : {"exp", "power", "combo", "buff"}) {
    wanted.push_back(std::string("bar_") + bar + ".png");
    wanted.push_back(std::string("bar_") + bar + "_back.png");
  }
  for (const char* item : {"pause", "fast", "aim", "fz", "vortex", "laser", "coin", "super"})
    for (const char* kind : {"icon_", "icon1_", "name_"}) wanted.push_back(std::string(kind) + item + ".png");
  for (const std::string& name : wanted) EXPECT_TRUE(frames.count(name)) << name;
}

// Each part of assets/ui-art/ui.json is in the sheet it is listed under.
TEST(UiSheets, DescribedPartsAreInTheirSheets) {
  std::vector<uint8_t> bytes = readBytes(std::string(GAME_SOURCE_DIR) + "/assets/ui-art/ui.json");
  rapidjson::Document doc;
  doc.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  ASSERT_FALSE(doc.HasParseError());
  ASSERT_TRUE(doc.IsObject() && doc.HasMember("sheets") && doc["sheets"].IsArray());
  ASSERT_FALSE(doc["sheets"].Empty());
  for (const auto& sheet : doc["sheets"].GetArray()) {
    std::string plist = std::string(sheet["name"].GetString()) + ".plist";
    SCOPED_TRACE(plist);
    std::map<std::string, FrameInfo> frames = readSheet(plist);
    ASSERT_FALSE(frames.empty());
    for (const auto& part : sheet["parts"].GetArray())
      EXPECT_TRUE(frames.count(part["frame"].GetString())) << part["frame"].GetString();
  }
}

// A press lands in the middle of a button; an icon without a solid middle
// would be a drawing that went wrong (empty or shifted off its canvas).
TEST(UiSheets, ButtonsAndIconsAreSolidInTheMiddle) {
  std::map<std::string, FrameInfo> frames = allUiFrames();
  std::map<std::string, sheetpack::Image> pictures;
  for (const auto& f : frames) {
    const std::string& n = f.first;
    bool solid = n.rfind("btn_", 0) == 0 || n.rfind("icon_", 0) == 0 || n.rfind("icon1_", 0) == 0 ||
                 n.rfind("panel_", 0) == 0 || n == "bar_coin.png" || n == "switch_knob.png";
    if (n == "panel_inner.png") solid = false;  // see-through glass by design
    if (!solid) continue;
    SCOPED_TRACE(n);
    if (!pictures.count(f.second.sheet)) pictures[f.second.sheet] = sheetpack::loadPng(pngOf(f.second.sheet));
    const sheetpack::Image& sheet = pictures[f.second.sheet];
    ASSERT_FALSE(sheet.empty());
    // The untrimmed centre, mapped into the sheet.
    int cx = static_cast<int>(f.second.rect.origin.x + f.second.source.width / 2 - f.second.colour.origin.x);
    int cy = static_cast<int>(f.second.rect.origin.y + f.second.source.height / 2 - f.second.colour.origin.y);
    ASSERT_TRUE(cx >= 0 && cy >= 0 && cx < sheet.width && cy < sheet.height);
    EXPECT_EQ(sheet.alphaAt(cx, cy), 255);
  }
}

// Cap insets are given in the frame's pixels: panels must not be trimmed.
TEST(UiSheets, NineSlicePanelsKeepTheirFullSize) {
  std::map<std::string, FrameInfo> frames = allUiFrames();
  for (const char* name : {"panel_dialog.png", "panel_inner.png", "panel_row.png", "panel_tip.png"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(frames.count(name));
    const FrameInfo& f = frames[name];
    EXPECT_EQ(f.rect.size.width, f.source.width);
    EXPECT_EQ(f.rect.size.height, f.source.height);
  }
}

/// A language's sheet ("gres/ui/lang_de.plist"): its pictures stand in for
/// the English ones of the same names.
bool isLanguageSheet(const std::string& plist) { return plist.find("gres/ui/lang_") != std::string::npos; }

TEST(UiSheets, FrameNamesAreUniqueAcrossAllSheets) {
  std::vector<std::string> plists;
  listPlists(kRes, "", plists);
  ASSERT_FALSE(plists.empty());
  std::map<std::string, std::string> owner;
  for (const std::string& p : plists) {
    if (isLanguageSheet(p)) continue;
    for (const auto& f : readSheet(p)) {
      auto it = owner.find(f.first);
      EXPECT_TRUE(it == owner.end()) << f.first << " is in " << p << " and in " << it->second;
      owner[f.first] = p;
    }
  }
}

TEST(UiSheets, EveryLanguageHasEveryPictureWithWordsAndOnlyThose) {
  std::vector<std::string> plists;
  listPlists(kRes, "", plists);
  std::map<std::string, std::string> owner;
  for (const std::string& p : plists)
    if (!isLanguageSheet(p))
      for (const auto& f : readSheet(p)) owner[f.first] = p;
  std::set<std::string> english;
  for (const auto& f : readSheet("gres/ui/lang_en.plist")) english.insert(f.first);
  EXPECT_TRUE(english.count("title_shop.png") && english.count("name_pause.png") && english.count("switch_track.png"));
  for (const char* code : {"en", "es", "de", "zh", "ja"}) {
    SCOPED_TRACE(code);
    std::set<std::string> frames;
    for (const auto& f : readSheet(std::string("gres/ui/lang_") + code + ".plist")) {
      frames.insert(f.first);
      EXPECT_TRUE(owner.count(f.first)) << f.first << " stands in for no picture of the interface sheets";
    }
    EXPECT_EQ(frames, english);
  }
}

}  // namespace

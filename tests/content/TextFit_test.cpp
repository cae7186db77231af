// Every label of every layout stays inside its box with the longest text the
// game can show there: the smallest plate, card or button under the label's
// anchor (else its parent's own area), on the plate's paint rather than over
// its transparent rim or shadow (read from the sheet's picture), clear of the
// buttons and labels beside it (a badge pinned on a button may carry its
// label over that button), and, on the screens, dialogs and announcements,
// inside the screen together with its plate. The texts are put on through
// the dialogs' own text setter, so a label whose layout states a fit
// ("fitW") is judged as the game draws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ContentEnv.h"
#include "PlateMask.h"
#include "data/Config.h"
#include "data/Language.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "gex/EditorMgr.h"
#include "gex/ExNode.h"
#include "ui/DialogWidgets.h"
#include "ui/LvUpSkill.h"
#include "ui/ShopTexts.h"

namespace {

/// Half a point of slack for the rounding of glyph and frame sizes.
constexpr float kSlack = 0.5f;

bool isLabel(const engine::Node* n) {
  return dynamic_cast<const engine::LabelAtlas*>(n) || dynamic_cast<const engine::LabelBMFont*>(n) ||
         dynamic_cast<const engine::LabelTTF*>(n);
}

/// Nodes that can hold a label: plates and cards (sprites) and buttons.
bool isBox(const engine::Node* n) {
  return (dynamic_cast<const engine::Sprite*>(n) || dynamic_cast<const engine::Scale9Sprite*>(n) ||
          dynamic_cast<const gex::ExNode*>(n)) &&
         n->getContentSize().width > 0.f && n->getContentSize().height > 0.f;
}

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.getMinX() >= outer.getMinX() - kSlack && inner.getMaxX() <= outer.getMaxX() + kSlack &&
         inner.getMinY() >= outer.getMinY() - kSlack && inner.getMaxY() <= outer.getMaxY() + kSlack;
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
  return std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX()) > kSlack &&
         std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY()) > kSlack;
}

std::string show(const engine::Rect& r) {
  std::ostringstream s;
  s << "[" << r.getMinX() << ".." << r.getMaxX() << " x " << r.getMinY() << ".." << r.getMaxY() << "]";
  return s.str();
}

std::string longest(const std::vector<std::string>& texts) {
  std::string best;
  for (const std::string& t : texts)
    if (t.size() > best.size()) best = t;
  return best;
}

/// The longest text the game puts on a label, by "file|name" or, for names
/// that mean the same wherever they stand ("coin_txt" of a purse), by name.
std::map<std::string, std::string> longestTexts() {
  int mostGoods = 0, mostItems = 0, mostUpgrade = 0, topLevel = 1;
  std::vector<std::string> prices, itemOffers, itemTexts, upgrades, payTexts, languageNames;
  for (const auto& [id, raw] : Config::_mapShopInfo) {
    const stShopInfo offer = Config::getShop(id);  // its texts in the game's language
    for (const sGoodsInfo& good : offer.goods) mostGoods = std::max(mostGoods, good.num);
    prices.push_back(ui::priceText(offer));
    payTexts.push_back(ui::payMessage(offer));
  }
  for (const data::LanguageInfo& l : data::languages()) languageNames.push_back(Config::getMess(l.message));
  for (const auto& [id, raw] : Config::_mapItemInfo) {
    const stItemInfo item = Config::getItemInfo(id);
    itemTexts.push_back(item.des);
    const stShopInfo offer = Config::getShopByItem(id);
    itemOffers.push_back(offer.des);
    if (!offer.goods.empty()) mostItems = std::max(mostItems, offer.goods.front().num);
  }
  for (const auto& [lv, raw] : Config::_mapLvUpInfo) {
    const stLvUpInfo info = Config::getLvUpInfo(lv);
    for (int i = 0; i < ui::kLvUpSkillCount; ++i) {
      const LvUpSkill& skill = ui::lvUpSkills()[i];
      upgrades.push_back(info.*(skill.des));
      mostUpgrade = std::max(mostUpgrade, info.*(skill.coin));
    }
  }
  for (const auto& [lv, info] : Config::_mapUserLvInfo) topLevel = std::max(topLevel, lv);
  const std::string coins = "2147483647";  // the largest count a player's purse holds
  std::map<std::string, std::string> texts = {
      {"coin_txt", coins},
      {"coin_num", coins},
      {"num", ui::amountText(mostGoods)},
      {"item_num_txt", std::to_string(mostGoods)},
      {"price_txt", longest(prices)},
      {"user_lv", std::to_string(topLevel)},
      {"gres/ui/box_buy_item.gui|num_txt", ui::amountText(mostItems)},
      {"gres/ui/box_buy_item.gui|des_txt", longest(itemOffers)},
      {"gres/ui/box_newbie.gui|des", longest(itemTexts)},
      {"gres/ui/item_lvup.gui|des_txt", longest(upgrades)},
      {"gres/ui/item_lvup.gui|coin_txt", std::to_string(mostUpgrade)},
      {"gres/ui/item_lvup.gui|lv_txt", std::to_string(Config::_mapLvUpInfo.size())},
      {"pay_mess", longest(payTexts)},
      {"gres/ui/box_set.gui|lang_txt", longest(languageNames)},
  };
  // The gift cards of the older offers are numbered; the skill buttons count
  // what the player holds, shown up to three digits.
  for (int i = 0; i < 4; ++i) texts["num_" + std::to_string(i)] = ui::amountText(mostGoods);
  for (const char* skill : {"pause", "fast", "aim", "fz", "vortex", "laser"})
    texts[std::string(skill) + "_num_txt"] = "999";
  return texts;
}

class FitCheck {
 public:
  /// `screen`: where the layout's origin stands on the 960 x 540 screen, for
  /// layouts shown on it as they are; nullptr for parts placed by code.
  FitCheck(std::string path, const gex::WidgetMap& widgets, const engine::Vec2* screen = nullptr)
      : _path(std::move(path)), _screen(screen) {
    for (const auto& [name, w] : widgets)
      if (w.getNode()) _names[w.getNode()] = name;
  }

  void walk(const engine::Node* node) {
    if (!node->isVisible()) return;
    if (isLabel(node) && node->getParent()) check(node);
    for (const auto& child : node->getChildren()) walk(child.get());
  }

 private:
  std::string name(const engine::Node* n) const {
    auto it = _names.find(n);
    return it == _names.end() ? std::string("(unnamed)") : "\"" + it->second + "\"";
  }

  void check(const engine::Node* label) {
    const engine::Node* parent = label->getParent();
    const engine::Rect drawn = label->getBoundingBox();
    if (drawn.size.width <= 0.f) return;  // no text
    // The box: the smallest plate, card or button under the label's anchor.
    const engine::Node* box = nullptr;
    engine::Rect boxRect;
    for (const auto& child : parent->getChildren()) {
      const engine::Node* s = child.get();
      if (s == label || !s->isVisible() || !isBox(s)) continue;
      const engine::Rect r = s->getBoundingBox();
      if (!r.containsPoint(label->getPosition())) continue;
      if (!box || r.size.width * r.size.height < boxRect.size.width * boxRect.size.height) {
        box = s;
        boxRect = r;
      }
    }
    if (!box && parent->getContentSize().width > 0.f && parent->getContentSize().height > 0.f) {
      box = parent;
      boxRect = engine::Rect(0.f, 0.f, parent->getContentSize().width, parent->getContentSize().height);
    }
    if (box && !inside(drawn, boxRect)) {
      ADD_FAILURE() << _path << ": label " << name(label) << " drawn at " << show(drawn) << " leaves its box "
                    << name(box) << " " << show(boxRect);
    } else if (const engine::Sprite* plate = box ? content_test::plateSprite(box) : nullptr;
               plate && !content_test::liesOnPaint(plate, parent, drawn)) {
      ADD_FAILURE() << _path << ": label " << name(label) << " drawn at " << show(drawn)
                    << " hangs off the paint of its plate " << name(box) << " " << show(boxRect);
    }
    if (_screen) {
      const engine::Rect screen(0.f, 0.f, 960.f, 540.f);
      const engine::Rect text = onScreen(parent, drawn);
      if (!inside(text, screen))
        ADD_FAILURE() << _path << ": label " << name(label) << " leaves the screen at " << show(text);
      if (box && box != parent && !inside(onScreen(parent, boxRect), screen))
        ADD_FAILURE() << _path << ": the plate " << name(box) << " of label " << name(label) << " leaves the screen at "
                      << show(onScreen(parent, boxRect));
    }
    // Neighbours: buttons other than its box, and other labels.
    for (const auto& child : parent->getChildren()) {
      const engine::Node* s = child.get();
      if (s == label || s == box || !s->isVisible()) continue;
      const bool button = dynamic_cast<const gex::ExNode*>(s) != nullptr;
      // A badge pinned on a button (its centre on it) carries its label there.
      if (button && box && box != parent && s->getBoundingBox().containsPoint(box->getPosition())) continue;
      if ((button || isLabel(s)) && s->getContentSize().width > 0.f && overlap(drawn, s->getBoundingBox())) {
        ADD_FAILURE() << _path << ": label " << name(label) << " drawn at " << show(drawn) << " runs into "
                      << (button ? "button " : "label ") << name(s) << " " << show(s->getBoundingBox());
      }
    }
  }

  /// A rectangle of `space` as it stands on the screen.
  engine::Rect onScreen(const engine::Node* space, const engine::Rect& r) const {
    const engine::Vec2 a = space->convertToWorldSpace(engine::Vec2(r.getMinX(), r.getMinY())) + *_screen;
    const engine::Vec2 b = space->convertToWorldSpace(engine::Vec2(r.getMaxX(), r.getMaxY())) + *_screen;
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
  }

  std::string _path;
  const engine::Vec2* _screen;
  std::map<const engine::Node*, std::string> _names;
};

/// Where the screens, dialogs and announcements stand on the screen: most at
/// their own place, the coin bursts at its middle; nullptr for the parts code places.
const engine::Vec2* screenPlace(const std::string& path) {
  static const engine::Vec2 asLaidOut(0.f, 0.f), middle(480.f, 270.f);
  const std::string file = path.substr(path.rfind('/') + 1);
  auto starts = [&file](const char* prefix) { return file.rfind(prefix, 0) == 0; };
  if (starts("ef_node_coin_")) return &middle;
  if (starts("form_") || starts("box_") || starts("sp_") || starts("ef_super")) return &asLaidOut;
  return nullptr;
}

std::vector<std::string> everyLayout() {
  std::vector<std::string> files = content_test::listResources("gres/ui", ".gui");
  files.push_back("gres/ani/ef_super.gui");
  return files;
}

void checkEveryLayout(const std::string& language);

/// Each language in turn (English last, as the other checks expect it).
std::vector<std::string> languagesEnglishLast() {
  std::vector<std::string> codes;
  for (const data::LanguageInfo& l : data::languages())
    if (std::string(l.code) != "en") codes.push_back(l.code);
  codes.push_back("en");
  return codes;
}

TEST(TextFit, EveryLabelStaysInItsBoxWithItsLongestTextInEveryLanguage) {
  for (const std::string& language : languagesEnglishLast()) {
    SCOPED_TRACE("language " + language);
    Config::setLanguage(language);
    checkEveryLayout(language);
  }
}

void checkEveryLayout(const std::string& language) {
  const std::map<std::string, std::string> texts = longestTexts();
  for (const std::string& path : everyLayout()) {
    engine::Node* root = content_test::loadLayout(path);
    ASSERT_NE(root, nullptr) << path;
    const gex::WidgetMap widgets = gex::EditorMgr::sharedEditorMgr()->getWidgets();
    for (const auto& [name, widget] : widgets) {
      // Embedded layouts prefix their names ("item_0-num").
      const std::string own = name.substr(name.rfind('-') == std::string::npos ? 0 : name.rfind('-') + 1);
      auto text = texts.find(path + "|" + own);
      if (text == texts.end()) text = texts.find(own);
      if (text != texts.end() && isLabel(widget.getNode())) ui::setWidgetText(widget, text->second);
    }
    FitCheck(path + " (" + language + ")", widgets, screenPlace(path)).walk(root);
  }
}

}  // namespace

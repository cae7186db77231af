// The reload in three steps: parse (line of the first syntax error), rules
// (line of the first value out of range), then the load itself, which the
// game's own loaders do from the new text.
#include "data/TableReload.h"

#include <list>
#include <map>

#include <rapidjson/document.h>

#include "data/Config.h"
#include "data/ConfigHost.h"
#include "data/TableRules.h"
#include "gex/ConfigMgr.h"
#include "gex/JsonLines.h"

namespace data {

namespace {

/// Fish records from before a reload: swimming fish point into them, so
/// they live on (a few kilobytes a reload) instead of going with the table.
std::list<std::map<int, stFishInfo>>& retiredFish() {
  static std::list<std::map<int, stFishInfo>> tables;
  return tables;
}

/// Tables whose records copy records of `file` while loading.
std::vector<std::string> dependentsOf(const std::string& file) {
  if (file == "item.dat") return {"fish.dat", "task.dat"};
  return {};
}

/// The text as a document, or why it is not one (checked by the caller first).
bool parse(const std::string& text, rapidjson::Document* doc) {
  doc->Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
  return !doc->HasParseError();
}

ReloadResult fail(const std::string& file, int line, const std::string& message) {
  ReloadResult r;
  r.file = file;
  r.line = line;
  r.message = message;
  return r;
}

void registerFishAnimations() {
  for (const auto& [kind, fish] : Config::_mapFishInfo) {
    for (const std::string& name : {fish.ani, fish.ani_catch})
      if (!name.empty()) config_host::addAnimation(name, Config::getAniArray(name));
  }
}

}  // namespace

void dropRetiredTables() { retiredFish().clear(); }

std::string tablePath(const std::string& file) { return "gres/dat/" + file; }

std::string ReloadResult::toast() const {
  if (ok) return file + " reloaded";
  std::string out = file;
  if (line > 0) out += " line " + std::to_string(line);
  return out + ": " + message;
}

ReloadResult reloadTable(const std::string& file, const std::string& text, const TableSourceReader& readSource) {
  if (!isTuningTable(file)) return fail(file, 0, "not a table the game reads again");
  const gex::json::ParseCheck syntax = gex::json::checkParse(text);
  if (!syntax.ok) return fail(file, syntax.line, syntax.message);
  rapidjson::Document doc;
  if (!parse(text, &doc)) return fail(file, 0, "the text does not parse");
  const std::vector<TableProblem> problems = checkTable(file, doc);
  if (!problems.empty()) {
    std::string message = problems.front().message;
    if (problems.size() > 1) message += " (and " + std::to_string(problems.size() - 1) + " more)";
    return fail(file, gex::json::lineOfPath(text, problems.front().where), message);
  }

  // The dependents are loaded from their sources too, when those pass as well.
  gex::ConfigMgr* docs = gex::ConfigMgr::sharedConfigMgr();
  std::vector<std::string> loads{file};
  for (const std::string& dependent : dependentsOf(file)) {
    std::string depText;
    rapidjson::Document depDoc;
    if (readSource && readSource(dependent, &depText) && gex::json::checkParse(depText).ok &&
        parse(depText, &depDoc) && checkTable(dependent, depDoc).empty())
      docs->setText(tablePath(dependent), depText);
    loads.push_back(dependent);
  }
  docs->setText(tablePath(file), text);
  for (const std::string& name : loads) {
    if (name == "fish.dat") {
      retiredFish().push_back(std::move(Config::_mapFishInfo));
      Config::_mapFishInfo = {};
    }
    Config::loadTable(tablePath(name));
    if (name == "fish.dat") registerFishAnimations();
    docs->purge(tablePath(name));  // the game keeps only its typed tables, as after start-up
  }
  ReloadResult ok;
  ok.ok = true;
  ok.file = file;
  return ok;
}

}  // namespace data

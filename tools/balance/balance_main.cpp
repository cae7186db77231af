// balance: plays the real play scene headless (no window, no drawing) on the
// seeded random source, with a steady firing player aiming at the nearest
// fish, and reports what shooting returns per cannon and multiplier, what
// the bonuses change, how fast the levels come, and warnings. Runs go to
// worker processes (each owns the game's state), as many at once as --jobs.
//
//   balance --hours 1                       report on stdout
//   balance --doc docs/balance.md           regenerates the document's section and plots
//   balance --tables my_dat --hours 2       edited tables beside the shipped ones
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/balance/BalanceDoc.h"
#include "tools/balance/BalancePlots.h"
#include "tools/balance/BalanceReport.h"
#include "tools/balance/BalanceRun.h"

namespace fs = std::filesystem;

namespace {

// Turns the command line into a plan, checks the plan against the level table and hands the
// resulting jobs to playAll, which forks one child per job. A child gives its result back only as
// text in a scratch file, so playAll returns strings in task order and summarizeResults matches
// them to the jobs by position; both lists must keep the same order. With edited tables the job
// list is queued twice, edited first and shipped second, and the second half is read from an
// offset. The scratch folder lives until the last result is in memory; the report, plots and
// summary are written after that.
const char* const kUsage =
    "usage: balance [options]\n"
    "  --hours H        game time per cannon and multiplier (default 20)\n"
    "  --runs N         seeded runs the time is split into; the spread is over them (default 20)\n"
    "  --seed S         first seed (default 1)\n"
    "  --level L        the player's level (default: the top level)\n"
    "  --cannons LIST   e.g. 1,4,7 (default: every cannon)\n"
    "  --pers LIST      multipliers (default: the lowest and highest of the level)\n"
    "  --lowest-per     only the lowest multiplier of the level\n"
    "  --no-effects     leave out the bonus switches\n"
    "  --no-levels      leave out the level run\n"
    "  --level-hours H  longest level run (default 3)\n"
    "  --new-players N  new players timed to their first skill (default 12; 0: none)\n"
    "  --tables DIR     hand-edited copies of gres/dat/*.dat; reported beside the shipped tables\n"
    "  --res DIR        the built resource tree (default: ../res beside this program)\n"
    "  --jobs N         worker processes (default: the cores this process may use)\n"
    "  --out FILE       write the report there (default: standard output)\n"
    "  --doc FILE       replace the generated section of FILE and write the plots beside it\n"
    "  --summary FILE   one line per cannon and multiplier, for scripts and the content test\n"
    "  --min-rolls N    chances rolled at least this often go into the summary's catch check (default 500)\n";

// readlink writes no terminating zero, so the string is built from the returned length. Going by
// the binary itself keeps the default resource and document paths independent of the working
// directory; if the link cannot be read they become relative to that directory.
std::string programFolder() {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? fs::path(std::string(buf, static_cast<size_t>(n))).parent_path().string() : ".";
}

/// A whole number, or false when the text is not one.
bool parseInt(const std::string& text, long long* out) {
  // strtoll turns an empty text into 0 and leaves `end` on the terminator, so the checks below
  // would let it pass.
  if (text.empty()) return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an old value would look
  // like a failure here.
  errno = 0;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  // The int range is checked too because callers cast the result to int: 3000000000 fits a long
  // long but is refused. In "12x" the parse stops at the x, which is refused as well.
  if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
  *out = v;
  return true;
}

/// A comma-separated list of whole numbers; false names the first item that is not one.
bool parseList(const std::string& text, std::vector<int>* out, std::string* bad) {
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    // Empty items are passed over, so "1,,4," gives 1 and 4.
    if (item.empty()) continue;
    long long v = 0;
    if (!parseInt(item, &v)) {
      *bad = item;
      return false;
    }
    // Appends to what the list already holds, so giving an option twice adds up: `--cannons 1
    // --cannons 4` asks for both.
    out->push_back(static_cast<int>(v));
  }
  // A text of commas alone has no single item to blame, so the whole text is named.
  if (out->empty()) *bad = text;
  return !out->empty();
}

std::string joinList(const std::vector<int>& values) {
  std::string out;
  for (int v : values) out += (out.empty() ? "" : ",") + std::to_string(v);
  return out;
}

// A file that cannot be opened reads as an empty string, not as an error. In table() this ends as
// a document that is no array, which readTables passes over.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

/// A table as the game reads it: the edited copy when there is one.
rapidjson::Document table(const balance::Content& content, const std::string& name) {
  rapidjson::Document doc;
  std::string path = content.resDir + "/gres/dat/" + name;
  // The choice is made per file, so an edited folder may hold just some tables: with only fish.dat
  // in it, weapon.dat still comes from the shipped tree.
  if (!content.overlayDir.empty() && fs::exists(content.overlayDir + "/gres/dat/" + name))
    path = content.overlayDir + "/gres/dat/" + name;
  doc.Parse(readFile(path).c_str());
  return doc;
}

// The type is tested before GetInt because rapidjson asserts on a mismatch. A missing key, a
// fraction or a text all give 0, which readTables takes as "opens nothing".
int intOf(const rapidjson::Value& v, const char* key) {
  return v.IsObject() && v.HasMember(key) && v[key].IsInt() ? v[key].GetInt() : 0;
}

std::string textOf(const rapidjson::Value& v, const char* key) {
  return v.IsObject() && v.HasMember(key) && v[key].IsString() ? v[key].GetString() : "";
}

/// What the tables say: cannons, the level's multipliers, fish kinds, unlocks.
struct Tables {
  // Filled with every row of weapon.dat at first, then narrowed to the cannons open at `level`.
  std::vector<int> cannons;
  std::vector<int> pers;  ///< open at the level, in order
  int level = 0;
  std::vector<int> kinds;
  // Keyed by the fish's `lv`; the name is its `coin` value as text.
  std::map<int, std::string> kindNames;
  // Level -> what it opens, for every row of the level table, including those above `level`.
  std::map<int, std::string> unlocks;
  int topLevel = 1;  ///< the highest level of the level table
};

// Works out what is open by replaying the level table's rows up to the wanted level. Rows apply in
// file order, so a `close_per` can only take away a multiplier that an earlier row, the same row
// or the starting set put in. A wanted level of 0 means the top one.
Tables readTables(const balance::Content& content, int wantedLevel) {
  Tables t;
  rapidjson::Document weapons = table(content, "weapon.dat");
  if (weapons.IsArray())
    for (const auto& w : weapons.GetArray()) t.cannons.push_back(intOf(w, "lv"));
  rapidjson::Document fish = table(content, "fish.dat");
  if (fish.IsArray())
    for (const auto& f : fish.GetArray()) {
      t.kinds.push_back(intOf(f, "lv"));
      t.kindNames[intOf(f, "lv")] = std::to_string(intOf(f, "coin"));
    }
  rapidjson::Document levels = table(content, "user_lv.dat");
  // Multiplier 1 and cannon 1 are open from the start; the row of level 1 is not applied below.
  std::vector<int> pers = {1};
  std::set<int> openCannons = {1};
  int top = 1;
  if (levels.IsArray()) {
    // The top must be known before the second pass, because it stands in for a level that was not
    // given and so decides which rows count.
    for (const auto& l : levels.GetArray()) top = std::max(top, intOf(l, "lv"));
    t.topLevel = top;
    // A level above the top is kept as it is here; checkPlan refuses it later by comparing with
    // topLevel.
    t.level = wantedLevel > 0 ? wantedLevel : top;
    for (const auto& l : levels.GetArray()) {
      const int lv = intOf(l, "lv");
      std::vector<std::string> parts;
      if (intOf(l, "open_weapon")) parts.push_back("cannon " + std::to_string(intOf(l, "open_weapon")));
      if (intOf(l, "open_per")) parts.push_back("bet x" + std::to_string(intOf(l, "open_per")));
      if (intOf(l, "close_per")) parts.push_back("x" + std::to_string(intOf(l, "close_per")) + " dropped");
      if (!textOf(l, "open_item").empty()) parts.push_back("skill " + textOf(l, "open_item"));
      std::string joined;
      for (const std::string& p : parts) joined += (joined.empty() ? "" : ", ") + p;
      t.unlocks[lv] = joined;
      // Stands after the unlock text is stored, so the text covers all levels while cannons and
      // multipliers stop at the played one.
      if (lv < 2 || lv > t.level) continue;
      if (intOf(l, "open_weapon")) openCannons.insert(intOf(l, "open_weapon"));
      if (intOf(l, "open_per")) pers.push_back(intOf(l, "open_per"));
      if (intOf(l, "close_per")) {
        // With {1, 2, 5} open, closing 1 leaves {2, 5}, and 2 becomes the lowest multiplier.
        // Closing one that is not open changes nothing.
        auto it = std::find(pers.begin(), pers.end(), intOf(l, "close_per"));
        if (it != pers.end()) pers.erase(it);
      }
    }
  }
  // Filtering the weapon table keeps its order, and a cannon that the level table opens but
  // weapon.dat does not list drops out.
  std::vector<int> open;
  for (int c : t.cannons)
    if (openCannons.count(c)) open.push_back(c);
  t.cannons = open;
  t.pers = pers;
  return t;
}

/// What is wrong with a table file, with its line, or "" when it parses.
std::string tableError(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot be read";
  std::ostringstream buf;
  buf << in.rdbuf();
  const std::string text = buf.str();
  rapidjson::Document doc;
  doc.Parse(text.c_str(), text.size());
  if (!doc.HasParseError()) return "";
  const size_t offset = doc.GetErrorOffset();
  const long line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(std::min(offset, text.size())), '\n');
  return "line " + std::to_string(line) + ": " + rapidjson::GetParseError_En(doc.GetParseError());
}

/// Every table of an edited folder must parse: a broken one would play as an
/// empty table and report returns of 0 without naming the file.
bool checkTablesFolder(const std::string& dir) {
  // The loop goes on after a broken table, so one start of the program names all of them.
  bool ok = true;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".dat") continue;
    const std::string error = tableError(entry.path().string());
    if (!error.empty()) {
      std::cerr << "balance: " << entry.path().string() << " " << error << "\n";
      ok = false;
    }
  }
  return ok;
}

/// The asked-for cannons and multipliers must be ones the level can use.
bool checkPlan(const balance::Plan& plan, const Tables& tables, int topLevel) {
  // The level comes first because both lists below were worked out for that level and mean little
  // if it does not exist.
  if (plan.level > topLevel) {
    std::cerr << "balance: --level " << plan.level << " is outside the level table (1 to " << topLevel << ")\n";
    return false;
  }
  // An empty list passes: it stands for the defaults, which main takes from the same tables.
  for (int c : plan.cannons)
    if (std::find(tables.cannons.begin(), tables.cannons.end(), c) == tables.cannons.end()) {
      std::cerr << "balance: cannon " << c << " is not open at level " << tables.level << " (open: "
                << joinList(tables.cannons) << ")\n";
      return false;
    }
  for (int p : plan.pers)
    if (std::find(tables.pers.begin(), tables.pers.end(), p) == tables.pers.end()) {
      std::cerr << "balance: multiplier x" << p << " is not open at level " << tables.level << " (open: "
                << joinList(tables.pers) << ")\n";
      return false;
    }
  return true;
}

// Counts the cores in this process's affinity mask, not those of the machine, so a run pinned to 2
// of 16 cores starts 2 workers. If the mask cannot be read, one worker is used.
int coresAllowed() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
}

struct Task {
  // Not owned: the content must outlive playAll. A forked child has its own copy of the memory, so
  // the pointer holds there too.
  const balance::Content* content;
  balance::Job job;
};

/// Plays every task in worker processes, `jobs` at a time; one text result per task.
std::vector<std::string> playAll(const std::vector<Task>& tasks, int jobs, const std::string& scratch, bool quiet) {
  // Indexed by task, not by finishing order; summarizeResults relies on this.
  std::vector<std::string> results(tasks.size());
  std::map<pid_t, size_t> running;
  // `next` counts the tasks started and `done` those collected, so the difference is what is
  // running. With 5 tasks and 2 jobs, tasks 0 and 1 start, and task 2 waits until one of them
  // ends.
  size_t next = 0, done = 0;
  // One file per task index, so children running side by side do not write over each other.
  auto resultPath = [&](size_t i) { return scratch + "/job_" + std::to_string(i) + ".txt"; };
  while (done < tasks.size()) {
    while (next < tasks.size() && static_cast<int>(running.size()) < jobs) {
      // Text still buffered in stdio would be copied into the child, which could print it a second
      // time.
      std::fflush(nullptr);
      const pid_t pid = ::fork();
      if (pid == 0) {
        const Task& t = tasks[next];
        std::string text;
        // For a level job `seconds` is the longest time to play, not a fixed span of firing.
        if (t.job.levels) {
          text = balance::toText(balance::playLevels(*t.content, t.job.settings.seed, t.job.settings.seconds,
                                                     t.job.untilFirstSkill));
        } else {
          text = balance::toText(balance::playRun(*t.content, t.job.settings));
        }
        // The child leaves at once, without the exit handlers and static destructors it inherited
        // from the parent. Its exit status says only whether the file was written; whether the run
        // itself worked is told by the text.
        std::_Exit(writeFile(resultPath(next), text) ? 0 : 1);
      }
      if (pid < 0) {
        std::perror("balance: fork");
        std::exit(1);
      }
      running[pid] = next++;
    }
    int status = 0;
    const pid_t pid = ::wait(&status);
    if (pid < 0) break;
    auto it = running.find(pid);
    // Only children started by this loop are counted; another child of the process is passed over.
    if (it == running.end()) continue;
    // The file is read even when the child ended badly. A missing one gives an empty text, and the
    // task still counts as done, so the loop comes to its end.
    results[it->second] = readFile(resultPath(it->second));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      std::cerr << "balance: run " << it->second << " ended badly (status " << status << ")\n";
    running.erase(it);
    ++done;
    if (!quiet && done % 20 == 0) std::cerr << "balance: " << done << " of " << tasks.size() << " runs\n";
  }
  return results;
}

/// Summaries of the runs of one set of tables; `failed` counts the runs without a result.
balance::Summary summarizeResults(const std::vector<balance::Job>& jobs, const std::vector<std::string>& texts,
                                  size_t offset, const Tables& tables, const std::string& docText, int* failed) {
  // Sized like `jobs`, with a default entry at the places of level runs, so that index i means the
  // same job in both lists.
  std::vector<balance::RunResult> runs(jobs.size());
  balance::LevelRunResult levels;
  std::vector<balance::LevelRunResult> newPlayers;
  for (size_t i = 0; i < jobs.size(); ++i) {
    if (jobs[i].levels) {
      balance::LevelRunResult r;
      // With 10 jobs per set of tables, texts 0 to 9 belong to the edited tables and 10 to 19 to
      // the shipped ones; `offset` is 0 or 10.
      if (!balance::fromText(texts[offset + i], &r) || !r.ok) {
        std::cerr << "balance: level run: " << (r.error.empty() ? "no result" : r.error) << "\n";
        ++*failed;
      }
      if (jobs[i].untilFirstSkill) newPlayers.push_back(r);
      else levels = r;
    } else {
      balance::fromText(texts[offset + i], &runs[i]);
      // `ok` starts out false in a new RunResult, and this flag alone decides whether a firing run
      // counts as failed.
      if (!runs[i].ok) {
        std::cerr << "balance: run failed: " << runs[i].error << "\n";
        ++*failed;
      }
    }
  }
  balance::Summary s = balance::summarize(jobs, runs, levels, newPlayers);
  s.allKinds = tables.kinds;
  s.kindNames = tables.kindNames;
  s.unlocks = tables.unlocks;
  // What the document promises, for the warnings.
  s.promised = balance::promisedMinutes(docText);
  balance::promisedFirstSkill(docText, &s.promisedFirstSkill);
  balance::promisedReturn(docText, &s.promisedReturnLow, &s.promisedReturnHigh);
  // Comes last, so that the summary it is given already holds the kinds, unlocks and promises set
  // above.
  balance::addWarnings(&s, s.promised);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  balance::Plan plan;
  balance::Content shipped;
  shipped.resDir = programFolder() + "/../res";
  std::string tablesDir, outPath, docPath, summaryPath;
  int jobs = coresAllowed();
  bool quiet = false, lowestPer = false;
  long long minRolls = 500;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Moves `i` on to the value, so the loop does not read it as an option. The next argument is
    // taken whatever it looks like, even with leading dashes; when there is none, the program ends
    // here.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "balance: " << arg << " needs a value\n" << kUsage;
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--hours") plan.hours = std::atof(value().c_str());
    else if (arg == "--runs") plan.runs = std::atoi(value().c_str());
    else if (arg == "--seed") plan.seed = static_cast<uint32_t>(std::strtoul(value().c_str(), nullptr, 10));
    else if (arg == "--level") {
      long long lv = 0;
      if (!parseInt(value(), &lv) || lv < 1) {
        // value() has already moved `i`, so argv[i] is the level as it was typed.
        std::cerr << "balance: --level " << argv[i] << " is outside the level table (levels start at 1)\n";
        return 2;
      }
      plan.level = static_cast<int>(lv);
    }
    else if (arg == "--cannons" || arg == "--pers") {
      std::string bad;
      if (!parseList(value(), arg == "--cannons" ? &plan.cannons : &plan.pers, &bad)) {
        std::cerr << "balance: " << arg << " takes whole numbers separated by commas, not '" << bad << "'\n";
        return 2;
      }
    }
    else if (arg == "--lowest-per") lowestPer = true;
    else if (arg == "--no-effects") plan.effects = false;
    else if (arg == "--no-levels") plan.levels = false;
    else if (arg == "--level-hours") plan.levelHours = std::atof(value().c_str());
    else if (arg == "--new-players") {
      long long n = 0;
      if (!parseInt(value(), &n) || n < 0) {
        std::cerr << "balance: --new-players takes a whole number of at least 0\n";
        return 2;
      }
      plan.newPlayers = static_cast<int>(n);
    }
    else if (arg == "--tables") tablesDir = value();
    else if (arg == "--res") shipped.resDir = value();
    else if (arg == "--jobs") {
      long long n = 0;
      if (!parseInt(value(), &n) || n < 1) {
        std::cerr << "balance: --jobs takes a whole number of at least 1\n";
        return 2;
      }
      jobs = static_cast<int>(n);
    }
    else if (arg == "--out") outPath = value();
    else if (arg == "--doc") docPath = value();
    else if (arg == "--summary") summaryPath = value();
    else if (arg == "--min-rolls") minRolls = std::atoll(value().c_str());
    else if (arg == "--quiet") quiet = true;
    else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else {
      std::cerr << "balance: unknown option " << arg << "\n" << kUsage;
      return 2;
    }
  }
  // atof and atoi give 0 for text that is no number, so `--hours abc` ends here too.
  if (plan.hours <= 0.0 || plan.runs < 1) {
    std::cerr << "balance: --hours and --runs must be positive\n";
    return 2;
  }
  if (!fs::exists(shipped.resDir + "/gres/dat/ini.dat")) {
    std::cerr << "balance: no game content at " << shipped.resDir << " (give --res)\n";
    return 1;
  }

  // mkdtemp replaces the X's in place, so this must be a writable array. The unique name keeps the
  // job files of programs running side by side apart.
  char scratchName[] = "/tmp/balance-XXXXXX";
  if (!::mkdtemp(scratchName)) {
    std::perror("balance: mkdtemp");
    return 1;
  }
  const std::string scratch = scratchName;
  // The edited tables reach the game as "gres/dat" of a folder searched first.
  balance::Content edited = shipped;
  if (!tablesDir.empty()) {
    if (!fs::is_directory(tablesDir)) {
      std::cerr << "balance: no folder " << tablesDir << "\n";
      fs::remove_all(scratch);
      return 1;
    }
    if (!checkTablesFolder(tablesDir)) {
      fs::remove_all(scratch);
      return 1;
    }
    // Gives the folder the "gres/dat" layout the overlay needs, without copying any table.
    edited.overlayDir = scratch + "/tables";
    fs::create_directories(edited.overlayDir + "/gres");
    // The target is made absolute because a relative one would be resolved from the link's own
    // folder, not from the working directory.
    fs::create_symlink(fs::absolute(tablesDir), edited.overlayDir + "/gres/dat");
  }

  // Read even without `--doc`, since the promises behind the warnings come from it.
  const std::string docText = readFile(docPath.empty() ? programFolder() + "/../../../docs/balance.md" : docPath);
  const Tables shippedTables = readTables(shipped, plan.level);
  const Tables editedTables = readTables(edited, plan.level);
  // Defaults and checks follow the tables that are under test; the shipped ones only serve the
  // comparison.
  const Tables& tables = tablesDir.empty() ? shippedTables : editedTables;
  if (!checkPlan(plan, tables, tables.topLevel)) {
    fs::remove_all(scratch);
    return 2;
  }
  const std::vector<int> cannons = plan.cannons.empty() ? tables.cannons : plan.cannons;
  std::vector<int> pers = plan.pers;
  // Front and back count as lowest and highest, which holds while the level table opens
  // multipliers in rising order. {1, 2, 5, 10} gives 1 and 10, or just 1 with `--lowest-per`; a
  // single open multiplier is not queued twice.
  if (pers.empty() && !tables.pers.empty()) {
    pers.push_back(tables.pers.front());
    if (!lowestPer && tables.pers.back() != tables.pers.front()) pers.push_back(tables.pers.back());
  }
  const std::vector<balance::Job> jobList = balance::planJobs(plan, cannons, pers);
  std::vector<Task> tasks;
  // The edited set must go in first: it is read from offset 0 and the shipped set from
  // jobList.size().
  for (const balance::Job& j : jobList) tasks.push_back({&edited, j});
  if (!tablesDir.empty())
    for (const balance::Job& j : jobList) tasks.push_back({&shipped, j});
  if (!quiet) std::cerr << "balance: " << tasks.size() << " runs on " << jobs << " workers\n";

  int failed = 0;
  const std::vector<std::string> texts = playAll(tasks, jobs, scratch, quiet);
  const balance::Summary summary = summarizeResults(jobList, texts, 0, tables, docText, &failed);
  balance::Summary before;
  if (!tablesDir.empty())
    before = summarizeResults(jobList, texts, jobList.size(), shippedTables, docText, &failed);
  // All results are in memory by now. Removing the tree deletes the link to the edited tables, not
  // the folder it points to.
  fs::remove_all(scratch);

  std::ostringstream command;
  command << "balance";
  // The progress switch says nothing about what was played, so the line leaves it out.
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) != "--quiet") command << ' ' << argv[i];
  std::string report = "Made by `" + command.str() + "`" +
                       (tablesDir.empty() ? "" : "; edited tables from " + tablesDir + ", shipped ones in brackets") +
                       ".\n\n";
  // The plots are linked only where they are written: beside the document.
  report += balance::reportMarkdown(summary, plan, tablesDir.empty() ? nullptr : &before,
                                    docPath.empty() ? std::string() : "./");
  if (!docPath.empty()) {
    const fs::path folder = fs::path(docPath).parent_path();
    const std::string returnsPng = (folder / "balance_return.png").string();
    const std::string levelsPng = (folder / "balance_levels.png").string();
    // The plot shades the band the document promises every cannon.
    double low = 0.0, high = 0.0;
    if (!balance::promisedReturn(docText, &low, &high))
      std::cerr << "balance: " << docPath << " states no \"Promised return in play\"; the plot shows no band\n";
    // A failed plot only gives a message, while a document that cannot be written ends the program
    // with 1.
    if (!balance::plotReturns(summary, low, high, returnsPng) ||
        (plan.levels && !balance::plotLevels(summary, levelsPng)))
      std::cerr << "balance: a plot could not be written\n";
    if (!writeFile(docPath, balance::replaceGenerated(docText, report))) {
      std::cerr << "balance: cannot write " << docPath << "\n";
      return 1;
    }
  }
  // `--out` and `--doc` can be combined; the report goes to standard output only when neither is
  // given.
  if (!outPath.empty()) {
    if (!writeFile(outPath, report)) return 1;
  } else if (docPath.empty()) {
    std::cout << report;
  }
  if (!summaryPath.empty() && !writeFile(summaryPath, balance::summaryText(summary, minRolls))) return 1;
  for (const std::string& w : summary.warnings) std::cerr << "balance: warning: " << w << "\n";
  // The outputs are written even if runs failed; the exit status tells scripts that the figures
  // rest on fewer runs.
  if (failed > 0) {
    std::cerr << "balance: " << failed << " run(s) failed; the report leaves them out\n";
    return 1;
  }
  return 0;
}

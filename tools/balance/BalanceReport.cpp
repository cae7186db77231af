// Adding the balance runs up, the warnings, and the report's text.
#include "tools/balance/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <set>
#include <sstream>

namespace balance {

namespace {

// Formats one number through a printf pattern, which must take exactly one double: "%.3f" with
// 0.98765 gives "0.988". snprintf cuts the text at 63 characters, so a longer pattern loses its
// end but never overruns the buffer.
std::string fmt(const char* format, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

/// Linear interpolation between the order statistics.
double percentile(std::vector<double> v, double q) {
  // Without this return the size minus one below would wrap around on an empty list. Callers
  // therefore get 0 for "no measurements".
  if (v.empty()) return 0.0;
  // The vector came in by value, so sorting it leaves the caller's order alone.
  std::sort(v.begin(), v.end());
  // With 10, 20, 30, 40 and q = 0.5 the position is 1.5: lo is 1, hi is 2, and the result is 20 +
  // 10 * 0.5 = 25.
  const double at = q * static_cast<double>(v.size() - 1);
  const size_t lo = static_cast<size_t>(std::floor(at));
  // At q = 1 lo is already the last index; the limit keeps hi from reading past the end.
  const size_t hi = std::min(v.size() - 1, lo + 1);
  return v[lo] + (v[hi] - v[lo]) * (at - static_cast<double>(lo));
}

// Adds the runs of one group up into one Figure per bet (cannon and multiplier). jobs and runs go
// in step: runs[i] is the result of jobs[i]. Level jobs and failed runs are left out, so a bet
// whose runs all failed gets no Figure. When rolls is not null the roll counts are added to what
// it already holds.
std::vector<Figure> figures(const std::vector<Job>& jobs, const std::vector<RunResult>& runs, const std::string& group,
                            std::map<int, RollCount>* rolls) {
  std::vector<Figure> out;
  std::map<std::pair<int, int>, std::vector<size_t>> byBet;
  // The map sorts by bet, so the order of first appearance is kept apart. The report's rows and
  // find() with per 0 both rest on that order.
  std::vector<std::pair<int, int>> order;
  for (size_t i = 0; i < jobs.size(); ++i) {
    if (jobs[i].levels || jobs[i].group != group || !runs[i].ok) continue;
    const std::pair<int, int> bet(jobs[i].settings.cannon, jobs[i].settings.per);
    if (!byBet.count(bet)) order.push_back(bet);
    byBet[bet].push_back(i);
  }
  for (const auto& bet : order) {
    Figure f;
    f.cannon = bet.first;
    f.per = bet.second;
    long long paid = 0, won = 0, supers = 0;
    double seconds = 0.0;
    std::vector<double> rets;
    for (size_t i : byBet[bet]) {
      const RunResult& r = runs[i];
      paid += r.paid;
      won += r.won;
      supers += r.supers;
      seconds += r.seconds;
      rets.push_back(r.ret());
      for (const auto& [kind, n] : r.catches) f.catches[kind] += n;
      if (rolls) {
        for (const auto& [chance, c] : r.rolls) {
          (*rolls)[chance].rolls += c.rolls;
          (*rolls)[chance].caught += c.caught;
        }
      }
    }
    f.runs = static_cast<int>(rets.size());
    // The return is pooled, not the mean of the runs' returns: 90 won of 100 paid and 330 won of
    // 300 paid give 420 / 400 = 1.05, while the mean of 0.9 and 1.1 would be 1.0. The percentiles
    // below do use the single runs, as they show the spread.
    f.ret = paid > 0 ? static_cast<double>(won) / static_cast<double>(paid) : 0.0;
    f.p5 = percentile(rets, 0.05);
    f.p95 = percentile(rets, 0.95);
    const double minutes = seconds / 60.0;
    f.hours = seconds / 3600.0;
    // Winnings less bets, so this is negative for a cannon that returns less than it costs.
    f.coinsPerMinute = minutes > 0 ? static_cast<double>(won - paid) / minutes : 0.0;
    f.betPerMinute = minutes > 0 ? static_cast<double>(paid) / minutes : 0.0;
    f.supersPerHour = f.hours > 0 ? static_cast<double>(supers) / f.hours : 0.0;
    out.push_back(f);
  }
  return out;
}

}  // namespace

// The bonus switches the report compares with the plain game. The key is also the group name of
// the jobs, which is how summarize finds their runs again, and the list's order is the order of
// the table's columns. Each apply changes a single setting and leaves the rest of the job as
// planned.
const std::vector<Effect>& effects() {
  static const std::vector<Effect> list = {
      {"combo", "combo bonuses off", [](RunSettings* s) { s->combo = false; }},
      {"super", "super mode off", [](RunSettings* s) { s->super = false; }},
      {"level", "level catch bonus off", [](RunSettings* s) { s->levelBonus = false; }},
      {"aim", "aim held on", [](RunSettings* s) { s->aim = true; }},
      {"side", "side cannons held on", [](RunSettings* s) { s->sideCannons = true; }},
  };
  return list;
}

// Lists all runs to play: the level run, the new players, the plain bets, then the bonus switches.
// Seeds of the bet runs come from a job's place in this list, so adding or moving a block changes
// the seeds, and with them the figures, of everything after it.
std::vector<Job> planJobs(const Plan& plan, const std::vector<int>& cannons, const std::vector<int>& pers) {
  std::vector<Job> jobs;
  // The level run is the longest: it goes first, beside the others.
  if (plan.levels) {
    Job job;
    job.group = "levels";
    job.levels = true;
    job.settings.seed = plan.seed;
    job.settings.seconds = plan.levelHours * 3600.0;
    jobs.push_back(job);
  }
  // New players, each on a seed of its own apart from the other runs'.
  for (int k = 0; plan.levels && k < plan.newPlayers; ++k) {
    // The loop also tests plan.levels: with the level run off no new players are planned either.
    Job job;
    job.group = "newplayer";
    job.levels = true;
    job.untilFirstSkill = true;
    // The bet runs count up from plan.seed by list position, so the offset keeps the two ranges
    // apart as long as the list stays below 100000 jobs.
    job.settings.seed = plan.seed + 100000u + static_cast<uint32_t>(k);
    job.settings.seconds = kNewPlayerSeconds;
    jobs.push_back(job);
  }
  // At least one run, which also keeps the next line from dividing by zero.
  const int runs = std::max(1, plan.runs);
  // plan.hours is the total for one bet, shared among its runs: 2 hours in 8 runs make 900 seconds
  // each. More runs mean shorter runs, not more game time.
  const double seconds = plan.hours * 3600.0 / runs;
  // Appends exactly count jobs at the end of the list. The loop over the switches relies on this
  // when it reaches back for the jobs it has just added.
  auto add = [&](const std::string& group, int cannon, int per, double span, int count) {
    for (int k = 0; k < count; ++k) {  // NOLINT: k only counts
      Job job;
      job.group = group;
      job.settings.cannon = cannon;
      job.settings.per = per;
      job.settings.level = plan.level;
      job.settings.seconds = span;
      // Every run its own seed (and clock start): the sea differs from run to run
      // and from bet to bet, so that the figures are independent measurements.
      job.settings.seed = plan.seed + static_cast<uint32_t>(jobs.size());
      jobs.push_back(job);
    }
  };
  for (int cannon : cannons)
    for (int per : pers) add("base", cannon, per, seconds, runs);
  if (plan.effects && !pers.empty()) {
    // Each switch plays an eighth of the time at the lowest multiplier.
    const int count = std::max(1, runs / 2);
    for (const Effect& e : effects()) {
      for (int cannon : cannons) {
        // pers.front() is taken as the lowest multiplier, so pers must come in ascending order.
        // With 2 hours and 8 runs a switch gets 900 seconds in 4 runs of 225 seconds.
        add(e.key, cannon, pers.front(), plan.hours * 3600.0 / 8.0 / count, count);
        // The switch is set on the finished jobs, the last count entries, so that they differ from
        // plain jobs in that setting besides seed and length.
        for (size_t i = jobs.size() - static_cast<size_t>(count); i < jobs.size(); ++i) e.apply(&jobs[i].settings);
      }
    }
  }
  return jobs;
}

// Turns raw results into the figures of the report. The level run and the new players come in as
// arguments of their own, since figures() skips level jobs. The kinds and their names, the unlocks
// and the promised values are not set here; they must be filled in before addWarnings and
// reportMarkdown read them.
Summary summarize(const std::vector<Job>& jobs, const std::vector<RunResult>& runs, const LevelRunResult& levels,
                  const std::vector<LevelRunResult>& newPlayers) {
  Summary s;
  for (const LevelRunResult& p : newPlayers) {
    // A failed run counts neither as a player who got there nor as one who is stuck.
    if (!p.ok) continue;
    if (p.firstFishAt >= 0.0) s.firstFishSeconds.push_back(p.firstFishAt);
    // A negative time means the skill was not reached. The first fish was already recorded above,
    // so a stuck player still counts there.
    if (p.firstSkillAt < 0.0) {
      ++s.newPlayersStuck;
      continue;
    }
    s.firstSkillSeconds.push_back(p.firstSkillAt);
    s.firstSkill = p.firstSkill;
    // Looks for the level gained at the very moment the skill opened, which needs the two times to
    // be exactly equal. If several levels share that moment, or players differ, the lowest is
    // kept; 0 means none found yet.
    for (const auto& [lv, t] : p.reachedAt)
      if (t == p.firstSkillAt && (s.firstSkillLevel == 0 || lv < s.firstSkillLevel)) s.firstSkillLevel = lv;
  }
  // Only the plain runs hand over their rolls; the switched runs pass null below, so the check of
  // the catch rule sees the plain game alone.
  s.base = figures(jobs, runs, "base", &s.rolls);
  for (const Effect& e : effects()) {
    std::vector<Figure> f = figures(jobs, runs, e.key, nullptr);
    // A switch without results gets no entry, and the report then drops its column.
    if (!f.empty()) s.effects[e.key] = f;
  }
  for (const auto& [lv, t] : levels.reachedAt) s.levelMinutes[lv] = t / 60.0;
  return s;
}

// Reads the promised minutes per level from the document. The row "| 5 | 300 | x2 | 4.5 | 12 | net
// |" gives 4.5 for level 5. Headings and separator rows fail the pattern because the first cell
// must be a whole number, and so must the needs and total cells. If a level appears twice the
// later row wins.
std::map<int, double> promisedMinutes(const std::string& docText) {
  // Rows of the hand-written level table: | level | needs | bet | minutes | total | unlocks |
  std::map<int, double> out;
  static const std::regex row(R"(^\|\s*(\d+)\s*\|\s*\d+\s*\|[^|]*\|\s*([0-9.]+)\s*\|\s*\d+\s*\|)");
  std::istringstream in(docText);
  std::string line;
  while (std::getline(in, line)) {
    std::smatch m;
    if (std::regex_search(line, m, row)) out[std::stoi(m[1])] = std::stod(m[2]);
  }
  return out;
}

// Finds the first sentence of this exact wording: "Promised return in play: 0.92 to 0.98" gives
// 0.92 and 0.98. When it is absent the result is false and both outputs keep their old values.
bool promisedReturn(const std::string& docText, double* low, double* high) {
  static const std::regex line(R"(Promised return in play: ([0-9.]+) to ([0-9.]+))");
  std::smatch m;
  if (!std::regex_search(docText, m, line)) return false;
  *low = std::stod(m[1]);
  *high = std::stod(m[2]);
  return true;
}

// Works like promisedReturn: the wording must match to the letter, including the " s" after the
// number, and without a match *seconds is left untouched.
bool promisedFirstSkill(const std::string& docText, double* seconds) {
  static const std::regex line(R"(Promised first skill: within ([0-9.]+) s)");
  std::smatch m;
  if (!std::regex_search(docText, m, line)) return false;
  *seconds = std::stod(m[1]);
  return true;
}

// Compares the measured figures with the promises and appends a line for each miss. Earlier
// warnings are not cleared, so a second call on the same summary would repeat them.
void addWarnings(Summary* s, const std::map<int, double>& promised) {
  if (s->newPlayersStuck > 0)
    s->warnings.push_back(std::to_string(s->newPlayersStuck) + " new players did not reach the first skill in " +
                          fmt("%.0f", kNewPlayerSeconds) + " s");
  // A promise of 0 turns this test off. Only players who reached a skill enter the percentile; the
  // stuck ones have their own warning above.
  if (s->promisedFirstSkill > 0.0 && !s->firstSkillSeconds.empty() &&
      percentile(s->firstSkillSeconds, 0.9) > s->promisedFirstSkill)
    s->warnings.push_back("one new player in ten reached the first skill after " +
                          fmt("%.0f", percentile(s->firstSkillSeconds, 0.9)) + " s or later, the document promises " +
                          fmt("%.0f", s->promisedFirstSkill) + " s");
  // Filled from the plain runs alone: a kind caught only with a switch set still counts as never
  // caught.
  std::set<int> caught;
  for (const Figure& f : s->base) {
    const std::string figure = "cannon " + std::to_string(f.cannon) + " x" + std::to_string(f.per) + " returns " +
                               fmt("%.3f", f.ret);
    if (f.ret > 1.0) s->warnings.push_back(figure + " of what it costs");
    // Figures print with three decimals; the band is kept to what they show.
    const double shown = std::round(f.ret * 1000.0) / 1000.0;
    // With a band up to 0.98, a return of 0.9803 shows as 0.980 and passes, while 0.9806 shows as
    // 0.981 and is reported. If the high end is not above the low end there is no band to test.
    if (s->promisedReturnHigh > s->promisedReturnLow &&
        (shown < s->promisedReturnLow || shown > s->promisedReturnHigh))
      s->warnings.push_back(figure + ", outside the promised " + fmt("%.2f", s->promisedReturnLow) + " to " +
                            fmt("%.2f", s->promisedReturnHigh));
    for (const auto& [kind, n] : f.catches)
      if (n > 0) caught.insert(kind);
  }
  for (int kind : s->allKinds)
    if (!caught.count(kind)) s->warnings.push_back("fish kind " + std::to_string(kind) + " was never caught");
  // A level's promised minutes count from the level before it.
  for (const auto& [lv, minutes] : s->levelMinutes) {
    // levelMinutes holds the moment a level was reached, so the time spent in level 3 is the entry
    // of 4 less the entry of 3. Reached at 10.0 and 16.5 minutes, level 3 took 6.5, which is held
    // against the promise in row 3. Levels lacking either value are skipped.
    auto before = s->levelMinutes.find(lv - 1);
    auto promise = promised.find(lv - 1);
    if (before == s->levelMinutes.end() || promise == promised.end()) continue;
    const double took = minutes - before->second;
    if (took > promise->second)
      s->warnings.push_back("level " + std::to_string(lv - 1) + " took " + fmt("%.1f", took) + " minutes, " +
                            "the document promises " + fmt("%.1f", promise->second));
  }
  // The map is sorted, so its last key is the highest level reached. 0 stands for no level run,
  // which must not be reported as one that ended early.
  const int top = s->levelMinutes.empty() ? 0 : s->levelMinutes.rbegin()->first;
  if (!promised.empty() && top > 0 && top < promised.rbegin()->first)
    s->warnings.push_back("the level run ended at level " + std::to_string(top));
}

// Compares the catch rate seen with the rate the rule promises, for each chance rolled at least
// minRolls times, in ascending order of chance. A minRolls of 1 or more also keeps a count of zero
// out of the divisions.
std::vector<RollCheck> checkRolls(const std::map<int, RollCount>& rolls, long long minRolls) {
  std::vector<RollCheck> out;
  for (const auto& [chance, c] : rolls) {
    if (c.rolls < minRolls) continue;
    RollCheck r;
    r.chance = chance;
    r.rolls = c.rolls;
    r.rate = static_cast<double>(c.caught) / static_cast<double>(c.rolls);
    // A chance of 51 promises 50 / 1000 = 0.05. The limits make chances of 1 and below 0, and
    // those of 1001 and above 1.
    r.expected = std::clamp((chance - 1) / 1000.0, 0.0, 1.0);
    // The standard error of a share, sqrt(p * (1 - p) / n). For p = 0.05 and 10000 rolls it is
    // about 0.0022, so a rate of 0.0544 is about 2 errors too high. The floor of 1e-9 keeps it
    // above zero where the promise is exactly 0 or 1.
    const double se = std::sqrt(std::max(r.expected * (1.0 - r.expected), 1e-9) / static_cast<double>(c.rolls));
    r.sigmas = (r.rate - r.expected) / se;
    out.push_back(r);
  }
  return out;
}

// [SECTION] Text

namespace {

// With per 0 any multiplier fits and the first in the list is returned. The pointer leads into the
// list, so it holds only while that list lives unchanged; null means no such bet.
const Figure* find(const std::vector<Figure>& list, int cannon, int per) {
  for (const Figure& f : list)
    if (f.cannon == cannon && (per == 0 || f.per == per)) return &f;
  return nullptr;
}

// One table cell: the measured value, followed by the shipped one in brackets if there is one,
// such as "0.953 (0.941)". The member pointer picks the field, so both numbers are always the same
// quantity in the same format.
std::string beside(double edited, const Figure* shipped, double Figure::*field, const char* format) {
  std::string text = fmt(format, edited);
  if (shipped) text += " (" + fmt(format, (*shipped).*field) + ")";
  return text;
}

// The highest level reached has no successor to end it, so it shows "-".
std::string levelTook(const std::map<int, double>& minutes, int lv) {
  auto at = minutes.find(lv), next = minutes.find(lv + 1);
  if (at == minutes.end() || next == minutes.end()) return "-";
  return fmt("%.1f", next->second - at->second);
}

}  // namespace

// Builds the report as Markdown from a finished summary; addWarnings must have run before, as
// nothing is tested here. shipped may be null, which drops the brackets. An empty plotsPrefix
// drops the pictures; otherwise it is put straight before the file name and must bring its own
// separator.
std::string reportMarkdown(const Summary& s, const Plan& plan, const Summary* shipped, const std::string& plotsPrefix) {
  std::ostringstream out;
  const char* was = shipped ? " (shipped tables in brackets)" : "";
  out << "### Return per cannon and multiplier\n\n"
      << plan.hours << (plan.hours == 1.0 ? " hour" : " hours") << " of game time per cannon and multiplier in " << plan.runs
      << " seeded runs each (every run its own seed, counting up from " << plan.seed << "); the spread is the 5th and 95th percentile of the runs' own "
      << "returns" << was << ".\n\n";
  if (!plotsPrefix.empty()) out << "![Return per cannon](" << plotsPrefix << "balance_return.png)\n\n";
  out << "| Cannon | Bet | Return | 5 % | 95 % | Net coins a minute | Bet a minute | Super modes an hour |\n"
      << "|---|---|---|---|---|---|---|---|\n";
  for (const Figure& f : s.base) {
    const Figure* o = shipped ? find(shipped->base, f.cannon, f.per) : nullptr;
    out << "| " << f.cannon << " | x" << f.per << " | " << beside(f.ret, o, &Figure::ret, "%.3f") << " | "
        << beside(f.p5, o, &Figure::p5, "%.3f") << " | " << beside(f.p95, o, &Figure::p95, "%.3f") << " | "
        << beside(f.coinsPerMinute, o, &Figure::coinsPerMinute, "%.0f") << " | "
        << beside(f.betPerMinute, o, &Figure::betPerMinute, "%.0f") << " | "
        << beside(f.supersPerHour, o, &Figure::supersPerHour, "%.1f") << " |\n";
  }

  out << "\n### Catches per kind\n\nFish caught an hour at each cannon (all its multipliers together)" << was
      << ".\n\n| Kind | Coin |";
  std::vector<int> cannons;
  for (const Figure& f : s.base)
    if (std::find(cannons.begin(), cannons.end(), f.cannon) == cannons.end()) cannons.push_back(f.cannon);
  for (int c : cannons) out << " Cannon " << c << " |";
  out << "\n|---|---|";
  for (size_t i = 0; i < cannons.size(); ++i) out << "---|";
  out << "\n";
  // Catches of all the cannon's multipliers over all their hours: 30 in 1 hour and 10 in 3 hours
  // make 40 / 4 = 10.0 an hour, not the mean of the two rates.
  auto perHour = [](const std::vector<Figure>& list, int cannon, int kind) {
    long long n = 0;
    double hours = 0.0;
    for (const Figure& f : list) {
      if (f.cannon != cannon) continue;
      auto it = f.catches.find(kind);
      n += it == f.catches.end() ? 0 : it->second;
      hours += f.hours;
    }
    return hours > 0 ? static_cast<double>(n) / hours : 0.0;
  };
  // Rows follow allKinds, not the catches, so a kind that was never caught still shows, with 0.0.
  for (int kind : s.allKinds) {
    auto name = s.kindNames.find(kind);
    out << "| " << kind << " | " << (name == s.kindNames.end() ? "" : name->second) << " |";
    for (int c : cannons) {
      out << " " << fmt("%.1f", perHour(s.base, c, kind));
      if (shipped) out << " (" << fmt("%.1f", perHour(shipped->base, c, kind)) << ")";
      out << " |";
    }
    out << "\n";
  }

  if (!s.effects.empty()) {
    out << "\n### What the bonuses do\n\nReturn at the lowest multiplier with one thing changed against the plain "
        << "game (combo, super mode and level bonus on, no skills pressed); each switch plays an eighth of the "
        << "time in half as many runs" << was << ".\n\n| Cannon | Plain |";
    // The heading, the separator and the rows all walk effects() in the same order and skip the
    // same missing keys. Changing one of them alone would shift the columns.
    for (const Effect& e : effects())
      if (s.effects.count(e.key)) out << " " << e.label << " |";
    out << "\n|---|---|";
    for (const Effect& e : effects())
      if (s.effects.count(e.key)) out << "---|";
    out << "\n";
    for (int c : cannons) {
      // per 0 takes the cannon's first plain figure, which is the multiplier the switches are
      // planned with.
      const Figure* plain = find(s.base, c, 0);
      const Figure* plainWas = shipped ? find(shipped->base, c, 0) : nullptr;
      if (!plain) continue;
      out << "| " << c << " | " << beside(plain->ret, plainWas, &Figure::ret, "%.3f") << " |";
      for (const Effect& e : effects()) {
        auto it = s.effects.find(e.key);
        if (it == s.effects.end()) continue;
        const Figure* f = find(it->second, c, 0);
        const Figure* o = nullptr;
        if (shipped) {
          auto jt = shipped->effects.find(e.key);
          if (jt != shipped->effects.end()) o = find(jt->second, c, 0);
        }
        // A cannon without results for this switch still gets a cell, so that the later ones stay
        // in their columns.
        out << " " << (f ? beside(f->ret, o, &Figure::ret, "%.3f") : "-") << " |";
      }
      out << "\n";
    }
  }

  const std::vector<RollCheck> checks = checkRolls(s.rolls, 2000);
  if (!checks.empty()) {
    out << "\n### The catch rule in play\n\nEvery roll of the plain runs by its chance (with more than 2000 rolls): "
        << "the rate seen against (chance - 1) / 1000, and how many standard errors apart.\n\n"
        << "| Chance | Rolls | Caught | Promised | Off by |\n|---|---|---|---|---|\n";
    for (const RollCheck& r : checks)
      out << "| " << r.chance << " | " << r.rolls << " | " << fmt("%.4f", r.rate) << " | " << fmt("%.4f", r.expected)
          << " | " << fmt("%+.1f", r.sigmas) << " |\n";
  }

  if (!s.levelMinutes.empty()) {
    out << "\n### Level curve\n\nA new player (cannon 1, x1, coins enough) firing at the nearest fish at the cannon's "
        << "rate; the scene opens the cannons and multipliers as the levels come" << was << ".\n\n";
    if (!plotsPrefix.empty()) out << "![Level curve](" << plotsPrefix << "balance_levels.png)\n\n";
    out << "| Level | Reached after (min) | Took (min) | Promised (min) | Unlocks on reaching it |\n|---|---|---|---|---|\n";
    for (const auto& [lv, minutes] : s.levelMinutes) {
      std::string took = levelTook(s.levelMinutes, lv);
      if (shipped) took += " (" + levelTook(shipped->levelMinutes, lv) + ")";
      // Here the row's own level is looked up, because levelTook counts from reaching lv to
      // reaching lv + 1. addWarnings stands one level further on and so asks for lv - 1.
      auto promise = s.promised.find(lv);
      auto unlock = s.unlocks.find(lv);
      out << "| " << lv << " | " << fmt("%.1f", minutes) << " | " << took << " | "
          << (promise == s.promised.end() ? "-" : fmt("%.1f", promise->second)) << " | "
          << (unlock == s.unlocks.end() ? "" : unlock->second) << " |\n";
    }
  }
  // If every new player got stuck this section is left out, and only the warning tells of it.
  if (!s.firstSkillSeconds.empty()) {
    // Takes the summary as an argument so that the measured and the shipped times are worded
    // alike. The percentile at 1.0 is the largest value, the slowest player.
    auto secondsOf = [](const Summary& of) {
      return fmt("%.0f", percentile(of.firstSkillSeconds, 0.5)) + " s at the median, " +
             fmt("%.0f", percentile(of.firstSkillSeconds, 0.9)) + " s for nine in ten and " +
             fmt("%.0f", percentile(of.firstSkillSeconds, 1.0)) + " s at the slowest";
    };
    out << "\n### A new player's first skill\n\n" << s.firstSkillSeconds.size() + s.newPlayersStuck
        << " new players (level 1, cannon 1, x1), each on a seed of its own, firing at the nearest fish at the "
        << "cannon's rate from the moment the sea opens: the first skill (" << s.firstSkill << ", on reaching level "
        << s.firstSkillLevel << ") opens after " << secondsOf(s);
    if (shipped && !shipped->firstSkillSeconds.empty()) out << " (" << secondsOf(*shipped) << ")";
    if (s.newPlayersStuck > 0) out << "; " << s.newPlayersStuck << " never reached it";
    if (s.promisedFirstSkill > 0.0)
      out << "; promised: nine in ten within " << fmt("%.0f", s.promisedFirstSkill) << " s";
    out << ".";
    if (!s.firstFishSeconds.empty())
      out << " The first fish showed on the screen after " << fmt("%.1f", percentile(s.firstFishSeconds, 0.5))
          << " s at the median and " << fmt("%.1f", percentile(s.firstFishSeconds, 1.0)) << " s at the slowest.";
    out << "\n";
  }

  out << "\n### Warnings\n\n";
  if (s.warnings.empty()) out << "None.\n";
  for (const std::string& w : s.warnings) out << "- " << w << "\n";
  return out.str();
}

// The results as plain lines, each a keyword followed by fields in a fixed order, split by spaces.
// Sections without data write no line.
std::string summaryText(const Summary& s, long long minRolls) {
  std::ostringstream out;
  // Six significant digits, not six decimals: 0.9534217 is written as 0.953422.
  out.precision(6);
  for (const Figure& f : s.base)
    out << "return " << f.cannon << ' ' << f.per << ' ' << f.ret << ' ' << f.p5 << ' ' << f.p95 << ' ' << f.runs << '\n';
  for (const RollCheck& r : checkRolls(s.rolls, minRolls))
    out << "roll " << r.chance << ' ' << r.rolls << ' ' << r.rate << ' ' << r.expected << ' ' << r.sigmas << '\n';
  // Also written when nobody reached a skill: percentile then gives 0 for the empty list, so three
  // stuck players read "firstskill 0 0 0 3 3". The last two fields are the players in all and
  // those stuck.
  if (!s.firstSkillSeconds.empty() || s.newPlayersStuck > 0)
    out << "firstskill " << percentile(s.firstSkillSeconds, 0.5) << ' ' << percentile(s.firstSkillSeconds, 0.9) << ' '
        << percentile(s.firstSkillSeconds, 1.0) << ' ' << s.firstSkillSeconds.size() + s.newPlayersStuck << ' '
        << s.newPlayersStuck << '\n';
  if (!s.firstFishSeconds.empty())
    out << "firstfish " << percentile(s.firstFishSeconds, 0.5) << ' ' << percentile(s.firstFishSeconds, 1.0) << ' '
        << s.firstFishSeconds.size() << '\n';
  for (const std::string& w : s.warnings) out << "warning " << w << '\n';
  return out.str();
}

}  // namespace balance

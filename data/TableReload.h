// Reading one data table again while the game runs (live tuning): the new
// text is parsed and checked against the table's rules first, and only a
// text that passes replaces the table; anything wrong leaves every table as
// it was and says what and where. Records already handed out stay valid: a
// fish swimming with the old fish record keeps it, the next one born gets the
// new one.
#pragma once

#include <functional>
#include <string>

namespace data {

struct ReloadResult {
  bool ok = false;
  std::string file;     ///< bare name, "fish.dat"
  int line = 0;         ///< line of the mistake (0: none to name)
  std::string message;  ///< what is wrong, empty when ok
  /// "fish.dat reloaded", or "fish.dat line 12: catch_chances[2] is 1500, more than 1000".
  std::string toast() const;
};

/// Reads the current source text of another table (a bare name); false when it has none.
using TableSourceReader = std::function<bool(const std::string& file, std::string* text)>;

/// Loads `text` as the table `file` ("fish.dat"). Tables that copy records
/// out of it while loading (the fish drops and task rewards copy items) are
/// loaded again with it, from `readSource` (or, without a source, from the
/// game's own file). From then on the game reads the table from this text.
ReloadResult reloadTable(const std::string& file, const std::string& text, const TableSourceReader& readSource = {});

/// Lets the fish records kept for fish born before a reload go; only for a
/// moment when no fish can hold one (no play scene runs).
void dropRetiredTables();

/// The game path of a table file: "gres/dat/" + file.
std::string tablePath(const std::string& file);

}  // namespace data

/*
 * Keeps a fixed map of files with the stamp each had when last seen, and reports those whose stamp
 * moves. The constructor fills the map and sets the baseline; poll takes fresh stamps through the
 * same stampOf, compares them and stores the new ones. Polling adds no entries, so a file created
 * later needs a new ContentWatch.
 */
#include "host/desktop/tools/ContentWatch.h"

#include <sys/stat.h>

#include <filesystem>

#include "engine/base/Clock.h"

namespace host {

namespace fs = std::filesystem;

namespace {

bool endsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

ContentWatch::ContentWatch(std::vector<Folder> folders, uint64_t intervalMs)
    : _folders(std::move(folders)), _intervalMs(intervalMs), _lastLook(engine::Clock::current().nowMillis()) {
  // Walks the member, since the parameter was moved from above. The error code turns a folder that
  // cannot be opened into an empty walk, and subfolders are not entered.
  for (const Folder& folder : _folders) {
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.dir, ec)) {
      if (!entry.is_regular_file(ec)) continue;
      const std::string name = entry.path().filename().string();
      bool wanted = false;
      for (const std::string& ending : folder.endings) wanted = wanted || endsWith(name, ending);
      if (!wanted || name.empty() || name[0] == '.') continue;  // editors' hidden swap files
      const std::string source = entry.path().string();
      _files[source] = File{Change{source, folder.gamePrefix + name, name}, stampOf(source)};
    }
  }
}

ContentWatch::Stamp ContentWatch::stampOf(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return Stamp{};
  return Stamp{static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec,
               static_cast<long long>(st.st_size)};
}

std::vector<ContentWatch::Change> ContentWatch::poll() {
  std::vector<Change> changed;
  const uint64_t now = engine::Clock::current().nowMillis();
  // With an interval of 250 and the last look at 1000, a call at 1249 returns empty and one at
  // 1250 looks.
  if (now - _lastLook < _intervalMs) return changed;
  _lastLook = now;
  for (auto& [source, file] : _files) {
    const Stamp stamp = stampOf(source);
    // A file being replaced (saved through a temporary and a rename) is
    // missing for a moment: it is looked at again when it is back.
    if (stamp.size < 0 || !(stamp != file.stamp)) continue;
    file.stamp = stamp;
    changed.push_back(file.where);
  }
  return changed;
}

std::vector<ContentWatch::Folder> ContentWatch::contentFolders(const std::string& sourceDir) {
  return {
      {sourceDir + "/dat", "gres/dat/", {".dat"}},
      {sourceDir + "/ui", "gres/ui/", {".gui"}},
      {sourceDir + "/ani", "gres/ani/", {".ani", ".gui"}},
  };
}

}  // namespace host

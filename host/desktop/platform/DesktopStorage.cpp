/*
 * Loads, saves and sets aside whole store files, and works out the folder they belong in. Saving
 * goes through the atomic writer, whose failure text is kept until the next save clears it.
 */
#include "host/desktop/platform/DesktopStorage.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "host/desktop/platform/AtomicFile.h"

namespace host {

namespace {
bool isPlainFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

std::optional<std::string> DesktopStorage::load(const std::string& path) {
  // Opening a folder for reading can succeed on Linux, so the type is checked first.
  if (!isPlainFile(path)) return std::nullopt;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;  // first run: nothing stored yet
  std::string text;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  std::fclose(file);
  return text;
}

bool DesktopStorage::save(const std::string& path, const std::string& text) {
  _lastSaveError.clear();
  return writeFileAtomically(path, text.data(), text.size(), &_lastSaveError);
}

void DesktopStorage::setAside(const std::string& path) {
  if (!isPlainFile(path)) return;
  for (int n = 1; n < 10000; ++n) {
    // With ".damaged-1" taken, the next try is ".damaged-2". The probe matters because rename
    // would silently replace an existing target; after 9999 taken names the file stays where it
    // is.
    const std::string target = path + ".damaged-" + std::to_string(n);
    if (std::FILE* f = std::fopen(target.c_str(), "rb")) {
      std::fclose(f);
      continue;
    }
    std::rename(path.c_str(), target.c_str());
    return;
  }
}

std::string DesktopStorage::userFolder(const std::string& appFolder) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (appFolder.empty()) return "./";
  // A variable that is set but empty counts as unset.
  if (xdg && *xdg) return std::string(xdg) + "/" + appFolder + "/";
  if (home && *home) return std::string(home) + "/.local/share/" + appFolder + "/";
  return "./";
}

void DesktopStorage::makeFolder(const std::string& folder) { makeFolders(folder); }

}  // namespace host

// The desktop's key-value store medium: one XML file per store, written
// atomically (AtomicFile), in $XDG_DATA_HOME/<game>/ or
// ~/.local/share/<game>/ unless the program names another file (--store).
#pragma once

#include "engine/platform/KeyValueStorage.h"

namespace host {

class DesktopStorage : public engine::KeyValueStorage {
 public:
  std::optional<std::string> load(const std::string& path) override;
  /// Nothing stored when `path` is no plain file (a folder, a device): it
  /// is neither read nor, by setAside, moved.
  bool save(const std::string& path, const std::string& text) override;
  std::string lastSaveError() const override { return _lastSaveError; }
  /// Moves the file to "<path>.damaged-<n>", n the first free number.
  void setAside(const std::string& path) override;
  /// $XDG_DATA_HOME/<appFolder>/, else ~/.local/share/<appFolder>/, else
  /// the working folder (also while no application folder is named).
  std::string userFolder(const std::string& appFolder) override;
  void makeFolder(const std::string& folder) override;

 private:
  std::string _lastSaveError;
};

}  // namespace host

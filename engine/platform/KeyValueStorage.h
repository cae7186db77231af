// Platform service: where the key-value store (UserDefault) keeps its text
// between runs. The store is one text under one name (a file path on the
// desktop and on Android, a key of the browser's storage on the web); the
// engine reads it once and writes it whole.
#pragma once

#include <optional>
#include <string>

namespace engine {

class KeyValueStorage {
 public:
  virtual ~KeyValueStorage() = default;

  /// The text stored under `name`, or nullopt when there is none yet.
  virtual std::optional<std::string> load(const std::string& name) = 0;
  /// Stores `text` under `name` so that a crash at any moment leaves either
  /// the old text or the new one; false (the old text kept) when it fails.
  virtual bool save(const std::string& name, const std::string& text) = 0;
  /// Why the last save failed, in words for a person ("" when it did not, or
  /// when the storage cannot tell).
  virtual std::string lastSaveError() const { return std::string(); }
  /// Keeps a text that could not be used under another name beside `name`,
  /// so that a bad write never costs the old data; `name` is free afterwards.
  virtual void setAside(const std::string& name) = 0;
  /// The folder (ending in "/") under which the application named
  /// `appFolder` keeps its store by default; "" where names are not paths.
  virtual std::string userFolder(const std::string& appFolder) = 0;
  /// Makes `folder` and the folders above it that are missing, so that a
  /// store can be saved in it (nothing where names are not paths).
  virtual void makeFolder(const std::string& folder) = 0;
};

}  // namespace engine

// Watches the content sources while the game runs: the files of a few
// folders (the tables, the layouts, the action files) are looked at every
// quarter second of the clock seam's time, and a file whose time stamp or
// size moved is reported once. Only files that were there when watching
// began are reported, by the game path they stand for ("gres/dat/fish.dat"),
// so a watch never makes the game read a path of anyone's choosing.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace host {

class ContentWatch {
 public:
  /// One folder: its files with one of `endings` stand for gamePrefix + name.
  struct Folder {
    std::string dir;         ///< on disk, "assets/gres/dat"
    std::string gamePrefix;  ///< "gres/dat/"
    std::vector<std::string> endings;
  };
  struct Change {
    std::string sourcePath;  ///< the file on disk
    std::string gamePath;    ///< "gres/dat/fish.dat"
    std::string name;        ///< "fish.dat"
  };

  /// Takes the folders' files as they are now (the baseline).
  explicit ContentWatch(std::vector<Folder> folders, uint64_t intervalMs = 250);

  /// The files changed since the last look, once the interval has passed on
  /// the clock seam; nothing between two looks.
  std::vector<Change> poll();
  /// Number of files watched.
  size_t fileCount() const { return _files.size(); }

  /// The standard folders under a content source folder (holding dat/, ui/, ani/).
  static std::vector<Folder> contentFolders(const std::string& sourceDir);

 private:
  struct Stamp {
    long long mtimeNs = -1;
    long long size = -1;
    bool operator!=(const Stamp& o) const { return mtimeNs != o.mtimeNs || size != o.size; }
  };
  struct File {
    Change where;
    Stamp stamp;
  };
  static Stamp stampOf(const std::string& path);

  std::vector<Folder> _folders;
  std::map<std::string, File> _files;  ///< by source path
  uint64_t _intervalMs;
  uint64_t _lastLook = 0;
};

}  // namespace host

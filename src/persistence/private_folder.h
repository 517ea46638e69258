#pragma once
// The program's private temporary folder (graph pictures, the e-mail attachment): always a
// folder that exists, belongs to the user and is closed to others.
#include <string>
#include <vector>

namespace wattora {

class PrivateFolder {
 public:
  // The places tried in order: the system's temporary folder, then the user's runtime and
  // cache folders, for when that one is missing, read-only or not a folder.
  static std::vector<std::string> DefaultBases();

  explicit PrivateFolder(std::vector<std::string> bases = DefaultBases());
  ~PrivateFolder();  // a folder made for this run only is removed with it
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  // Made at the first call; empty when no place can hold one.
  const std::string& Path();

 private:
  std::vector<std::string> bases_;
  std::string path_;
  bool made_ = false;
  bool ownRun_ = false;  // a unique folder of this run, not the per-user one
};

// A folder of one run of a program inside the private folder (the command line's graph
// pictures), removed when the run ends. It holds a file with the run's process id, locked for
// the run, so a run that was killed or crashed leaves a folder the next run recognises (the
// lock is free) and removes.
class RunFolder {
 public:
  // `prefix` names the program's folders ("cli"); leftovers with that prefix are removed first.
  RunFolder(const std::string& privateFolder, const std::string& prefix);
  ~RunFolder();
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  const std::string& Path() const { return path_; }  // empty when it could not be made

  // Removes the folders of runs whose process is gone; returns how many.
  static int RemoveLeftovers(const std::string& privateFolder, const std::string& prefix);

 private:
  std::string path_;
  int lock_ = -1;  // the pid file, locked for the run
};

}  // namespace wattora

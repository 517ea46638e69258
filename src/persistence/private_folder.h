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

}  // namespace wattora

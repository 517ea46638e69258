#pragma once
// Typed access to the store values kept outside the settings load and save: the start flags,
// the program folder and version, the recent projects, a project's units and the report blocks.
// Section and value names live in store_records.cpp and settings_operations.cpp only.
#include <array>
#include <string>

#include "core/settings.h"

namespace wattora {

class SettingsStore;

class StoreRecords {
 public:
  explicit StoreRecords(SettingsStore& store) : store_(store) {}

  // The first-start flag; on with an empty store.
  bool FirstRun();
  // Reads the first-start flag and clears it in the store: the introduction shows once.
  bool TakeFirstRun();
  bool ShowWelcome();
  void SetShowWelcome(bool show);
  void WriteProgramFolderAndVersion(const std::string& folder, const std::string& version);

  std::array<std::string, 4> ReadRecentProjects();
  void WriteRecentProjects(const std::array<std::string, 4>& paths);

  // The power unit and currency of an opened project become the user's preference.
  void WriteProjectUnits(const ProgramSettings& settings);

  // The configuration dialog's two report blocks, multi-line with "\n".
  std::string PreparedBy();
  std::string CompanyInfo();

 private:
  SettingsStore& store_;
};

// The four most recent project paths, newest first, as the main window's menu lists them.
class RecentProjects {
 public:
  explicit RecentProjects(StoreRecords& records) : records_(records) {}

  void Load();
  // Puts `path` first and writes the list back.
  void Add(const std::string& path);
  // Empties later copies of a path, in memory only: the next Add writes the emptied slots.
  void RemoveDuplicates();
  // Whether the menu may offer slot `slot`: a path that does not start with '*'.
  bool Listable(int slot) const;
  const std::string& At(int slot) const { return paths_.at(slot); }
  const std::array<std::string, 4>& Paths() const { return paths_; }

 private:
  StoreRecords& records_;
  std::array<std::string, 4> paths_;
};

}  // namespace wattora

#include "persistence/store_records.h"

#include "persistence/settings_store.h"

namespace wattora {

namespace {

std::string RecentName(int slot) {
  return "H" + std::to_string(slot + 1);
}

}  // namespace

bool StoreRecords::FirstRun() {
  return store_.ReadFlag("PRG", "RS", true);
}

bool StoreRecords::TakeFirstRun() {
  const bool firstRun = FirstRun();
  if (firstRun) store_.WriteText("PRG", "RS", "0");
  return firstRun;
}

bool StoreRecords::ShowWelcome() {
  return store_.ReadFlag("PROGRAM", "L6", true);
}

void StoreRecords::SetShowWelcome(bool show) {
  store_.WriteFlag("PROGRAM", "L6", show);
}

void StoreRecords::WriteProgramFolderAndVersion(const std::string& folder,
                                                const std::string& version) {
  store_.Open();
  store_.WriteText("PRG", "PROGRAMPATH", folder);
  store_.WriteText("PRG", "PROGRAMVERSION", version);
  store_.Close();
}

std::array<std::string, 4> StoreRecords::ReadRecentProjects() {
  std::array<std::string, 4> paths;
  store_.Open();
  for (int i = 0; i < 4; ++i) paths[i] = store_.ReadText("FHIS", RecentName(i), "");
  store_.Close();
  return paths;
}

void StoreRecords::WriteRecentProjects(const std::array<std::string, 4>& paths) {
  store_.Open();
  for (int i = 0; i < 4; ++i) store_.WriteText("FHIS", RecentName(i), paths[i]);
  store_.Close();
}

void StoreRecords::WriteProjectUnits(const ProgramSettings& settings) {
  store_.Open();
  store_.WriteFlag("PROGRAM", "PS", settings.powerUnitIsKw);
  store_.WriteInteger("PROGRAM", "CS", settings.currencySelection);
  store_.WriteText("PROGRAM", "CC", settings.customCurrency);
  store_.Close();
}

std::string StoreRecords::PreparedBy() {
  return FromStoredLines(store_.ReadText("USER", "PREP", ""));
}

std::string StoreRecords::CompanyInfo() {
  return FromStoredLines(store_.ReadText("USER", "CPINFO", ""));
}

void RecentProjects::Load() {
  paths_ = records_.ReadRecentProjects();
}

void RecentProjects::Add(const std::string& path) {
  for (int i = 3; i > 0; --i) paths_[i] = paths_[i - 1];
  paths_[0] = path;
  records_.WriteRecentProjects(paths_);
}

void RecentProjects::RemoveDuplicates() {
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j)
      if (paths_[j] == paths_[i]) paths_[j].clear();
}

bool RecentProjects::Listable(int slot) const {
  const std::string& path = paths_.at(slot);
  return !path.empty() && path[0] != '*';
}

}  // namespace wattora

#pragma once
// One project file loaded and estimated without any window, as the main window reopens a
// project and the results page computes it: the command line and the site summary share it.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/comparison.h"
#include "core/economics.h"
#include "core/services.h"
#include "core/workspace.h"
#include "persistence/settings_store.h"

namespace wattora {

struct EstimatedProject {
  enum class Failure { None, Load, CoolingTower, DutyCycle };
  std::string file;
  Failure failure = Failure::None;
  std::string dutyMessage;  // for DutyCycle: the duty-cycle message on one line
  ApplicationType application = ApplicationType::Fan;
  std::array<std::string, 12> info;
  CustomerInfo customer;
  DriveModel driveModel;
  EstimateInputs inputs;
  EnergyEstimate estimate;
  EstimateComparison comparison;
  EnergyEconomics economics;
  ProgramSettings settings;
};

// The user's settings read once, read only, for the many projects of one run: every project
// starts from a copy of the workspace as the settings left it, with the same store values.
class SettingsSnapshot {
 public:
  // Built-in table faults go to `sink`, which must outlive the snapshot.
  SettingsSnapshot(FatalErrorSink& sink, const Separators& separators);
  const Workspace& Base() const { return base_; }
  const std::shared_ptr<const SettingsStore::Values>& Values() const { return values_; }

 private:
  Workspace base_;
  std::shared_ptr<const SettingsStore::Values> values_;
};

// Loads `file` into `ws` (a fresh workspace with its separators) with the user's settings
// store read only, or the settings of `snapshot` when given; load questions go to `messages`.
// `adjustEconomics` may change the life-cycle study's settings for this estimate.
EstimatedProject EstimateProjectFile(
    const std::string& file, Workspace& ws, Messages& messages,
    const std::function<void(EconomicsSettings&)>& adjustEconomics = {},
    const SettingsSnapshot* snapshot = nullptr);

}  // namespace wattora

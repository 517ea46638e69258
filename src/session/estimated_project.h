#pragma once
// One project file loaded and estimated without any window, as the main window reopens a
// project and the results page computes it: the command line and the site summary share it.
#include <array>
#include <functional>
#include <string>

#include "core/comparison.h"
#include "core/economics.h"
#include "core/services.h"
#include "core/workspace.h"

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

// Loads `file` into `ws` (a fresh workspace with its separators) with the user's settings
// store read only; load questions go to `messages`. `adjustEconomics` may change the
// life-cycle study's settings for this estimate.
EstimatedProject EstimateProjectFile(
    const std::string& file, Workspace& ws, Messages& messages,
    const std::function<void(EconomicsSettings&)>& adjustEconomics = {});

}  // namespace wattora

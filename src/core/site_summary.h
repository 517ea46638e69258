#pragma once
// A whole site at once: one row per project file, with the control method in place today (its
// baseline) against the drive, sorted by payback, and the site's totals and investment curve.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/comparison.h"
#include "core/economics.h"
#include "core/workspace.h"

namespace wattora {

struct SummaryRow {
  std::string file;
  std::string error;  // empty when the file was loaded and estimated
  std::string projectName, customer;
  ApplicationType application = ApplicationType::Fan;
  std::string powerUnit;  // "kW" or "HP"
  double motorPower = 0;
  std::string currency;  // the symbol
  ControlMethod baseline = ControlMethod::NoSpeedControl;
  std::string baselineName;  // as the results page names it
  double baselineAnnualCost = 0, driveAnnualCost = 0, annualSavings = 0;
  double investment = 0;               // the drive cost
  double paybackDenominator = 0;       // savings plus incentive times power, the program's rule
  std::optional<double> paybackYears;  // none: never
  double savedKWh = 0, savedCO2Tonnes = 0, npv = 0;
  std::array<double, 19> inputs{};  // the nineteen entries of the system-data page
  bool Loaded() const { return error.empty(); }
};

struct CurrencyTotals {
  std::string currency;
  int projects = 0;
  double annualSavings = 0, investment = 0, savedKWh = 0, savedCO2Tonnes = 0, npv = 0;
  double paybackDenominator = 0;
  std::optional<double> paybackYears;  // total investment / total denominators; none: never
};

struct SiteSummary {
  std::vector<SummaryRow>
      rows;  // by payback (never last, ties by larger savings), failed files last
  std::vector<CurrencyTotals> totals;  // one per currency, in the order first met
  bool mixedPowerUnits = false;
  // The investment curve of the first currency: (cumulative investment, cumulative savings),
  // one step per project in payback order, from (0, 0).
  std::vector<std::pair<double, double>> curve;
};

// A method that is a baseline: "NoSpeedControl", "OutletDamper", "InletVane", "ThrottlingValve",
// "Custom1", "Custom2".
std::optional<ControlMethod> BaselineFromName(const std::string& name);

// The row of one estimated project against `baseline`; a baseline the project does not have
// (not its application's, or a custom control it has not selected) gives an error row with
// `noBaselineText` followed by the method.
SummaryRow SummarizeProject(const std::string& file, const CustomerInfo& customer,
                            ApplicationType application, const ProgramSettings& settings,
                            const EnergyEstimate& estimate, const EstimateComparison& comparison,
                            const EnergyEconomics& economics, ControlMethod baseline,
                            const std::string& noBaselineText);

SiteSummary SummarizeSite(std::vector<SummaryRow> rows);

}  // namespace wattora

#pragma once
// Energy, carbon and money over the life of the drive, from the estimate and its comparison:
// the annual kWh, peak kW and tonnes of CO2 of every method, and for every savings row the
// kWh and CO2 saved with the net present value, internal rate of return, discounted payback
// and cumulative net cash of the drive over a study period.
#include <optional>
#include <string>
#include <vector>

#include "core/comparison.h"
#include "core/estimate.h"

namespace wattora {

struct MethodEnergy {
  ControlMethod method = ControlMethod::NoSpeedControl;
  bool available = false;
  double annualKWh = 0;
  double peakKW = 0;  // the largest electrical power over the flow levels that have hours
  double annualCO2Tonnes = 0;
};

struct LifeCycle {
  double investment = 0;  // drive cost less the incentive per power unit times the motor power
  double npv = 0;
  std::optional<double> irr;                     // a fraction; none without a sign change
  std::optional<double> discountedPaybackYears;  // none: not within the period
  std::vector<double> cumulativeNet;             // years 0..N, undiscounted
};

struct SavingsEconomics {
  ControlMethod method = ControlMethod::NoSpeedControl;
  bool available = false;
  double annualSavings = 0;
  double savedKWh = 0;
  double savedCO2Tonnes = 0;
  LifeCycle life;
};

struct EnergyEconomics {
  EconomicsSettings settings;
  double investment = 0;
  std::vector<MethodEnergy> methods;      // in the order of the cost rows
  std::vector<SavingsEconomics> savings;  // in the order of the savings rows
};

// The electrical energy of one method: the power its cost is computed from, times the hours
// at each flow level (every hour of the year without speed control).
MethodEnergy EnergyOf(const EnergyEstimate& estimate, ControlMethod method, double kwPerPowerUnit,
                      double emissionFactor);

// The drive against one method saving `annualSavings` a year in its first year.
LifeCycle ComputeLifeCycle(double investment, double annualSavings,
                           const EconomicsSettings& settings);

EnergyEconomics ComputeEconomics(const EnergyEstimate& estimate,
                                 const EstimateComparison& comparison, double kwPerPowerUnit,
                                 const EconomicsSettings& settings);

}  // namespace wattora

#pragma once
// The texts of the life-cycle figures, formatted once for the window and the report page:
// the same numbers, separators and words wherever they are shown.
#include <string>
#include <vector>

#include "core/economics.h"

namespace wattora {

class TextTable;

struct EnergyRowTexts {
  std::string name, kwh, peakKW, co2;
};

struct LifeCycleRowTexts {
  std::string name, savedKWh, savedCO2, npv, irr, discountedPayback;
};

struct EconomicsDisplay {
  std::string title;        // "Bilan énergétique et financier"
  std::string assumptions;  // period, rates and emission factor in one line
  std::string investment;   // the investment, and why it differs from the simple payback's rule
  std::vector<EnergyRowTexts> energy;
  std::vector<LifeCycleRowTexts> lifeCycle;
  std::vector<std::string> energyHeadings, lifeCycleHeadings;
};

// `texts` is the window's table (TECONOMICS); names come from the comparison's rows.
EconomicsDisplay BuildEconomicsDisplay(const EnergyEconomics& economics,
                                       const EstimateComparison& comparison,
                                       const ProgramSettings& settings, const TextTable& texts,
                                       const Separators& separators);

}  // namespace wattora

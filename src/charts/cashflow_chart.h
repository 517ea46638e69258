#pragma once
// The chart of the drive's cumulative net cash, year by year, one series per savings row: drawn
// by the same renderer and styles as the estimation graphs, in the window and on the report.
#include "charts/chartmodel.h"
#include "core/economics.h"

namespace wattora {

// `texts` is the life-cycle window's table.
ChartModel CashFlowChart(const EnergyEconomics& economics, const EstimateComparison& comparison,
                         const ProgramSettings& settings, const TextTable& texts);

}  // namespace wattora

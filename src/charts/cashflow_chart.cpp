#include "charts/cashflow_chart.h"

namespace wattora {

ChartModel CashFlowChart(const EnergyEconomics& economics, const EstimateComparison& comparison,
                         const ProgramSettings& settings, const TextTable& texts) {
  ChartModel model;
  model.title = texts.GetText("CHART_TITLE");
  model.flowAxisTitle = texts.GetText("CHART_YEARS");
  model.valueAxisTitle = settings.currencySymbol;
  model.pointViewValueAxisTitle = settings.currencySymbol;
  size_t slot = 0;
  for (size_t i = 0; i < economics.savings.size() && slot < model.series.size(); ++i) {
    const SavingsEconomics& row = economics.savings[i];
    ChartSeries& series = model.series[slot];
    series.title =
        i < comparison.savingsRows.size() ? comparison.savingsRows[i].name : MethodKey(row.method);
    model.legendTexts[slot] = series.title;
    series.active = row.available;
    for (size_t year = 0; row.available && year < row.life.cumulativeNet.size(); ++year)
      series.points.push_back({double(year), row.life.cumulativeNet[year]});
    ++slot;
  }
  for (; slot < model.series.size(); ++slot) {
    model.series[slot].active = false;
    model.series[slot].inLegend = false;
  }
  return model;
}

}  // namespace wattora

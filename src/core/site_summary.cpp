#include "core/site_summary.h"

#include <algorithm>

namespace wattora {

std::optional<ControlMethod> BaselineFromName(const std::string& name) {
  for (ControlMethod m :
       {ControlMethod::NoSpeedControl, ControlMethod::OutletDamper, ControlMethod::InletVane,
        ControlMethod::ThrottlingValve, ControlMethod::Custom1, ControlMethod::Custom2})
    if (name == MethodKey(m)) return m;
  return std::nullopt;
}

namespace {

// The first line the report's customer block would print.
std::string FirstCustomerLine(const CustomerInfo& c) {
  for (int field : {Companyfor, PREPFOR, AddressFor, ZipFor, CountryFor})
    if (!c[size_t(field)].empty()) return c[size_t(field)];
  return {};
}

}  // namespace

SummaryRow SummarizeProject(const std::string& file, const CustomerInfo& customer,
                            ApplicationType application, const ProgramSettings& settings,
                            const EnergyEstimate& e, const EstimateComparison& comparison,
                            const EnergyEconomics& economics, ControlMethod baseline,
                            const std::string& noBaselineText) {
  SummaryRow row;
  row.file = file;
  row.projectName = customer[PROJECTNAME];
  row.customer = FirstCustomerLine(customer);
  row.application = application;
  row.powerUnit = settings.powerUnitIsKw ? "kW" : "HP";
  row.motorPower = e.motorPower;
  row.currency = settings.currencySymbol;
  row.baseline = baseline;
  row.baselineName = MethodKey(baseline);
  row.investment = e.driveCost;
  const auto savings =
      std::find_if(comparison.savingsRows.begin(), comparison.savingsRows.end(),
                   [baseline](const SavingsRow& r) { return r.method == baseline; });
  if (savings == comparison.savingsRows.end() || !savings->available ||
      !e.IsAvailable(ControlMethod::Drive)) {
    row.error = noBaselineText + MethodKey(baseline);
    return row;
  }
  row.baselineName = savings->name;
  row.baselineAnnualCost = e.AnnualCostOf(baseline);
  row.driveAnnualCost = e.AnnualCostOf(ControlMethod::Drive);
  row.annualSavings = savings->savings;
  row.paybackDenominator = savings->savings + e.incentive * e.motorPower;
  for (const PaybackRow& p : comparison.paybackRows)
    if (p.method == baseline) row.paybackYears = p.paybackYears;
  for (const SavingsEconomics& x : economics.savings)
    if (x.method == baseline && x.available) {
      row.savedKWh = x.savedKWh;
      row.savedCO2Tonnes = x.savedCO2Tonnes;
      row.npv = x.life.npv;
    }
  return row;
}

SiteSummary SummarizeSite(std::vector<SummaryRow> rows) {
  SiteSummary s;
  std::stable_sort(rows.begin(), rows.end(), [](const SummaryRow& a, const SummaryRow& b) {
    if (a.Loaded() != b.Loaded()) return a.Loaded();
    if (!a.Loaded()) return false;
    if (a.paybackYears.has_value() != b.paybackYears.has_value()) return a.paybackYears.has_value();
    if (a.paybackYears && *a.paybackYears != *b.paybackYears)
      return *a.paybackYears < *b.paybackYears;
    return a.annualSavings > b.annualSavings;
  });
  std::string firstUnit;
  for (const SummaryRow& row : rows) {
    if (!row.Loaded()) continue;
    if (firstUnit.empty())
      firstUnit = row.powerUnit;
    else if (row.powerUnit != firstUnit)
      s.mixedPowerUnits = true;
    auto totals = std::find_if(s.totals.begin(), s.totals.end(), [&row](const CurrencyTotals& t) {
      return t.currency == row.currency;
    });
    if (totals == s.totals.end()) {
      CurrencyTotals fresh;
      fresh.currency = row.currency;
      s.totals.push_back(fresh);
      totals = s.totals.end() - 1;
    }
    ++totals->projects;
    totals->annualSavings += row.annualSavings;
    totals->investment += row.investment;
    totals->savedKWh += row.savedKWh;
    totals->savedCO2Tonnes += row.savedCO2Tonnes;
    totals->npv += row.npv;
    totals->paybackDenominator += row.paybackDenominator;
    if (totals == s.totals.begin()) {
      const auto last = s.curve.empty() ? std::pair<double, double>{0, 0} : s.curve.back();
      if (s.curve.empty()) s.curve.push_back(last);
      s.curve.push_back({last.first + row.investment, last.second + row.annualSavings});
    }
  }
  for (CurrencyTotals& t : s.totals)
    if (t.paybackDenominator > 0) t.paybackYears = t.investment / t.paybackDenominator;
  s.rows = std::move(rows);
  return s;
}

}  // namespace wattora

#include "core/economics_display.h"

#include "core/texttable.h"

namespace wattora {

EconomicsDisplay BuildEconomicsDisplay(const EnergyEconomics& x,
                                       const EstimateComparison& comparison,
                                       const ProgramSettings& settings, const TextTable& t,
                                       const Separators& sep) {
  EconomicsDisplay d;
  const auto fixed = [&sep](double v, int decimals) { return FormatFixed(v, decimals, sep); };
  const auto money = [&](double v) { return settings.currencySymbol + " " + fixed(v, 0); };
  const EconomicsSettings& s = x.settings;
  d.title = t.GetText("TITLE");
  d.assumptions = t.GetText("PERIOD") + std::to_string(s.periodYears) + t.GetText("YEARS") + " ; " +
                  t.GetText("DISCOUNT") + fixed(s.discountPercent, 1) + " % ; " +
                  t.GetText("ESCALATION") + fixed(s.escalationPercent, 1) + " % ; " +
                  t.GetText("EMISSION") + fixed(s.emissionFactor, 3) + " kg CO2/kWh";
  d.investment = t.GetText("INVESTMENT") + money(x.investment) + t.GetText("INVESTMENT_RULE");
  d.energyHeadings = {t.GetText("H_METHOD"), t.GetText("H_KWH"), t.GetText("H_PEAK"),
                      t.GetText("H_CO2")};
  d.lifeCycleHeadings = {t.GetText("H_AGAINST"), t.GetText("H_SAVED_KWH"), t.GetText("H_SAVED_CO2"),
                         t.GetText("H_NPV"),     t.GetText("H_IRR"),       t.GetText("H_DPB")};
  for (size_t i = 0; i < x.methods.size() && i < comparison.costRows.size(); ++i) {
    const MethodEnergy& m = x.methods[i];
    EnergyRowTexts row;
    row.name = comparison.costRows[i].name;
    if (m.available) {
      row.kwh = fixed(m.annualKWh, 0);
      row.peakKW = fixed(m.peakKW, 1);
      row.co2 = fixed(m.annualCO2Tonnes, 1);
    }
    d.energy.push_back(row);
  }
  for (size_t i = 0; i < x.savings.size() && i < comparison.savingsRows.size(); ++i) {
    const SavingsEconomics& r = x.savings[i];
    LifeCycleRowTexts row;
    row.name = comparison.savingsRows[i].name;
    if (r.available) {
      row.savedKWh = fixed(r.savedKWh, 0);
      row.savedCO2 = fixed(r.savedCO2Tonnes, 1);
      row.npv = money(r.life.npv);
      row.irr = r.life.irr ? fixed(*r.life.irr * 100, 1) + " %" : t.GetText("NONE");
      row.discountedPayback = r.life.discountedPaybackYears
                                  ? fixed(*r.life.discountedPaybackYears, 2) + t.GetText("YEARS")
                                  : t.GetText("NEVER");
    }
    d.lifeCycle.push_back(row);
  }
  return d;
}

}  // namespace wattora

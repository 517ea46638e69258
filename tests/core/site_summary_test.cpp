// The site summary: rows from the worked examples, and small sites whose order and totals are
// worked out in the comments.
#include "core/site_summary.h"

#include <gtest/gtest.h>

#include "core/texttable.h"
#include "estimate_fixture.h"

namespace wattora::testing {
namespace {

SummaryRow Row(const char* file, double savings, double investment, double incentiveTotal,
               const char* currency = "€", const char* unit = "kW") {
  SummaryRow r;
  r.file = file;
  r.currency = currency;
  r.powerUnit = unit;
  r.annualSavings = savings;
  r.investment = investment;
  r.paybackDenominator = savings + incentiveTotal;
  if (r.paybackDenominator > 0) r.paybackYears = investment / r.paybackDenominator;
  r.savedKWh = savings * 10;  // 10 kWh per unit of money, for the sums below
  return r;
}

SummaryRow Failed(const char* file) {
  SummaryRow r;
  r.file = file;
  r.error = "illisible";
  return r;
}

// Payback: A 12 000 / 6 000 = 2 years, B 5 000 / (4 000 + 1 000 incentive) = 1 year, C 4 000 /
// 2 000 = 2 years (a tie with A, which saves more and goes first), D never (it loses 1 000 a
// year), E fails. Totals: savings 6 000 + 4 000 + 2 000 - 1 000 = 11 000; investment 12 000 +
// 5 000 + 4 000 + 3 000 = 24 000; site payback 24 000 / (6 000 + 5 000 + 2 000 - 1 000) = 2 years.
// The curve: (0, 0), (5 000, 4 000), (17 000, 10 000), (21 000, 12 000), (24 000, 11 000).
TEST(SiteSummary, OrderTotalsAndCurve) {
  const SiteSummary s =
      SummarizeSite({Failed("E"), Row("A", 6000, 12000, 0), Row("D", -1000, 3000, 0),
                     Row("C", 2000, 4000, 0), Row("B", 4000, 5000, 1000)});
  std::vector<std::string> order;
  for (const SummaryRow& r : s.rows) order.push_back(r.file);
  EXPECT_EQ(order, (std::vector<std::string>{"B", "A", "C", "D", "E"}));
  ASSERT_EQ(s.totals.size(), 1u);
  const CurrencyTotals& t = s.totals[0];
  EXPECT_EQ(t.projects, 4);
  EXPECT_DOUBLE_EQ(t.annualSavings, 11000);
  EXPECT_DOUBLE_EQ(t.investment, 24000);
  EXPECT_DOUBLE_EQ(t.paybackDenominator, 12000);
  ASSERT_TRUE(t.paybackYears.has_value());
  EXPECT_DOUBLE_EQ(*t.paybackYears, 2.0);
  EXPECT_DOUBLE_EQ(t.savedKWh, 110000);
  EXPECT_FALSE(s.mixedPowerUnits);
  const std::vector<std::pair<double, double>> curve = {
      {0, 0}, {5000, 4000}, {17000, 10000}, {21000, 12000}, {24000, 11000}};
  EXPECT_EQ(s.curve, curve);
}

// Two currencies and two power units: a total per currency, the curve of the first.
TEST(SiteSummary, MixedCurrenciesAndUnits) {
  const SiteSummary s =
      SummarizeSite({Row("A", 1000, 2000, 0, "€", "kW"), Row("B", 3000, 3000, 0, "CHF", "HP"),
                     Row("C", 500, 2000, 0, "€", "kW")});
  EXPECT_TRUE(s.mixedPowerUnits);
  ASSERT_EQ(s.totals.size(), 2u);
  EXPECT_EQ(s.totals[0].currency, "CHF") << "B pays back first";
  EXPECT_DOUBLE_EQ(s.totals[1].annualSavings, 1500);
  EXPECT_DOUBLE_EQ(*s.totals[1].paybackYears, 4000.0 / 1500);
  EXPECT_EQ(s.curve.size(), 2u);
}

// The worked fan example against no speed control, and against a method a fan does not have.
TEST(SiteSummary, ProjectRowsFromTheEstimate) {
  const EstimateInputs in = DefaultInputs();
  EnergyEstimate e;
  ComputeEstimate(ApplicationType::Fan, in, e);
  ProgramSettings settings;
  settings.currencySymbol = "€";
  const EstimateComparison c = CompareEstimate(ApplicationType::Fan, e, settings,
                                               TextTable::ForWindow("TFANFORM"), Separators::Dot());
  const EnergyEconomics x = ComputeEconomics(e, c, 1.0, EconomicsSettings{});
  CustomerInfo customer{};
  customer[PROJECTNAME] = "Hall B";
  customer[AddressFor] = "12 rue des Moteurs";
  const SummaryRow row = SummarizeProject("a.KVE", customer, ApplicationType::Fan, settings, e, c,
                                          x, ControlMethod::NoSpeedControl, "no: ");
  EXPECT_TRUE(row.Loaded());
  EXPECT_EQ(row.customer, "12 rue des Moteurs") << "the first line the customer block prints";
  EXPECT_NEAR(row.baselineAnnualCost, 138315.7894736842, 1e-6);
  EXPECT_NEAR(row.driveAnnualCost, 30483.048, 1e-6);
  EXPECT_NEAR(row.annualSavings, 107832.7414736842, 1e-6);
  EXPECT_NEAR(*row.paybackYears, 12000 / 107832.7414736842, 1e-12);
  EXPECT_NEAR(row.npv, 1255445.6179158292, 1e-6);
  const SummaryRow damper = SummarizeProject("a.KVE", customer, ApplicationType::Fan, settings, e,
                                             c, x, ControlMethod::OutletDamper, "no: ");
  EXPECT_NEAR(damper.annualSavings, 70161.468, 1e-6);
  const SummaryRow valve = SummarizeProject("a.KVE", customer, ApplicationType::Fan, settings, e, c,
                                            x, ControlMethod::ThrottlingValve, "no: ");
  EXPECT_FALSE(valve.Loaded());
  EXPECT_EQ(valve.error, "no: ThrottlingValve");
  EXPECT_FALSE(SummarizeProject("a.KVE", customer, ApplicationType::Fan, settings, e, c, x,
                                ControlMethod::Custom1, "no: ")
                   .Loaded())
      << "a custom control the project has not selected";
  EXPECT_EQ(BaselineFromName("InletVane"), ControlMethod::InletVane);
  EXPECT_FALSE(BaselineFromName("Drive").has_value());
}

}  // namespace
}  // namespace wattora::testing

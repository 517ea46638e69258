// Energy, carbon and life-cycle figures from worked examples. The expected values were
// computed apart from the program, from the figures in each comment.
#include "core/economics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>

#include "core/texttable.h"
#include "estimate_fixture.h"

namespace wattora::testing {
namespace {

struct Worked {
  EnergyEstimate estimate;
  EstimateComparison comparison;
  EnergyEconomics economics;
};

// The default installation of a new project (the worked fan example).
Worked Compute(ApplicationType application, const EconomicsSettings& settings = {},
               const char* priceCents = nullptr) {
  EstimateInputs in = DefaultInputs();
  if (priceCents) in.entries[3] = priceCents;
  Worked w;
  ComputeEstimate(application, in, w.estimate);
  ProgramSettings program;
  w.comparison = CompareEstimate(application, w.estimate, program, TextTable::ForWindow("TFANFORM"),
                                 Separators::Dot());
  w.economics = ComputeEconomics(w.estimate, w.comparison, 1.0, settings);
  return w;
}

const MethodEnergy& Method(const EnergyEconomics& e, ControlMethod m) {
  for (const MethodEnergy& x : e.methods)
    if (x.method == m) return x;
  throw std::runtime_error(MethodKey(m));
}

const SavingsEconomics& Row(const EnergyEconomics& e, ControlMethod m) {
  for (const SavingsEconomics& x : e.savings)
    if (x.method == m) return x;
  throw std::runtime_error(MethodKey(m));
}

// 150 kW, motor 95 %, drive 97 %, 8760 h, duty 1/2/9/17/24/17/13/11/6/0 % from 100 % down.
// No speed control: 8760 x 150 / 0.95 = 1 383 157.894 736 8 kWh at 157.894 7 kW.
// Drive: sum of q^3 x 150 / (0.95 x 0.97) x hours = 304 907.889 310 9 kWh; its peak is at
// 100 % flow (1 % of the hours): 150 / 0.9215 = 162.778 079 2 kW. Outlet damper:
// 1 006 288.439 407 9 kWh; inlet vane 753 319.467 900 5 kWh. CO2 at 0.281 kg/kWh.
TEST(Economics, WorkedFanExampleEnergyAndCarbon) {
  const Worked w = Compute(ApplicationType::Fan);
  const struct {
    ControlMethod method;
    double kwh, peak;
  } cases[] = {
      {ControlMethod::NoSpeedControl, 1383157.8947368423, 157.89473684210526},
      {ControlMethod::Drive, 304907.8893109061, 162.77807921866523},
      {ControlMethod::OutletDamper, 1006288.4394078676, 157.89473684210526},
      {ControlMethod::InletVane, 753319.46790052054, 157.89473684210526},
  };
  ASSERT_EQ(w.economics.methods.size(), 4u);
  for (const auto& c : cases) {
    const MethodEnergy& m = Method(w.economics, c.method);
    EXPECT_TRUE(m.available);
    EXPECT_NEAR(m.annualKWh, c.kwh, 1e-6) << MethodKey(c.method);
    EXPECT_NEAR(m.peakKW, c.peak, 1e-9) << MethodKey(c.method);
    EXPECT_NEAR(m.annualCO2Tonnes, c.kwh * 0.281 / 1000, 1e-9) << MethodKey(c.method);
  }
  // Saved against no speed control: 1 078 250.005 425 9 kWh and 302.988 251 5 t.
  const SavingsEconomics& row = Row(w.economics, ControlMethod::NoSpeedControl);
  EXPECT_NEAR(row.savedKWh, 1078250.005425936, 1e-6);
  EXPECT_NEAR(row.savedCO2Tonnes, 302.9882515246881, 1e-9);
}

// S = 107 832.741 473 684 2 a year against no speed control, I = 12 000, 15 years, 5 %, 2 %:
// NPV = -12 000 + sum S x 1.02^(t-1) / 1.05^t = 1 255 445.617 915 83; the rate that makes it
// nil is 900.606 %; the first year's discounted savings S / 1.05 = 102 697.85 pay the 12 000
// back after 12 000 / 102 697.85 = 0.116 848 years; the cash after 15 years is
// -12 000 + S x (1.02^15 - 1) / 0.02 = 1 852 796.555 521 93.
// Against the damper, S = 70 161.468: NPV 812 664.605 089 757.
TEST(Economics, WorkedFanExampleLifeCycleWithTheDefaults) {
  const Worked w = Compute(ApplicationType::Fan);
  EXPECT_EQ(w.economics.investment, 12000);
  const LifeCycle& life = Row(w.economics, ControlMethod::NoSpeedControl).life;
  EXPECT_NEAR(life.npv, 1255445.6179158292, 1e-6);
  ASSERT_TRUE(life.irr.has_value());
  EXPECT_NEAR(*life.irr, 9.006061789473668, 1e-9);
  ASSERT_TRUE(life.discountedPaybackYears.has_value());
  EXPECT_NEAR(*life.discountedPaybackYears, 0.11684762742561765, 1e-12);
  ASSERT_EQ(life.cumulativeNet.size(), 16u);
  EXPECT_EQ(life.cumulativeNet[0], -12000);
  EXPECT_NEAR(life.cumulativeNet[15], 1852796.5555219308, 1e-6);
  EXPECT_NEAR(Row(w.economics, ControlMethod::OutletDamper).life.npv, 812664.6050897572, 1e-6);
}

TEST(Economics, LifeCycleEdgeCases) {
  EconomicsSettings flat;
  flat.discountPercent = 0;
  flat.escalationPercent = 0;
  flat.periodYears = 10;
  const struct {
    const char* what;
    double investment, savings;
    EconomicsSettings settings;
    double npv;
    std::optional<double> irr, payback;
  } cases[] = {
      // No discount, no escalation: NPV = N x S - I = 10 x 3 000 - 12 000; paid back after 4 years;
      // 12 000 = 3 000 x (1 - (1 + r)^-10) / r at r = 21.406 465 %.
      {"flat", 12000, 3000, flat, 18000, 0.2140646511270526, 4.0},
      // An incentive larger than the drive cost: money in at year 0, no rate, paid at once.
      {"incentive above cost", -500, 3000, flat, 30500, std::nullopt, 0.0},
      // Savings that never cover the investment: a negative rate, never paid back within 10
      // years (10 x 1 000 < 12 000): 12 000 = 1 000 x (1 - (1 + r)^-10) / r at r = -3.184 635 %.
      {"slow", 12000, 1000, flat, -2000, -0.03184634631530276, std::nullopt},
      // A method cheaper than the drive: no sign change, no rate, never.
      {"losing", 12000, -100, flat, -13000, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const LifeCycle life = ComputeLifeCycle(c.investment, c.savings, c.settings);
    EXPECT_NEAR(life.npv, c.npv, 1e-6) << c.what;
    EXPECT_EQ(life.irr.has_value(), c.irr.has_value()) << c.what;
    if (life.irr && c.irr) {
      EXPECT_NEAR(*life.irr, *c.irr, 1e-6) << c.what;
    }
    EXPECT_EQ(life.discountedPaybackYears.has_value(), c.payback.has_value()) << c.what;
    if (life.discountedPaybackYears && c.payback) {
      EXPECT_NEAR(*life.discountedPaybackYears, *c.payback, 1e-9) << c.what;
    }
    EXPECT_EQ(life.cumulativeNet.size(), 11u) << c.what;
    EXPECT_NEAR(life.cumulativeNet.back(), 10 * c.savings - c.investment, 1e-9) << c.what;
  }
}

// The rate of return the search finds, step for step: every sign taken from the value in
// long doubles, as the program first computed it. The quicker signs must lead the search to
// the very same bits, or the recorded outputs would move.
std::optional<double> ReferenceRate(double investment, double savings, double growth, int years) {
  const auto npv = [&](double rate) {
    long double value = -investment, flow = savings, discount = 1;
    for (int t = 1; t <= years; ++t) {
      discount *= 1 + rate;
      value += flow / discount;
      flow *= 1 + growth;
    }
    return static_cast<double>(value);
  };
  if (!((investment > 0 && savings > 0) || (investment < 0 && savings < 0))) return std::nullopt;
  double low = -0.999999, high = 1.0;
  const bool falling = investment > 0;
  while ((npv(high) > 0) == falling && high < 1e9) high *= 2;
  if (!((npv(low) > 0) == falling && (npv(high) > 0) != falling)) return std::nullopt;
  for (int k = 0; k < 200 && high - low > 1e-15; ++k) {
    const double mid = (low + high) / 2;
    ((npv(mid) > 0) == falling ? low : high) = mid;
  }
  return (low + high) / 2;
}

TEST(Economics, RateOfReturnIsTheSameBitsAsTheLongSearch) {
  std::mt19937_64 random(27);
  std::uniform_real_distribution<double> unit(0, 1);
  int compared = 0, failures = 0;
  for (int i = 0; i < 20000 && failures < 5; ++i) {
    EconomicsSettings s;
    s.periodYears = 1 + int(random() % 40);
    s.escalationPercent = -10 + 30 * unit(random);
    s.discountPercent = 30 * unit(random);
    // Paybacks from a day to centuries, both signs, and amounts from cents to billions.
    const double investment = std::pow(10.0, -2 + 11 * unit(random)) * (i % 7 ? 1 : -1);
    const double savings = investment * std::pow(10.0, -3 + 5 * unit(random)) * (i % 11 ? 1 : -1);
    const std::optional<double> expected =
        ReferenceRate(investment, savings, s.escalationPercent / 100, s.periodYears);
    const std::optional<double> found = ComputeLifeCycle(investment, savings, s).irr;
    ++compared;
    if (expected != found) {
      ++failures;
      ADD_FAILURE() << investment << " " << savings << " " << s.periodYears
                    << " years: " << (found ? *found : -1) << " instead of "
                    << (expected ? *expected : -1);
    }
  }
  EXPECT_EQ(compared, 20000);
  // Amounts next to the smallest doubles, where a rounding bound would lose its own digits.
  EconomicsSettings s;
  s.periodYears = 31;
  s.escalationPercent = -0x1.56435280a3e1bp-4 * 100;
  const double tinyInvestment = -0x0.00073709da6bp-1022, tinySavings = -0x0.0000a53f53948p-1022;
  EXPECT_EQ(ComputeLifeCycle(tinyInvestment, tinySavings, s).irr,
            ReferenceRate(tinyInvestment, tinySavings, s.escalationPercent / 100, 31));
}

// A price of 0: nothing is saved in money, but the energy is the same.
TEST(Economics, PriceZeroKeepsTheEnergy) {
  const Worked w = Compute(ApplicationType::Fan, {}, "0");
  EXPECT_NEAR(Method(w.economics, ControlMethod::Drive).annualKWh, 304907.8893109061, 1e-6);
  const SavingsEconomics& row = Row(w.economics, ControlMethod::NoSpeedControl);
  EXPECT_NEAR(row.savedKWh, 1078250.005425936, 1e-6);
  EXPECT_EQ(row.life.npv, -12000);
  EXPECT_FALSE(row.life.irr.has_value());
  EXPECT_FALSE(row.life.discountedPaybackYears.has_value());
}

// A pump: the throttling valve's default curve is the damper's, so are its kWh.
TEST(Economics, PumpThrottlingValve) {
  const Worked w = Compute(ApplicationType::Pump);
  EXPECT_NEAR(Method(w.economics, ControlMethod::ThrottlingValve).annualKWh, 1006288.4394078676,
              1e-6);
  EXPECT_NEAR(Row(w.economics, ControlMethod::ThrottlingValve).savedKWh, 701380.55009696144, 1e-6);
}

TEST(Economics, SettingsAreClampedToTheirRanges) {
  EconomicsSettings s;
  s.periodYears = 99;
  s.discountPercent = -3;
  s.escalationPercent = 50;
  s.emissionFactor = std::numeric_limits<double>::quiet_NaN();
  s.Clamp();
  EXPECT_EQ(s.periodYears, 40);
  EXPECT_EQ(s.discountPercent, 0);
  EXPECT_EQ(s.escalationPercent, 20);
  EXPECT_EQ(s.emissionFactor, EconomicsSettings::kDefaultEmissionFactor);
}

}  // namespace
}  // namespace wattora::testing

// The calculator arithmetic of both unit systems and the texts its results read as, with the
// French separators (U+202F grouping) and the French texts of each window's table.
#include "formulas/formulas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/texttable.h"

namespace wattora {
namespace {

const Separators kFrench = Separators::French();
const UnitSystem& kImperial = UnitSystem::Imperial();
const UnitSystem& kMetric = UnitSystem::Metric();

// What the result label shows; "<unchanged>" when it keeps its text.
std::string Shown(const UnitSystem& units, Calculator calculator, const FormulaResult& result,
                  ThreePhaseChoice choice = ThreePhaseChoice::Amperes) {
  const auto text = ResultText(result, units.Label(calculator, choice),
                               TextTable::ForWindow(units.window), kFrench);
  return text ? *text : "<unchanged>";
}

struct Example {
  const char* what;
  Calculator calculator;
  std::function<FormulaResult(const UnitSystem&)> compute;
  const char* shown;
};

void CheckExamples(const UnitSystem& units, std::initializer_list<Example> examples) {
  for (const Example& e : examples) {
    SCOPED_TRACE(e.what);
    EXPECT_EQ(Shown(units, e.calculator, e.compute(units)), e.shown);
  }
}

// Pressure list positions.
constexpr int kPsft = 0, kPsi = 1, kInchesWater = 2;       // imperial fan
constexpr int kFeetOfHead = 0, kPumpPsi = 1;               // imperial pump
constexpr int kCmWater = 0, kPa = 1, kKpa = 2, kMbar = 3;  // metric, both lists

TEST(ImperialFormulas, WorkedExamples) {
  using C = Calculator;
  CheckExamples(
      kImperial,
      {
          {"fan, 1000 CFM at 1 in. wg.", C::FanPower,
           [](auto& u) { return FanPower(u, 1000, 1, kInchesWater, 0.5); }, "0.31 HP"},
          {"fan, PSFt divides by 33000", C::FanPower,
           [](auto& u) { return FanPower(u, 33000, 1, kPsft, 1); }, "1.00 HP"},
          {"fan, PSI divides by 229", C::FanPower,
           [](auto& u) { return FanPower(u, 229, 1, kPsi, 1); }, "1.00 HP"},
          {"pump, 50 feet of head", C::PumpPower,
           [](auto& u) { return PumpPower(u, 100, 50, kFeetOfHead, 1, 0.7); }, "1.80 HP"},
          {"pump, 21.7 PSI uses 1713", C::PumpPower,
           [](auto& u) { return PumpPower(u, 100, 21.7, kPumpPsi, 1, 0.7); }, "1.81 HP"},
          {"rotating load", C::RotatingLoad,
           [](auto& u) { return RotatingLoadPower(u, 100, 1750); }, "33.32 HP"},
          {"linear load", C::LinearLoad, [](auto& u) { return LinearLoadPower(u, 1000, 66); },
           "2.00 HP"},
          {"torque of 10 HP at 1750 rpm", C::TorqueFromPower,
           [](auto& u) { return TorqueFromPower(u, 10, 1750); }, "30.01 LbFt"},
          {"torque of 25 lbs at 2 ft", C::TorqueFromForce,
           [](auto& u) { return TorqueFromForce(u, 25, 2); }, "50.00 LbFt"},
          {"average acceleration torque", C::AccelerationTorque,
           [](auto& u) { return AccelerationTorque(u, 100, 250, 200); }, "208.33 LbFt"},
          {"60 Hz, 4 poles", C::SynchronousSpeed, [](auto&) { return SynchronousSpeed(60, 4); },
           "1\u202F800.00 rpm"},
          {"50 Hz, 98 poles", C::SynchronousSpeed, [](auto&) { return SynchronousSpeed(50, 98); },
           "61.22 rpm"},
          {"slip of 1750 rpm at 1800", C::MotorSlip, [](auto&) { return MotorSlip(1800, 1750); },
           "2.78 %"},
          {"resistance", C::Resistance, [](auto&) { return Resistance(10, 2); }, "5.00 Ohm(s)"},
          {"current", C::Current, [](auto&) { return Current(10, 4); }, "2.50 Amp(s)"},
          {"voltage", C::Voltage, [](auto&) { return Voltage(2, 5); }, "10.00 Volt(s)"},
          {"three-phase amperes", C::ThreePhase,
           [](auto&) {
             return ThreePhase(
                 ThreePhaseChoice::Amperes,
                 {.volts = 460, .horsepower = 10, .powerFactor = 0.85, .efficiency = 0.9});
           },
           "12.24 A"},
      });
}

TEST(MetricFormulas, WorkedExamples) {
  using C = Calculator;
  CheckExamples(kMetric,
                {
                    {"fan, 100 m3/min at 1000 Pa", C::FanPower,
                     [](auto& u) { return FanPower(u, 100, 1000, kPa, 0.7); }, "2.38 kW"},
                    {"fan, the same pressure in kPa", C::FanPower,
                     [](auto& u) { return FanPower(u, 100, 1, kKpa, 0.7); }, "2.38 kW"},
                    {"fan, the same pressure in mbar", C::FanPower,
                     [](auto& u) { return FanPower(u, 100, 10, kMbar, 0.7); }, "2.38 kW"},
                    {"fan, 10 cm of water", C::FanPower,
                     [](auto& u) { return FanPower(u, 100, 10, kCmWater, 0.7); }, "2.33 kW"},
                    {"pump, 1 m3/min at 100 kPa", C::PumpPower,
                     [](auto& u) { return PumpPower(u, 1, 100, kKpa, 1, 0.7); }, "2.38 kW"},
                    {"pump, the same pressure in Pa", C::PumpPower,
                     [](auto& u) { return PumpPower(u, 1, 100000, kPa, 1, 0.7); }, "2.38 kW"},
                    {"pump, the same pressure in mbar", C::PumpPower,
                     [](auto& u) { return PumpPower(u, 1, 1000, kMbar, 1, 0.7); }, "2.38 kW"},
                    {"pump, 1000 cm of water", C::PumpPower,
                     [](auto& u) { return PumpPower(u, 1, 1000, kCmWater, 1, 0.7); }, "2.33 kW"},
                    {"rotating load, 50 Nm at 1450 rpm", C::RotatingLoad,
                     [](auto& u) { return RotatingLoadPower(u, 50, 1450); }, "7.59 kW"},
                    {"linear load, 1000 N at 60 m/min", C::LinearLoad,
                     [](auto& u) { return LinearLoadPower(u, 1000, 60); }, "1.00 kW"},
                    {"torque of 10 kW at 1450 rpm", C::TorqueFromPower,
                     [](auto& u) { return TorqueFromPower(u, 10, 1450); }, "65.86 Nm"},
                    {"torque of 100 N at 1 m", C::TorqueFromForce,
                     [](auto& u) { return TorqueFromForce(u, 100, 1); }, "100.00 Nm"},
                    {"average acceleration torque", C::AccelerationTorque,
                     [](auto& u) { return AccelerationTorque(u, 100, 250, 200); }, "208.33 Nm"},
                    {"50 Hz, 4 poles", C::SynchronousSpeed,
                     [](auto&) { return SynchronousSpeed(50, 4); }, "1\u202F500.00 tr/min"},
                    {"slip of 1450 rpm at 1500", C::MotorSlip,
                     [](auto&) { return MotorSlip(1500, 1450); }, "3.33 %"},
                    {"voltage", C::Voltage, [](auto&) { return Voltage(2, 5); }, "10.00 Volt(s)"},
                });
}

// Each window has its own keys: the metric table's IDS_10 is its torque unit, not an error.
TEST(FormulaResults, FailuresShowTheirWindowsErrorTexts) {
  using C = Calculator;
  using S = FormulaStatus;
  struct Case {
    const char* what;
    Calculator calculator;
    std::function<FormulaResult(const UnitSystem&)> compute;
    FormulaStatus status;
    const char* shown;
  };
  const ThreePhaseInputs noCurrent{
      .volts = 460, .horsepower = 10, .powerFactor = 0.85, .efficiency = 0.9};
  const Case cases[] = {
      {"fan without efficiency", C::FanPower, [](auto& u) { return FanPower(u, 1000, 1, 0, 0); },
       S::Unchanged, "<unchanged>"},
      {"pump without efficiency", C::PumpPower,
       [](auto& u) { return PumpPower(u, 100, 50, 0, 1, 0); }, S::Unchanged, "<unchanged>"},
      {"rotating load overflowing", C::RotatingLoad,
       [](auto& u) { return RotatingLoadPower(u, 1e300, 1e300); }, S::Unchanged, "<unchanged>"},
      {"torque at speed 0", C::TorqueFromPower, [](auto& u) { return TorqueFromPower(u, 10, 0); },
       S::Failed, "Erreur !"},
      {"torque of 0 at speed 0", C::TorqueFromPower,
       [](auto& u) { return TorqueFromPower(u, 0, 0); }, S::Failed, "Erreur !"},
      {"torque from force overflowing", C::TorqueFromForce,
       [](auto& u) { return TorqueFromForce(u, 1e200, 1e200); }, S::Failed, "Erreur"},
      {"acceleration torque beyond single precision", C::AccelerationTorque,
       [](auto& u) { return AccelerationTorque(u, 1e39, 1e39, 1e39); }, S::Failed, "Erreur !"},
      {"no poles", C::SynchronousSpeed, [](auto&) { return SynchronousSpeed(60, 0); }, S::Failed,
       "Erreur"},
      {"slip at synchronous speed 0", C::MotorSlip, [](auto&) { return MotorSlip(0, 0); },
       S::Failed, "Erreur !"},
      {"full-load speed above synchronous", C::MotorSlip,
       [](auto&) { return MotorSlip(1800, 1850); }, S::SlipWarning, "Erreur !"},
      {"resistance without current", C::Resistance, [](auto&) { return Resistance(10, 0); },
       S::Failed, "Erreur"},
      {"resistance 0 over 0", C::Resistance, [](auto&) { return Resistance(0, 0); }, S::Failed,
       "Erreur"},
      {"current without resistance", C::Current, [](auto&) { return Current(5, 0); }, S::Failed,
       "Erreur"},
      {"voltage overflowing", C::Voltage, [](auto&) { return Voltage(1e200, 1e200); }, S::Failed,
       "Erreur"},
      {"three-phase amperes, all 0", C::ThreePhase,
       [](auto&) { return ThreePhase(ThreePhaseChoice::Amperes, {}); }, S::Failed, " Erreur"},
  };
  for (const UnitSystem* units : {&kImperial, &kMetric}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(units->window) + ": " + c.what);
      const FormulaResult result = c.compute(*units);
      EXPECT_EQ(result.status, c.status);
      EXPECT_EQ(Shown(*units, c.calculator, result), c.shown);
    }
    // Efficiency and power factor divide by the current.
    for (ThreePhaseChoice choice : {ThreePhaseChoice::Efficiency, ThreePhaseChoice::PowerFactor}) {
      EXPECT_EQ(Shown(*units, Calculator::ThreePhase, ThreePhase(choice, noCurrent), choice),
                " Erreur");
    }
  }
}

TEST(FormulaResults, ThreePhaseChoicesComputeAndLabelTheirQuantity) {
  const ThreePhaseInputs in{
      .volts = 100, .amps = 10, .horsepower = 1, .powerFactor = 0.5, .efficiency = 0.8};
  struct Case {
    ThreePhaseChoice choice;
    const char* shown;
  } cases[] = {
      {ThreePhaseChoice::Amperes, "10.77 A"},   {ThreePhaseChoice::Efficiency, "0.86"},
      {ThreePhaseChoice::PowerFactor, "0.54"},  {ThreePhaseChoice::HorsePower, "0.93 HP"},
      {ThreePhaseChoice::Kilowatts, "0.87 kW"}, {ThreePhaseChoice::VoltAmperes, "1.73 KVA"},
  };
  // The metric window computes three-phase values exactly as the imperial one.
  for (const UnitSystem* units : {&kImperial, &kMetric}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(units->window) + " choice " +
                   std::to_string(static_cast<int>(c.choice)));
      EXPECT_EQ(Shown(*units, Calculator::ThreePhase, ThreePhase(c.choice, in), c.choice), c.shown);
    }
  }
}

TEST(FormulaResults, ThreePhaseChoiceEnablesTheInputsItReads) {
  struct Case {
    int position;
    ThreePhaseEnabling enabled;  // volts, amps, horsepower, power factor, efficiency
  } cases[] = {
      {0, {true, false, true, true, true}},  {1, {true, true, true, true, false}},
      {2, {true, true, true, false, true}},  {3, {true, true, false, true, true}},
      {4, {true, true, false, true, false}}, {5, {true, true, false, false, false}},
      {-1, {true, false, true, true, true}},  // an empty list reads as its first item
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    const ThreePhaseEnabling e = ThreePhaseInputsEnabled(ThreePhaseChoiceAt(c.position));
    EXPECT_EQ(e.volts, c.enabled.volts);
    EXPECT_EQ(e.amps, c.enabled.amps);
    EXPECT_EQ(e.horsepower, c.enabled.horsepower);
    EXPECT_EQ(e.powerFactor, c.enabled.powerFactor);
    EXPECT_EQ(e.efficiency, c.enabled.efficiency);
  }
}

TEST(FormulaResults, EveryKeyIsInItsWindowsTable) {
  for (const UnitSystem* units : {&kImperial, &kMetric}) {
    const TextTable& table = TextTable::ForWindow(units->window);
    const auto check = [&](const ResultLabel& label) {
      for (std::string_view key : {label.unitKey, label.errorKey}) {
        if (!key.empty()) {
          EXPECT_TRUE(table.Has("stStrings", key)) << units->window << " " << key;
        }
      }
    };
    for (int c = 0; c < kCalculatorCount; ++c) check(units->Label(static_cast<Calculator>(c)));
    for (int p = 0; p < kThreePhaseChoiceCount; ++p)
      check(units->Label(Calculator::ThreePhase, ThreePhaseChoiceAt(p)));
  }
  EXPECT_EQ(TextTable::ForWindow("TFM").GetText(kImperial.slipWarningKey),
            "La vitesse nominale doit être supérieure ou égale au régime rpm à pleine charge !");
  EXPECT_EQ(TextTable::ForWindow("TFM2").GetText(kMetric.slipWarningKey),
            "La vitesse  nominale doit être supérieure ou égale au régime rpm à pleine charge !");
}

// --- Result format ---------------------------------------------------------------------------

TEST(FormatFormulaResult, TwoDecimalsWithAPointAndUpToFourGroupSeparators) {
  struct Case {
    float value;
    const char* french;
    const char* dot;
  } cases[] = {
      {12345.678f, "12\u202F345.68", "12,345.68"},
      {0.0f, "0.00", "0.00"},
      {999.996f, "1000.00", "1000.00"},  // the threshold looks at the unrounded value
      {1234567.0f, "1\u202F234\u202F567.00", "1,234,567.00"},
      {1.5e12f, "1\u202F500\u202F000\u202F026\u202F624.00", "1,500,000,026,624.00"},
      {1e16f, "10000\u202F000\u202F272\u202F564\u202F224.00", "10000,000,272,564,224.00"},
      {-1234.5f, "-1\u202F234.50", "-1,234.50"},
      {0.155f, "0.16", "0.16"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatFormulaResult(c.value, kFrench), c.french);
    EXPECT_EQ(FormatFormulaResult(c.value, Separators::Dot()), c.dot);
  }
  // Where "." groups thousands the point stays a point.
  EXPECT_EQ(FormatFormulaResult(12345.678f, Separators{",", "."}), "12.345.68");
}

TEST(FormatFormulaResult, ResultsAreTakenInSinglePrecision) {
  // 0.155 is just below the half as a double and just above it as a float.
  ASSERT_EQ(FormatFixed(0.155, 2, Separators::Dot()), "0.15");
  EXPECT_EQ(Shown(kImperial, Calculator::Voltage, Voltage(0.155, 1)), "0.16 Volt(s)");
}

// --- Poles and exit checks -------------------------------------------------------------------

TEST(NormalizePoles, AtLeastTwoAndOddCountsBecomeTheNextEvenOne) {
  struct Case {
    double entered;
    double used;
    bool rewritten;
  } cases[] = {
      {0, 2, false},
      {1, 2, false},
      {-3, 2, false},
      {2, 2, false},
      {3, 4, true},
      {2.6, 4, true},
      {99, 98, true},
      {97, 98, true},
      {98, 98, false},
      {120, 120, false},
      // Even once rounded half to even: used as entered.
      {2.5, 2.5, false},
      {3.5, 3.5, false},
      {4.4, 4.4, false},
      {1.5, 1.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entered);
    const PolesNormalization p = NormalizePoles(c.entered);
    EXPECT_DOUBLE_EQ(p.poles, c.used);
    EXPECT_EQ(p.rewritten, c.rewritten);
  }
}

TEST(ExitChecks, EfficienciesStayWithinATenthAndOneSpeedsAboveZero) {
  struct Case {
    double entered;
    double kept;
    bool beep;
  };
  const Case efficiency[] = {{0.05, 0.1, true},   {0, 0.1, true}, {0.1, 0.1, false},
                             {0.85, 0.85, false}, {1, 1, false},  {1.5, 1, true}};
  for (const Case& c : efficiency) {
    SCOPED_TRACE(c.entered);
    const ExitCheckResult r = CheckEfficiencyExit(c.entered);
    EXPECT_DOUBLE_EQ(r.value, c.kept);
    EXPECT_EQ(r.beep, c.beep);
  }
  const Case speed[] = {{0, 1, true}, {-5, 1, true}, {0.01, 0.01, false}, {1750, 1750, false}};
  for (const Case& c : speed) {
    SCOPED_TRACE(c.entered);
    const ExitCheckResult r = CheckSpeedExit(c.entered);
    EXPECT_DOUBLE_EQ(r.value, c.kept);
    EXPECT_EQ(r.beep, c.beep);
  }
}

TEST(ExitChecks, TextHasTwoDecimalsAPointAndNoGrouping) {
  EXPECT_EQ(ExitCheckText(0.1, kFrench), "0.10");
  EXPECT_EQ(ExitCheckText(1750, kFrench), "1750.00");
  EXPECT_EQ(ExitCheckText(1, Separators::Dot()), "1.00");
  // Read back where "." groups thousands, "0.10" would be 10: the locale's point keeps 0,1.
  const Separators dotGrouping{",", "."};
  EXPECT_EQ(ExitCheckText(0.1, dotGrouping), "0,10");
  EXPECT_DOUBLE_EQ(ParseLocaleNumber(ExitCheckText(0.1, dotGrouping), dotGrouping).value, 0.1);
  EXPECT_DOUBLE_EQ(ParseLocaleNumber(ExitCheckText(0.1, kFrench), kFrench).value, 0.1);
}

}  // namespace
}  // namespace wattora

#pragma once
// The thirteen engineering calculators of the two formula windows, without any widget.
// Both windows run the imperial formulas with their own constants; the metric window turns
// its inputs into imperial quantities first and its results back, so the unit system is data.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/numbers.h"

namespace wattora {

class TextTable;

// In the order the windows run them when shown.
enum class Calculator {
  FanPower,
  PumpPower,
  LinearLoad,
  RotatingLoad,
  TorqueFromPower,
  TorqueFromForce,
  AccelerationTorque,
  SynchronousSpeed,
  MotorSlip,
  Resistance,
  Current,
  Voltage,
  ThreePhase
};
inline constexpr int kCalculatorCount = 13;

// What the three-phase calculator computes, in the order of its list.
enum class ThreePhaseChoice {
  Amperes,
  Efficiency,
  PowerFactor,
  HorsePower,
  Kilowatts,
  VoltAmperes
};
inline constexpr int kThreePhaseChoiceCount = 6;
// The choice at a list position; anything outside the list is the first item.
ThreePhaseChoice ThreePhaseChoiceAt(int position);

enum class FormulaStatus {
  Value,        // `value` is the result
  Failed,       // the calculator's error text is shown
  Unchanged,    // the result keeps the text it had
  SlipWarning,  // synchronous speed below full-load speed: warn, then show the error text
};

struct FormulaResult {
  FormulaStatus status = FormulaStatus::Failed;
  float value = 0;  // results are shown in single precision
};

// How a result reads: the number, one blank and the unit text, or a literal suffix; on failure
// the error text, after one blank where `blankBeforeError`.
struct ResultLabel {
  std::string_view unitKey;  // empty: no unit text
  std::string_view suffix;
  std::string_view errorKey;
  bool blankBeforeError = false;
};

// One item of a pressure list: the factor to the imperial pressure and the formula's divisor.
struct PressureUnit {
  double toImperial = 1;
  double divisor = 1;
};

struct UnitSystem {
  std::string_view window;  // the window's class name: its object name and text table
  double fanFlowToCfm = 1;
  double pumpFlowToGpm = 1;
  std::vector<PressureUnit> fanPressure;   // by position in the fan's pressure list
  std::vector<PressureUnit> pumpPressure;  // by position in the pump's pressure list
  double torqueToLbFt = 1;
  double lbFtToTorque = 1;
  double forceToLbf = 1;
  double lengthToFt = 1;
  double powerPerHp = 1;  // the window's power unit per horsepower, inputs and results alike
  std::string_view slipWarningKey;
  std::array<ResultLabel, kCalculatorCount> labels{};  // the three-phase entry is not used
  std::array<ResultLabel, kThreePhaseChoiceCount> threePhaseLabels{};

  const ResultLabel& Label(Calculator calculator,
                           ThreePhaseChoice choice = ThreePhaseChoice::Amperes) const;

  static const UnitSystem& Imperial();
  static const UnitSystem& Metric();
};

FormulaResult FanPower(const UnitSystem& units, double flow, double pressure, int pressureUnit,
                       double efficiency);
FormulaResult PumpPower(const UnitSystem& units, double flow, double pressure, int pressureUnit,
                        double specificGravity, double efficiency);
FormulaResult RotatingLoadPower(const UnitSystem& units, double torque, double speed);
FormulaResult LinearLoadPower(const UnitSystem& units, double force, double velocity);
FormulaResult TorqueFromPower(const UnitSystem& units, double power, double speed);
FormulaResult TorqueFromForce(const UnitSystem& units, double force, double radius);
FormulaResult AccelerationTorque(const UnitSystem& units, double fullLoad, double breakdown,
                                 double lockedRotor);
// `poles` as NormalizePoles left it.
FormulaResult SynchronousSpeed(double frequency, double poles);
FormulaResult MotorSlip(double synchronousSpeed, double fullLoadSpeed);
FormulaResult Resistance(double volts, double amps);
FormulaResult Current(double volts, double ohms);
FormulaResult Voltage(double amps, double ohms);

struct ThreePhaseInputs {
  double volts = 0;
  double amps = 0;
  double horsepower = 0;
  double powerFactor = 0;
  double efficiency = 0;
};
FormulaResult ThreePhase(ThreePhaseChoice choice, const ThreePhaseInputs& inputs);

// The inputs a three-phase choice reads; the others are greyed and keep their values.
struct ThreePhaseEnabling {
  bool volts, amps, horsepower, powerFactor, efficiency;
};
ThreePhaseEnabling ThreePhaseInputsEnabled(ThreePhaseChoice choice);

struct PolesNormalization {
  double poles = 2;
  bool rewritten = false;  // an odd count was replaced: the field shows it at once
};
// At least 2 poles; an odd count (after rounding half to even) becomes the next even one,
// capped at 98. An even rounded count is used as entered.
PolesNormalization NormalizePoles(double poles);

struct ExitCheckResult {
  double value = 0;
  bool beep = false;
};
// Efficiencies and the power factor: 0.1 to 1.
ExitCheckResult CheckEfficiencyExit(double value);
// The torque calculator's speed: above 0, else 1.
ExitCheckResult CheckSpeedExit(double value);
// The text an exit check leaves in its field: 2 decimals with "." as the point, no grouping.
std::string ExitCheckText(double value, const Separators& separators);

// Exactly 2 decimals with "." as the point whatever the locale, and the locale group separator
// at the thousand, million, billion and trillion thresholds.
std::string FormatFormulaResult(float value, const Separators& separators);

// The text of a result; nullopt when the result keeps the text it had.
std::optional<std::string> ResultText(const FormulaResult& result, const ResultLabel& label,
                                      const TextTable& texts, const Separators& separators);

}  // namespace wattora

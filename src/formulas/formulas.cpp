#include "formulas/formulas.h"

#include <cmath>
#include <limits>
#include <utility>

#include "core/numbers.h"
#include "core/texttable.h"

namespace wattora {

namespace {

constexpr double kLbFtRpmPerHp = 5252;  // torque × speed per horsepower
constexpr double kFtLbfPerMinPerHp = 33000;
constexpr double kSynchronousFactor = 120;
constexpr double kWattsPerHp = 746;
// Not the exact square root of 3: the hand formula's 1.732, so results match the worked figures.
constexpr double kThreePhaseFactor = 1.732;
constexpr double kWattsPerKw = 1000;

// Imperial pressure lists: PSFt, PSI, in. wg. for fans; feet of head, PSI for pumps (1713, not
// the textbook 1714).
constexpr double kFanPsft = 33000;
constexpr double kFanPsi = 229;
constexpr double kFanInchesWater = 6356;
constexpr double kPumpFeetOfHead = 3960;
constexpr double kPumpPsi = 1713;

// Metric conversions, used exactly as written rather than derived from one another.
constexpr double kCubicMetresPerMinToCfm = 35.314666721;
constexpr double kCubicMetresPerMinToGpm = 264.179434502;
constexpr double kCmWaterToInches = 0.393700787;
constexpr double kPaToInches = 0.004014736;
constexpr double kKpaToInches = 4.014735773;
constexpr double kMbarToInches = 0.401473577;
constexpr double kCmWaterToFeet = 0.032808399;
constexpr double kPaToFeet = 0.000334561;
constexpr double kMbarToFeet = 0.033456131;
constexpr double kNmToLbFt = 0.737562149;
constexpr double kLbFtToNm = 1.355817948;
constexpr double kNewtonToLbf = 0.224808943;
constexpr double kMetreToFeet = 3.280839895;
constexpr double kKwPerHp = 0.7457;

FormulaResult Failure(FormulaStatus status) {
  return {status, 0};
}

// The value in single precision, or `failure` when it has none (overflow, 0/0 left over).
FormulaResult Single(double value, FormulaStatus failure) {
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
    return Failure(failure);
  return {FormulaStatus::Value, static_cast<float>(value)};
}

const PressureUnit& PressureAt(const std::vector<PressureUnit>& units, int position) {
  static const PressureUnit kNone{};
  if (units.empty()) return kNone;
  if (position < 0 || position >= static_cast<int>(units.size())) return units.front();
  return units[static_cast<size_t>(position)];
}

bool IsOdd(double whole) {
  return std::fabs(std::fmod(whole, 2.0)) == 1;
}

void SetLabel(UnitSystem& units, Calculator calculator, ResultLabel label) {
  units.labels[static_cast<size_t>(calculator)] = label;
}

void SetThreePhaseLabel(UnitSystem& units, ThreePhaseChoice choice, std::string_view unitKey,
                        std::string_view errorKey) {
  units.threePhaseLabels[static_cast<size_t>(choice)] = {unitKey, {}, errorKey, true};
}

// The result texts of one window's table. The keys differ between the two tables.
struct Keys {
  std::string_view power, torque, errorBang, error, speed, ohms, amps, volts;
  std::string_view phaseAmps, phaseHp, phaseKw, phaseKva;
};

void SetLabels(UnitSystem& units, const Keys& k) {
  SetLabel(units, Calculator::FanPower, {k.power, {}, {}, false});
  SetLabel(units, Calculator::PumpPower, {k.power, {}, {}, false});
  SetLabel(units, Calculator::LinearLoad, {k.power, {}, {}, false});
  SetLabel(units, Calculator::RotatingLoad, {k.power, {}, {}, false});
  SetLabel(units, Calculator::TorqueFromPower, {k.torque, {}, k.errorBang, false});
  SetLabel(units, Calculator::TorqueFromForce, {k.torque, {}, k.error, false});
  SetLabel(units, Calculator::AccelerationTorque, {k.torque, {}, k.errorBang, false});
  SetLabel(units, Calculator::SynchronousSpeed, {k.speed, {}, k.error, false});
  SetLabel(units, Calculator::MotorSlip, {{}, " %", k.errorBang, false});
  SetLabel(units, Calculator::Resistance, {k.ohms, {}, k.error, false});
  SetLabel(units, Calculator::Current, {k.amps, {}, k.error, false});
  SetLabel(units, Calculator::Voltage, {k.volts, {}, k.error, false});
  SetLabel(units, Calculator::ThreePhase, {k.phaseAmps, {}, k.error, true});
  SetThreePhaseLabel(units, ThreePhaseChoice::Amperes, k.phaseAmps, k.error);
  SetThreePhaseLabel(units, ThreePhaseChoice::Efficiency, {}, k.error);
  SetThreePhaseLabel(units, ThreePhaseChoice::PowerFactor, {}, k.error);
  SetThreePhaseLabel(units, ThreePhaseChoice::HorsePower, k.phaseHp, k.error);
  SetThreePhaseLabel(units, ThreePhaseChoice::Kilowatts, k.phaseKw, k.error);
  SetThreePhaseLabel(units, ThreePhaseChoice::VoltAmperes, k.phaseKva, k.error);
}

UnitSystem MakeImperial() {
  UnitSystem u;
  u.window = "TFM";
  u.fanPressure = {{1, kFanPsft}, {1, kFanPsi}, {1, kFanInchesWater}};
  u.pumpPressure = {{1, kPumpFeetOfHead}, {1, kPumpPsi}};
  u.slipWarningKey = "IDS_15";
  SetLabels(u, {.power = "IDS_0",
                .torque = "IDS_7",
                .errorBang = "IDS_8",
                .error = "IDS_10",
                .speed = "IDS_13",
                .ohms = "IDS_18",
                .amps = "IDS_20",
                .volts = "IDS_22",
                .phaseAmps = "IDS_24",
                .phaseHp = "IDS_0",
                .phaseKw = "IDS_30",
                .phaseKva = "IDS_32"});
  return u;
}

UnitSystem MakeMetric() {
  UnitSystem u;
  u.window = "TFM2";
  u.fanFlowToCfm = kCubicMetresPerMinToCfm;
  u.pumpFlowToGpm = kCubicMetresPerMinToGpm;
  // cm of water, Pa, kPa, mbar: to inches of water for fans, to feet of head for pumps.
  u.fanPressure = {{kCmWaterToInches, kFanInchesWater},
                   {kPaToInches, kFanInchesWater},
                   {kKpaToInches, kFanInchesWater},
                   {kMbarToInches, kFanInchesWater}};
  u.pumpPressure = {{kCmWaterToFeet, kPumpFeetOfHead},
                    {kPaToFeet, kPumpFeetOfHead},
                    {kPaToFeet * 1000, kPumpFeetOfHead},
                    {kMbarToFeet, kPumpFeetOfHead}};
  u.torqueToLbFt = kNmToLbFt;
  u.lbFtToTorque = kLbFtToNm;
  u.forceToLbf = kNewtonToLbf;
  u.lengthToFt = kMetreToFeet;
  u.powerPerHp = kKwPerHp;
  u.slipWarningKey = "IDS_18";
  SetLabels(u, {.power = "IDS_0",
                .torque = "IDS_10",
                .errorBang = "IDS_11",
                .error = "IDS_13",
                .speed = "IDS_16",
                .ohms = "IDS_21",
                .amps = "IDS_23",
                .volts = "IDS_25",
                .phaseAmps = "IDS_27",
                .phaseHp = "IDS_31",
                .phaseKw = "IDS_0",
                .phaseKva = "IDS_35"});
  return u;
}

}  // namespace

ThreePhaseChoice ThreePhaseChoiceAt(int position) {
  if (position < 0 || position >= kThreePhaseChoiceCount) return ThreePhaseChoice::Amperes;
  return static_cast<ThreePhaseChoice>(position);
}

const ResultLabel& UnitSystem::Label(Calculator calculator, ThreePhaseChoice choice) const {
  if (calculator == Calculator::ThreePhase) return threePhaseLabels[static_cast<size_t>(choice)];
  return labels[static_cast<size_t>(calculator)];
}

const UnitSystem& UnitSystem::Imperial() {
  static const UnitSystem units = MakeImperial();
  return units;
}

const UnitSystem& UnitSystem::Metric() {
  static const UnitSystem units = MakeMetric();
  return units;
}

// --- Power -----------------------------------------------------------------------------------

FormulaResult FanPower(const UnitSystem& units, double flow, double pressure, int pressureUnit,
                       double efficiency) {
  const PressureUnit& unit = PressureAt(units.fanPressure, pressureUnit);
  const double denominator = efficiency * unit.divisor;
  if (denominator == 0) return Failure(FormulaStatus::Unchanged);
  const double hp = flow * units.fanFlowToCfm * (pressure * unit.toImperial) / denominator;
  return Single(hp * units.powerPerHp, FormulaStatus::Unchanged);
}

FormulaResult PumpPower(const UnitSystem& units, double flow, double pressure, int pressureUnit,
                        double specificGravity, double efficiency) {
  const PressureUnit& unit = PressureAt(units.pumpPressure, pressureUnit);
  const double denominator = efficiency * unit.divisor;
  if (denominator == 0) return Failure(FormulaStatus::Unchanged);
  const double hp =
      flow * units.pumpFlowToGpm * (pressure * unit.toImperial) * specificGravity / denominator;
  return Single(hp * units.powerPerHp, FormulaStatus::Unchanged);
}

FormulaResult RotatingLoadPower(const UnitSystem& units, double torque, double speed) {
  const double hp = torque * units.torqueToLbFt * speed / kLbFtRpmPerHp;
  return Single(hp * units.powerPerHp, FormulaStatus::Unchanged);
}

FormulaResult LinearLoadPower(const UnitSystem& units, double force, double velocity) {
  const double hp = force * units.forceToLbf * velocity * units.lengthToFt / kFtLbfPerMinPerHp;
  return Single(hp * units.powerPerHp, FormulaStatus::Unchanged);
}

// --- Torque ----------------------------------------------------------------------------------

FormulaResult TorqueFromPower(const UnitSystem& units, double power, double speed) {
  if (speed == 0) return Failure(FormulaStatus::Failed);
  const double lbFt = (power / units.powerPerHp) * kLbFtRpmPerHp / speed;
  return Single(lbFt * units.lbFtToTorque, FormulaStatus::Failed);
}

FormulaResult TorqueFromForce(const UnitSystem& units, double force, double radius) {
  const double lbFt = radius * units.lengthToFt * force * units.forceToLbf;
  return Single(lbFt * units.lbFtToTorque, FormulaStatus::Failed);
}

FormulaResult AccelerationTorque(const UnitSystem& units, double fullLoad, double breakdown,
                                 double lockedRotor) {
  const double flt = fullLoad * units.torqueToLbFt;
  const double bdt = breakdown * units.torqueToLbFt;
  const double lrt = lockedRotor * units.torqueToLbFt;
  const double lbFt = ((flt + bdt) / 2 + bdt + lrt) / 3;
  return Single(lbFt * units.lbFtToTorque, FormulaStatus::Failed);
}

// --- AC motor --------------------------------------------------------------------------------

PolesNormalization NormalizePoles(double poles) {
  if (!(poles > 1)) poles = 2;
  const double whole = RoundHalfEven(poles);
  if (!IsOdd(whole)) return {poles, false};
  const double even = whole + 1 >= 100 ? 98 : whole + 1;
  return {even, true};
}

FormulaResult SynchronousSpeed(double frequency, double poles) {
  if (poles == 0) return Failure(FormulaStatus::Failed);
  return Single(frequency * kSynchronousFactor / poles, FormulaStatus::Failed);
}

FormulaResult MotorSlip(double synchronousSpeed, double fullLoadSpeed) {
  if (synchronousSpeed < fullLoadSpeed) return Failure(FormulaStatus::SlipWarning);
  if (synchronousSpeed == 0) return Failure(FormulaStatus::Failed);
  return Single((synchronousSpeed - fullLoadSpeed) / synchronousSpeed * 100, FormulaStatus::Failed);
}

// --- Ohm's law -------------------------------------------------------------------------------

FormulaResult Resistance(double volts, double amps) {
  if (amps == 0) return Failure(FormulaStatus::Failed);
  return Single(volts / amps, FormulaStatus::Failed);
}

FormulaResult Current(double volts, double ohms) {
  if (ohms == 0) return Failure(FormulaStatus::Failed);
  return Single(volts / ohms, FormulaStatus::Failed);
}

FormulaResult Voltage(double amps, double ohms) {
  return Single(amps * ohms, FormulaStatus::Failed);
}

// --- Three-phase -----------------------------------------------------------------------------

FormulaResult ThreePhase(ThreePhaseChoice choice, const ThreePhaseInputs& in) {
  const auto ratio = [](double numerator, double denominator) {
    if (denominator == 0) return Failure(FormulaStatus::Failed);
    return Single(numerator / denominator, FormulaStatus::Failed);
  };
  const double watts = in.horsepower * kWattsPerHp;
  switch (choice) {
    case ThreePhaseChoice::Amperes:
      return ratio(watts, in.powerFactor * in.volts * kThreePhaseFactor * in.efficiency);
    case ThreePhaseChoice::Efficiency:
      return ratio(watts, in.volts * kThreePhaseFactor * in.amps * in.powerFactor);
    case ThreePhaseChoice::PowerFactor:
      return ratio(watts, in.volts * kThreePhaseFactor * in.amps * in.efficiency);
    case ThreePhaseChoice::HorsePower:
      return Single(
          in.powerFactor * in.efficiency * in.volts * in.amps * kThreePhaseFactor / kWattsPerHp,
          FormulaStatus::Failed);
    case ThreePhaseChoice::Kilowatts:
      return Single(in.powerFactor * in.volts * in.amps * kThreePhaseFactor / kWattsPerKw,
                    FormulaStatus::Failed);
    case ThreePhaseChoice::VoltAmperes:
      return Single(in.volts * in.amps * kThreePhaseFactor / kWattsPerKw, FormulaStatus::Failed);
  }
  return Failure(FormulaStatus::Failed);
}

ThreePhaseEnabling ThreePhaseInputsEnabled(ThreePhaseChoice choice) {
  switch (choice) {
    case ThreePhaseChoice::Amperes:
      return {true, false, true, true, true};
    case ThreePhaseChoice::Efficiency:
      return {true, true, true, true, false};
    case ThreePhaseChoice::PowerFactor:
      return {true, true, true, false, true};
    case ThreePhaseChoice::HorsePower:
      return {true, true, false, true, true};
    case ThreePhaseChoice::Kilowatts:
      return {true, true, false, true, false};
    case ThreePhaseChoice::VoltAmperes:
      return {true, true, false, false, false};
  }
  return {true, true, true, true, true};
}

// --- Exit checks and texts -------------------------------------------------------------------

ExitCheckResult CheckEfficiencyExit(double value) {
  if (value < 0.1) return {0.1, true};
  if (value > 1) return {1, true};
  return {value, false};
}

ExitCheckResult CheckSpeedExit(double value) {
  if (!(value > 0)) return {1, true};
  return {value, false};
}

std::string ExitCheckText(double value, const Separators& separators) {
  // Where "." groups thousands it would be dropped when the calculator reads the field back;
  // there the locale's own decimal separator keeps the value.
  const std::string point = separators.group == "." ? separators.decimal : std::string(".");
  return FormatFixed(value, 2, Separators{point, ""});
}

std::string FormatFormulaResult(float value, const Separators& separators) {
  const long double exact = value;
  std::string text = FormatFixed(exact, 2, Separators{".", ""});
  if (text.empty()) return text;
  const size_t first = text[0] == '-' ? 1 : 0;
  const size_t point = text.find('.');
  const long double magnitude = std::fabs(exact);
  // Nearest group first: each insertion leaves the positions further left unchanged.
  for (const auto& [threshold, digits] :
       {std::pair{1e3L, size_t{3}}, std::pair{1e6L, size_t{6}}, std::pair{1e9L, size_t{9}},
        std::pair{1e12L, size_t{12}}}) {
    if (magnitude >= threshold && point - first > digits)
      text.insert(point - digits, separators.group);
  }
  return text;
}

std::optional<std::string> ResultText(const FormulaResult& result, const ResultLabel& label,
                                      const TextTable& texts, const Separators& separators) {
  switch (result.status) {
    case FormulaStatus::Unchanged:
      return std::nullopt;
    case FormulaStatus::Failed:
    case FormulaStatus::SlipWarning:
      return std::string(label.blankBeforeError ? " " : "") + texts.GetText(label.errorKey);
    case FormulaStatus::Value:
      break;
  }
  std::string text = FormatFormulaResult(result.value, separators);
  if (!label.unitKey.empty())
    text += " " + texts.GetText(label.unitKey);
  else
    text += label.suffix;
  return text;
}

}  // namespace wattora

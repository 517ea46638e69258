#pragma once
// The project's drive model beyond the cube law, off by default: a static-head share of the
// system pressure, and motor and drive efficiencies that fall at part load. Also the published
// part-load curves the configuration offers.
#include <array>
#include <string>
#include <vector>

#include "core/settings.h"

namespace wattora {

struct DriveModel {
  static constexpr int kMaxStaticHeadPercent = 90;
  int staticHeadPercent = 0;  // 0 to 90: the share of the pressure that stays at zero flow
  bool partLoad = false;      // motor and drive efficiencies follow the published shapes

  bool IsDefault() const { return staticHeadPercent == 0 && !partLoad; }
  bool operator==(const DriveModel&) const = default;
};

// The drive's shaft power as a share of the motor's at flow `q`: q³ on friction alone,
// q × (h + (1 − h) q²) with a static-head share h.
long double DrivePowerShare(long double q, int staticHeadPercent);

// A published control curve as the program keeps curves: ten values at 100 % … 10 % flow.
struct PublishedCurve {
  std::string key;        // "outlet_damper_doe2"
  std::string shortName;  // French, at most 25 characters: the custom control's title
  std::string name;       // English
  std::string source;
  std::vector<double> coefficients;  // P/P_design = c0 + c1 q + c2 q² + c3 q³, as published
  std::array<double, kFlowPoints> values{};
};

// Efficiency against load (output over rating) for one motor size or drive rating.
struct PartLoadShape {
  std::string key, shortName, name, source;
  double horsepower = 0;  // motors: the largest size the row serves; drives: the rating
  std::vector<double> load, efficiency;
  double At(double load) const;  // linear between the points, held at the ends
};

struct PublishedData {
  std::vector<PublishedCurve> curves;
  std::vector<PartLoadShape> motors;  // by size, smallest first
  std::vector<PartLoadShape> drives;  // by rating, smallest first
  const PublishedCurve* Curve(const std::string& key) const;
  // The row for a motor of `horsepower`: the first whose size covers it.
  const PartLoadShape& Motor(double horsepower) const;
  // The smallest drive rated for `horsepower`, else the largest.
  const PartLoadShape& Drive(double horsepower) const;
};

// Read once from the data file built into the program; a fault in it ends the program as any
// fault of our own tables does.
const PublishedData& Published();
// For tests: the same reader over any text; `error` names the first bad line.
bool ReadPublishedData(const std::string& text, PublishedData& data, std::string* error);

// The curve value of published polynomial coefficients at flow `q`, as the data file keeps it.
double CurveValueAt(const std::vector<double>& coefficients, double q);

// The published curve whose ten values a program curve holds exactly, if any.
const PublishedCurve* MatchingCurve(const std::array<double, kFlowPoints>& values);

// The report's line on the drive model and the published curves in use, in the estimation
// window's texts; empty on the cube law with no published curve.
class TextTable;
enum class ApplicationType;
// Curves are named for the methods the application computes (custom ones when selected).
std::string DriveModelNote(const DriveModel& model, const EfficiencyCurves& curves,
                           const ProgramSettings& settings, ApplicationType application,
                           const TextTable& texts);

// Efficiency factors at load `load` (0 … 1) of the motor's rating, 1 at full load.
double MotorPartLoadFactor(double motorHorsepower, double load);
double DrivePartLoadFactor(double motorHorsepower, double load);

}  // namespace wattora

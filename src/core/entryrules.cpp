#include "core/entryrules.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace wattora {

namespace {

bool StartsWith(std::string_view text, const std::string& prefix) {
  return !prefix.empty() && text.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool KeyAccepted(const std::string& typed, const Separators& separators) {
  std::string_view rest(typed);
  while (!rest.empty()) {
    const unsigned char c = static_cast<unsigned char>(rest[0]);
    if (c < 0x20 || c == 0x7f || (c >= '0' && c <= '9')) {
      rest.remove_prefix(1);
    } else if (StartsWith(rest, separators.decimal)) {
      rest.remove_prefix(separators.decimal.size());
    } else if (StartsWith(rest, separators.group)) {
      rest.remove_prefix(separators.group.size());
    } else {
      return false;
    }
  }
  return true;
}

std::optional<RangeCheckResult> CheckRangeText(const std::string& text, const Parameter& p,
                                               const Separators& separators) {
  if (text.empty()) return std::nullopt;
  // Single precision, as the parameter keeps it: 0,15 stays below the stored minimum 0,2.
  const float value = static_cast<float>(ParseLocaleNumber(text, separators).value);
  const int decimals = p.Decimals();
  if (value > p.maximum)
    return RangeCheckResult{FormatFixed(p.maximum, decimals, separators), true};
  if (value >= p.minimum) return RangeCheckResult{FormatFixed(value, decimals, separators), false};
  return RangeCheckResult{FormatFixed(p.minimum, decimals, separators), true};
}

double ClampToRange(double value, const Parameter& p, double fallback) {
  if (std::isnan(value)) return fallback;
  return std::clamp(value, double(p.minimum), double(p.maximum));
}

int OverviewMethodCode(ControlMethod method) {
  switch (method) {
    case ControlMethod::Drive:
      return 1;
    case ControlMethod::OutletDamper:
      return 2;
    case ControlMethod::InletVane:
    case ControlMethod::ThrottlingValve:
      return 3;
    case ControlMethod::Custom1:
      return 4;
    case ControlMethod::Custom2:
      return 5;
    case ControlMethod::NoSpeedControl:
      break;
  }
  return 0;
}

std::optional<ControlMethod> OverviewMethod(int application, int code) {
  if (application != 1 && application != 2) return std::nullopt;
  const bool pump = application == 2;
  switch (code) {
    case 1:
      return ControlMethod::Drive;
    case 2:
      return pump ? std::nullopt : std::optional(ControlMethod::OutletDamper);
    case 3:
      return pump ? ControlMethod::ThrottlingValve : ControlMethod::InletVane;
    case 4:
      return ControlMethod::Custom1;
    case 5:
      return ControlMethod::Custom2;
    default:
      return std::nullopt;
  }
}

}  // namespace wattora

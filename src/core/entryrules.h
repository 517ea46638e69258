#pragma once
// Entry rules shared by every window with numeric fields (estimation window, configuration
// dialog, calculators): the key filter, the range check of a left field, and the mapping between
// cost rows and the calculation overview.
#include <optional>
#include <string>

#include "core/estimate.h"
#include "core/numbers.h"
#include "core/parameters.h"

namespace wattora {

// Typed text passes when each of its characters is a digit or one of the locale separators.
// Keys that type nothing (arrows, Tab) and control characters (backspace, shortcuts) pass.
bool KeyAccepted(const std::string& typed, const Separators& separators);

struct RangeCheckResult {
  std::string text;   // the normalised or clamped text
  bool beep = false;  // the value was outside the range
};

// A value from outside the program (the settings store) made to fit `p` as leaving its field
// would: clamped to the range; a value that is no number at all takes `fallback`.
double ClampToRange(double value, const Parameter& p, double fallback);

// What leaving a field bound to `p` with `text` does: the text normalised to the parameter's
// decimals, or clamped to its range with a beep; nothing (nullopt) for an empty text.
std::optional<RangeCheckResult> CheckRangeText(const std::string& text, const Parameter& p,
                                               const Separators& separators);

// OverviewMethodCode of a cost row: 1 drive, 2 damper, 3 inlet vane or valve, 4/5 custom;
// 0 for no speed control, which has no overview.
int OverviewMethodCode(ControlMethod method);
// The method the overview shows for an application code (1 fan, 2 pump) and a method code.
std::optional<ControlMethod> OverviewMethod(int application, int code);

}  // namespace wattora

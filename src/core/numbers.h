#pragma once
// Number <-> text conversions used by every field, label, table and file of the program.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace wattora {

// Locale separators are strings: French Qt locales use U+202F as group separator.
struct Separators {
  std::string decimal = ".";
  std::string group = ",";

  static Separators Dot() { return {".", ","}; }
  static Separators French() { return {",", "\u202F"}; }
  // When a locale reports the same separator twice, fall back to "." and ",".
  static Separators FromLocale(std::string decimal, std::string group);
  bool operator==(const Separators&) const = default;
};

// Fixed notation with `decimals` decimals, half away from zero on the 18-significant-digit
// form, grouping only at the thousand/million/billion thresholds of the unrounded value.
std::string FormatFixed(long double value, int decimals, const Separators& separators);
// The same text added to the end of `out`.
void AppendFixed(std::string& out, long double value, int decimals, const Separators& separators);

// Rounding to a whole number with halves going to the even neighbour, whatever the
// floating-point rounding mode.
double RoundHalfEven(double value);

// The decimal a user typed, back from the double that holds it: the shortest decimal form that
// reads back as `value`, moved `shift` places (2: a fraction shown as a percentage), as the
// nearest long double. 7,5 cents held as the price 0.075 (the double just below it) gives
// 0.075 again, which FormatFixed rounds to 0.08 as the typed value would be.
long double TypedDecimal(double value, int shift = 0);

namespace detail {
inline constexpr double kScales[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
// |value| * 10^decimals rounded to a whole count, when it lies below 1e15 and clear of a half:
// there the 18-digit form rounds the same way (it moves the value by at most 5e-18 of itself,
// the scaling by 2^-64, far less than the margin). False otherwise.
inline bool NearestCount(long double magnitude, int decimals, uint64_t& count) {
  const long double scaled = magnitude * static_cast<long double>(kScales[decimals]);
  if (!(scaled < 1e15L)) return false;
  // The nearest whole number without a change of the x87 rounding mode, which a cast to an
  // integer costs: from 2^63 up (for the x87's 64-bit mantissa), long doubles are whole, so
  // adding 2^63 rounds. Its distance from scaled is exactly half less the distance of scaled's
  // fraction from one half.
  constexpr long double kWhole = 1 / std::numeric_limits<long double>::epsilon();
  const long double nearest = (scaled + kWhole) - kWhole;
  if (!(0.5L - std::fabs(scaled - nearest) > scaled * 1e-15L + 1e-15L)) return false;
  count = static_cast<uint64_t>(static_cast<double>(nearest));  // exact: below 2^53
  return true;
}
double RoundDecimal18Slow(long double value, int decimals);
}  // namespace detail

// Rounds on the 18-significant-digit decimal form and reads the result back. Inline: the
// estimate rounds fifty costs this way, nearly all by the short cut.
inline double RoundDecimal18(long double value, int decimals) {
  uint64_t count = 0;
  if (decimals >= 0 && decimals <= 15 &&
      detail::NearestCount(value < 0 ? -value : value, decimals, count)) {
    const double rounded = static_cast<double>(count) / detail::kScales[decimals];
    return value < 0 ? -rounded : rounded;
  }
  return detail::RoundDecimal18Slow(value, decimals);
}

struct ParsedNumber {
  double value = 0.0;
  bool valid = false;
};

// Field text to number. Empty text gives 0 and is not valid; a text that is not a number
// reads as its longest valid leading number and is not valid either.
ParsedNumber ParseLocaleNumber(std::string_view text, const Separators& separators);
// The whole-number reading: the decimal digits up to the first other character.
int ParseLocaleWholeNumber(std::string_view text, const Separators& separators);

// Reads a number written with "." whatever the process locale (the C library's own readers
// follow LC_NUMERIC, which Qt sets from the user's locale). Accepts an optional sign and
// exponent; `consumed` tells how many characters formed the number (0: none).
double ReadDotNumber(std::string_view text, size_t* consumed = nullptr);

namespace detail {
// The 18 significant digits and the decimal exponent of a positive value, as "%.17Le" gives
// them; computed without printf where the value allows. Exposed for its test.
bool EighteenDigitsFast(long double value, uint64_t& digits, int& exponent);
}  // namespace detail

// Drops group separators and turns decimal separators into ".".
std::string NormalizeNumberText(std::string_view text, const Separators& separators);

}  // namespace wattora

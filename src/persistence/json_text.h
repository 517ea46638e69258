#pragma once
// JSON texts for the command line's outputs: strings that stay valid for strict readers and
// numbers at full precision.
#include <cstddef>
#include <string>
#include <string_view>

namespace wattora {

// A quoted JSON string; bytes that are not UTF-8 (a file name from another system) become
// U+FFFD.
std::string JsonString(const std::string& text);
// The shortest text that reads back as `v`; "null" when it is not finite.
std::string JsonNumber(double v);

// The same, added at the end of `out`.
void AppendJsonString(std::string& out, std::string_view text);
void AppendJsonNumber(std::string& out, double v);

// The same, written at `at`, which has room for them; the end of what was written. A batch
// writes thousands of objects this way, without a call per piece.
constexpr size_t JsonStringRoom(size_t bytes) {
  return 6 * bytes + 2;  // every byte escaped as \u00XX, or a byte that is not UTF-8 as U+FFFD
}
constexpr size_t kJsonNumberRoom = 32;
char* WriteJsonString(char* at, std::string_view text);
char* WriteJsonNumber(char* at, double v);

}  // namespace wattora

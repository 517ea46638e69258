#pragma once
// JSON texts for the command line's outputs: strings that stay valid for strict readers and
// numbers at full precision.
#include <string>
#include <string_view>

namespace wattora {

// A quoted JSON string; bytes that are not UTF-8 (a file name from another system) become
// U+FFFD.
std::string JsonString(const std::string& text);
// The shortest text that reads back as `v`; "null" when it is not finite.
std::string JsonNumber(double v);

// The same, added at the end of `out`: a batch writes all its objects into one buffer.
void AppendJsonString(std::string& out, std::string_view text);
void AppendJsonNumber(std::string& out, double v);

}  // namespace wattora

#pragma once
// Escaping of report texts for the text formats.
#include <string>
#include <string_view>

namespace wattora {

// RTF: \, { and } escaped, line breaks as \line, tabs as \tab, every character outside ASCII
// as \uN (UTF-16 units, signed, as RTF wants) followed by its Windows-1252 byte (\'xx).
std::string RtfEscape(std::string_view utf8);

// HTML: &, <, >, " and ' as entities; the text otherwise unchanged (valid UTF-8 assumed,
// invalid bytes replaced by U+FFFD).
std::string HtmlEscape(std::string_view utf8);

}  // namespace wattora

#include "persistence/json_text.h"

#include <gtest/gtest.h>

#include <QString>

namespace wattora {
namespace {

// The quoted text as it was made before the fast path: every byte string through Qt's UTF-8
// decoder, then escaped.
std::string ThroughQt(const std::string& text) {
  const std::string s = QString::fromUtf8(text.data(), qsizetype(text.size())).toStdString();
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"')
      out += "\\\"";
    else if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\t')
      out += "\\t";
    else if (c < 0x20) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
      out += buffer;
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

TEST(JsonText, StringsMatchQtsDecoderForWellFormedAndBrokenUtf8) {
  const std::string cases[] = {
      "",
      "Contrôle du registre",
      "€ 30,483",
      "quote \" backslash \\ tab \t cr \r lf \n bell \x07 del \x7f",
      "\xF0\x9F\x98\x80 emoji",
      "\xEF\xBB\xBF byte-order mark",
      "\xEF\xBF\xBE non-character",
      "caf\xE9 in Windows-1252",
      "\xC0\xAF overlong slash",
      "\xED\xA0\x80 surrogate",
      "\xF4\x90\x80\x80 past U+10FFFF",
      "\xE2\x82 cut short",
      "\x80 lone continuation",
  };
  for (const std::string& c : cases) EXPECT_EQ(JsonString(c), ThroughQt(c)) << c;
}

}  // namespace
}  // namespace wattora

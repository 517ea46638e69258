#include "persistence/json_text.h"

#include <gtest/gtest.h>

#include <QString>
#include <bit>
#include <charconv>
#include <cmath>
#include <random>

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

std::string ToChars(double v) {
  char buffer[32];
  return {buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr};
}

// Numbers take a quick path when they have few decimals; every one must read as to_chars
// writes it, so the batch output stays byte for byte what it was.
TEST(JsonText, NumbersAreTheShortestFormToCharsWrites) {
  for (double v : {0.0,
                   -0.0,
                   1.0,
                   -1.0,
                   0.01,
                   0.001,
                   0.0099999,
                   0.1,
                   0.3,
                   2.675,
                   10000.0,
                   100000.0,
                   123000.0,
                   1230000.0,
                   1e14,
                   1e15,
                   999999999999999.0,
                   1e15 - 0.5,
                   0.8000000000000002,
                   51.20000000000001,
                   3831.5789473684217,
                   1.0 / 3,
                   5e-324,
                   1.7976931348623157e308,
                   9007199254740993.0})
    EXPECT_EQ(JsonNumber(v), ToChars(v)) << ToChars(v);
  EXPECT_EQ(JsonNumber(std::nan("")), "null");
  EXPECT_EQ(JsonNumber(-HUGE_VAL), "null");

  std::mt19937_64 random(20261213);
  const auto check = [&](double v) {
    if (!std::isfinite(v)) return;  // written as null, above
    ASSERT_EQ(JsonNumber(v), ToChars(v)) << ToChars(v);
    ASSERT_EQ(JsonNumber(-v), ToChars(-v)) << ToChars(-v);
  };
  for (int i = 0; i < 300000; ++i) {
    // A decimal with up to 17 digits and up to 8 decimals, as amounts and hours are.
    const int digits = 1 + int(random() % 17);
    const uint64_t n = random() % uint64_t(std::pow(10.0, digits));
    check(double(n) / std::pow(10.0, int(random() % 9)));
    // Whole numbers with trailing zeros, where the scientific form can be the shorter.
    check(double(random() % 1000) * std::pow(10.0, int(random() % 16)));
    // Any double at all, any with the exponents amounts have, and values one step beside a
    // short decimal.
    check(std::fabs(std::bit_cast<double>(random())));
    check(std::ldexp(double(random() >> 11), -int(random() % 64)));
    const double near = double(random() % 100000) / 100;
    check(std::nextafter(near, 0.0));
    check(std::nextafter(near, 1e300));
  }
}

}  // namespace
}  // namespace wattora

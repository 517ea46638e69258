#include "persistence/json_text.h"

#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace wattora {

namespace {

// Well-formed UTF-8 that Qt's decoder passes through unchanged: no overlong forms, surrogates
// or code points past U+10FFFF, and none of the non-characters or byte-order marks a decoder
// may treat apart. Anything else takes the slow path through QString.
bool PlainUtf8(std::string_view s) {
  const auto* p = reinterpret_cast<const uint8_t*>(s.data());
  const auto* end = p + s.size();
  while (p < end) {
    const uint8_t b = *p;
    if (b < 0x80) {
      ++p;
      continue;
    }
    int length = 0;
    uint32_t c = 0;
    if ((b & 0xE0) == 0xC0) {
      length = 2;
      c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      length = 3;
      c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      length = 4;
      c = b & 0x07;
    } else {
      return false;
    }
    if (end - p < length) return false;
    for (int k = 1; k < length; ++k) {
      if ((p[k] & 0xC0) != 0x80) return false;
      c = (c << 6) | (p[k] & 0x3F);
    }
    static constexpr uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    if (c == 0xFEFF || (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE) return false;
    p += length;
  }
  return true;
}

void AppendEscaped(std::string& out, std::string_view s) {
  out += '"';
  size_t plain = 0;  // start of the bytes not yet copied
  for (size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(s.data() + plain, i - plain);
    plain = i + 1;
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default: {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
        out += buffer;
      }
    }
  }
  out.append(s.data() + plain, s.size() - plain);
  out += '"';
}

// Writes `count` as a fixed form with `decimals` decimals (its last digits), with the sign of
// v, in one append: many small appends cost more than the digits.
void AppendFixedDigits(std::string& out, double v, uint64_t count, int decimals) {
  char digits[24];
  const int length = int(std::to_chars(digits, digits + sizeof digits, count).ptr - digits);
  char text[48];
  char* p = text;
  if (v < 0) *p++ = '-';
  if (length <= decimals) {
    *p++ = '0';
    *p++ = '.';
    for (int i = length; i < decimals; ++i) *p++ = '0';
    p = std::copy_n(digits, length, p);
  } else {
    p = std::copy_n(digits, length - decimals, p);
    if (decimals > 0) {
      *p++ = '.';
      p = std::copy_n(digits + length - decimals, decimals, p);
    }
  }
  out.append(text, size_t(p - text));
}

// The shortest form of a value from 0.01 to 1e9 with at most six decimals, exactly as
// std::to_chars writes it but quicker: in that range the fixed form is never longer than the
// scientific one, except for whole numbers ending in zeros. False for any other value.
bool AppendFewDecimals(std::string& out, double v) {
  const double a = std::fabs(v);
  if (!(a >= 0.01 && a < 1e9)) return false;
  // Hours, cents and four-decimal costs, most of what a batch writes, take this path. Below
  // 1e9 the count of millionths has at most 15 digits, so no other decimal of at most six
  // decimals reads back as the same double.
  const double scaled = a * 1e6;
  // Rounded to the nearest whole count: scaled is far below 2^52, so adding a half is exact.
  const auto millionths = static_cast<uint64_t>(scaled + 0.5);
  // Both operands are exact, so the quotient is the double nearest the decimal.
  if (static_cast<double>(millionths) / 1e6 != a) return false;
  uint64_t count = millionths;
  int decimals = 6;
  while (decimals > 0 && count % 10 == 0) {
    count /= 10;
    --decimals;
  }
  if (decimals == 0 && count >= 100000 && count % 10 == 0) {
    // Trailing zeros make the scientific form shorter from 1e+05 on.
    int length = 1, zeros = 0;
    for (uint64_t c = count; c >= 10; c /= 10) ++length;
    for (uint64_t c = count; c % 10 == 0; c /= 10) ++zeros;
    const int significant = length - zeros;
    if (length > significant + (significant > 1) + 4) return false;
  }
  AppendFixedDigits(out, v, count, decimals);
  return true;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  if (PlainUtf8(text)) {
    AppendEscaped(out, text);
    return;
  }
  const std::string s = QString::fromUtf8(text.data(), qsizetype(text.size())).toStdString();
  AppendEscaped(out, s);
}

void AppendJsonNumber(std::string& out, double v) {
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  if (AppendFewDecimals(out, v)) return;
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  out.append(buffer, result.ptr);
}

std::string JsonString(const std::string& text) {
  std::string out;
  AppendJsonString(out, text);
  return out;
}

std::string JsonNumber(double v) {
  std::string out;
  AppendJsonNumber(out, v);
  return out;
}

}  // namespace wattora

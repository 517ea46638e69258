#include "persistence/json_text.h"

#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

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

char* WriteEscaped(char* at, std::string_view s) {
  *at++ = '"';
  for (const char byte : s) {
    const auto c = static_cast<unsigned char>(byte);
    if (c >= 0x20 && c != '"' && c != '\\') {
      *at++ = byte;
      continue;
    }
    *at++ = '\\';
    switch (c) {
      case '"':
        *at++ = '"';
        break;
      case '\\':
        *at++ = '\\';
        break;
      case '\n':
        *at++ = 'n';
        break;
      case '\r':
        *at++ = 'r';
        break;
      case '\t':
        *at++ = 't';
        break;
      default: {
        static constexpr char kHex[] = "0123456789abcdef";
        at = std::copy_n("u00", 3, at);
        *at++ = kHex[c >> 4];
        *at++ = kHex[c & 15];
      }
    }
  }
  *at++ = '"';
  return at;
}

// Writes `count` as a fixed form with `decimals` decimals (its last digits), with the sign of v.
char* WriteFixedDigits(char* at, double v, uint64_t count, int decimals) {
  char digits[24];
  const int length = int(std::to_chars(digits, digits + sizeof digits, count).ptr - digits);
  if (v < 0) *at++ = '-';
  if (length <= decimals) {
    *at++ = '0';
    *at++ = '.';
    for (int i = length; i < decimals; ++i) *at++ = '0';
    return std::copy_n(digits, length, at);
  }
  at = std::copy_n(digits, length - decimals, at);
  if (decimals == 0) return at;
  *at++ = '.';
  return std::copy_n(digits + length - decimals, decimals, at);
}

// The shortest form of a value from 0.01 to 1e9 with at most six decimals, exactly as
// std::to_chars writes it but quicker: in that range the fixed form is never longer than the
// scientific one, except for whole numbers ending in zeros. Null for any other value.
char* WriteFewDecimals(char* at, double v) {
  const double a = std::fabs(v);
  if (!(a >= 0.01 && a < 1e9)) return nullptr;
  // Hours, cents and four-decimal costs, most of what a batch writes, take this path. Below
  // 1e9 the count of millionths has at most 15 digits, so no other decimal of at most six
  // decimals reads back as the same double.
  const double scaled = a * 1e6;
  // Rounded to the nearest whole count: scaled is far below 2^52, so adding a half is exact.
  const auto millionths = static_cast<uint64_t>(scaled + 0.5);
  // Both operands are exact, so the quotient is the double nearest the decimal.
  if (static_cast<double>(millionths) / 1e6 != a) return nullptr;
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
    if (length > significant + (significant > 1) + 4) return nullptr;
  }
  return WriteFixedDigits(at, v, count, decimals);
}

}  // namespace

char* WriteJsonString(char* at, std::string_view text) {
  if (PlainUtf8(text)) return WriteEscaped(at, text);
  const std::string s = QString::fromUtf8(text.data(), qsizetype(text.size())).toStdString();
  return WriteEscaped(at, s);
}

char* WriteJsonNumber(char* at, double v) {
  if (!std::isfinite(v)) return std::copy_n("null", 4, at);
  if (char* end = WriteFewDecimals(at, v)) return end;
  return std::to_chars(at, at + kJsonNumberRoom, v).ptr;
}

void AppendJsonString(std::string& out, std::string_view text) {
  const size_t used = out.size();
  out.resize(used + JsonStringRoom(text.size()));
  out.resize(size_t(WriteJsonString(out.data() + used, text) - out.data()));
}

void AppendJsonNumber(std::string& out, double v) {
  const size_t used = out.size();
  out.resize(used + kJsonNumberRoom);
  out.resize(size_t(WriteJsonNumber(out.data() + used, v) - out.data()));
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

#pragma once
// Text crosses between the Qt-free core (UTF-8 std::string) and Qt here, and only here.
#include <QString>
#include <string>

namespace wattora {

inline QString Q8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace wattora

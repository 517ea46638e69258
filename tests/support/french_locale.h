#pragma once
// The process's numbers in French (a decimal comma), as Qt sets them from a French user's
// locale: compiled once by the build into its own folder, undone when it goes.
#include <stdlib.h>

#include <clocale>
#include <cstdlib>

namespace wattora::testing {

class FrenchNumericLocale {
 public:
  FrenchNumericLocale() {
    setenv("LOCPATH", WATTORA_TEST_LOCALES, 1);
    active_ = std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") != nullptr;
  }
  ~FrenchNumericLocale() {
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
  }
  FrenchNumericLocale(const FrenchNumericLocale&) = delete;
  FrenchNumericLocale& operator=(const FrenchNumericLocale&) = delete;

  bool Active() const { return active_; }  // false: the build could not compile the locale

 private:
  bool active_ = false;
};

}  // namespace wattora::testing

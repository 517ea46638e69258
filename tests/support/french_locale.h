#pragma once
// The process's numbers in French (a decimal comma), as Qt sets them from a French user's
// locale: built with localedef in a folder of its own, undone when it goes.
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

namespace wattora::testing {

class FrenchNumericLocale {
 public:
  FrenchNumericLocale() {
    char pattern[] = "/tmp/wattora-locale-XXXXXX";
    if (!mkdtemp(pattern)) return;
    folder_ = pattern;
    const std::string build = "localedef -i fr_FR -f UTF-8 " + folder_ + "/fr_FR.UTF-8 >/dev/null 2>&1";
    if (std::system(build.c_str()) != 0) return;
    setenv("LOCPATH", folder_.c_str(), 1);
    active_ = std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") != nullptr;
  }
  ~FrenchNumericLocale() {
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  FrenchNumericLocale(const FrenchNumericLocale&) = delete;
  FrenchNumericLocale& operator=(const FrenchNumericLocale&) = delete;

  bool Active() const { return active_; }  // false: the locale cannot be built here

 private:
  std::string folder_;
  bool active_ = false;
};

}  // namespace wattora::testing

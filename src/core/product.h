#pragma once
// The program's name and version: window captions, the report footer, project files.
#include "core/product_version.h"

namespace wattora {

inline constexpr const char* kProgramTitle = "Vantrel Wattora VV";

}  // namespace wattora

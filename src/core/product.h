#pragma once
// The program's name and version: window captions, the report footer, project files.
namespace wattora {

inline constexpr const char* kProgramTitle = "Vantrel Wattora VV";
// Written into project files and the settings store; files move to and from older versions.
inline constexpr const char* kProgramVersion = "1.01.03";

}  // namespace wattora

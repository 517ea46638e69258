#pragma once
// The ".KVE" project file format: the writer's text and the reader's line classifier, without
// any file or message.
#include <array>
#include <string>
#include <string_view>

#include "core/drive_model.h"
#include "core/product.h"
#include "core/workspace.h"

namespace wattora {

inline constexpr const char* kFileMarker = "Vantrel ENERGY FILE";

// What a project file carries besides the parameters.
struct ProjectFileContent {
  ApplicationType application = ApplicationType::Fan;
  bool powerUnitIsKw = true;
  int currencySelection = 0;
  std::string customCurrency;
  std::array<std::string, 12> info;  // ten customer fields, then the two custom titles
  // Written as extension lines of [FILE INFO], the section every reader ignores, and only
  // when it is not the default: such a file stays byte for byte what it always was.
  DriveModel driveModel;
};

inline constexpr std::string_view kStaticHeadLine = "X-WATTORA-STATIC-HEAD=";
inline constexpr std::string_view kPartLoadLine = "X-WATTORA-PART-LOAD=";

ProjectFileContent ContentOf(const Workspace& ws);

// The file as UTF-8 text with CR LF line ends; the writer converts it to Windows-1252.
std::string FormatProjectFile(const ParameterTable& table, const ProjectFileContent& content,
                              const std::string& date);
std::string FormatParameterLine(const Parameter& p, int position);
std::string TodayShortDate();

enum class LineClass {
  Header,
  Ignore,
  PowerKw,
  PowerHp,
  Currency0,
  Currency1,
  Currency2,
  Currency3,
  CustomCurrency,
  ApplicationFan,
  ApplicationPump,
  ApplicationCoolingTower,
  StaticHead,  // the value in `number`
  PartLoad,
  Information,
  NotAParameter,
  Malformed,
  ZeroParameterNumber,
  ParameterValue
};

enum class ProjectSection {
  None,
  FileInfo,
  Application,
  Power,
  CurrencyMode,
  CustomCurrency,
  DataEnergySaver,
  Info
};

// Reader state of one load.
struct ProjectReaderState {
  ProjectSection section = ProjectSection::None;
  int informationLines = 0;
  std::string remembered;  // custom currency or information text of the last line
  // Parameter line
  int parameterNumber = 0;
  char listLetter = 'A', listDigit = '1';
  int codeNumber = 0;
  std::string codeText;
  double value = 0;
  int number = 0;  // an extension line's whole number
};

// `line` is one line of the file, in its Windows-1252, without its line end.
LineClass ClassifyProjectLine(std::string_view line, ProjectReaderState& state);

}  // namespace wattora

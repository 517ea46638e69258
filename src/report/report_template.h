#pragma once
// The two-page report template: every object with its place (millimetres from the top-left
// corner of the printable area), font, alignment and template text. Read from a data file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wattora {

class FatalErrorSink;

// US Letter (the writers' page size), 10 mm margins on every side.
inline constexpr double kReportMarginMm = 10.0;
inline constexpr double kReportPaperWidthMm = 215.9;  // US Letter
inline constexpr double kReportPaperHeightMm = 279.4;
inline constexpr int kReportPages = 2;
// With the energy and financial summary, the report has a third page.
inline constexpr int kMaxReportPages = 3;

enum class ReportObjectKind { Text, Picture, Rect };
enum class ReportAlign { Left, Right, PageCentre };

struct ReportObject {
  int page = 1;  // 1 or 2
  std::string name;
  ReportObjectKind kind = ReportObjectKind::Text;
  double left = 0, top = 0, width = 0, height = 0;
  int fontSize = 10;
  bool bold = false, underline = false;
  ReportAlign align = ReportAlign::Left;
  bool grows = false;  // widens to fit its text
  std::string frame;   // frame colour name, empty for none
  std::string fill;    // fill colour name, empty for none
  std::string text;    // template text (text objects)
};

struct ReportTemplate {
  std::vector<ReportObject> objects;  // in printing order
  const ReportObject* Find(std::string_view name) const;
};

// Parses the data file; nullopt with `error` naming the line on a malformed line.
std::optional<ReportTemplate> ParseReportTemplate(std::string_view text, std::string* error);

// The template compiled into the program. A broken table goes to `sink` (the program ends).
const ReportTemplate& EnergyReportTemplate(FatalErrorSink& sink);

}  // namespace wattora

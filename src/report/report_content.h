#pragma once
// The report hook without widgets: each named object's text, visibility and picture from the
// estimate, the settings, the customer fields and the results page's slots.
#include <map>
#include <string>

#include "core/estimate.h"
#include "core/numbers.h"
#include "core/results_display.h"
#include "core/settings.h"
#include "core/workspace.h"

namespace wattora {

class FatalErrorSink;
class TextTable;
struct ReportTemplate;

struct ReportSources {
  ApplicationType application = ApplicationType::Fan;
  const EnergyEstimate* estimate = nullptr;
  const ProgramSettings* settings = nullptr;
  const CustomerInfo* customer = nullptr;
  std::string companyInfo;  // the configuration dialog's two blocks, lines joined by "\n"
  std::string preparedBy;
  ResultsDisplay results;
  const TextTable* texts = nullptr;  // the estimation window's table
  Separators separators;
  std::string pictureFolder;  // where the three graph pictures were written
};

// What the hook sets on one object; objects without an entry keep their template content.
struct ObjectContent {
  std::string text;
  bool visible = true;
  bool templateText = false;  // a text object keeps its template's own text (a fixed label)
  std::string picture;        // a file to load; empty: none
  // Where the picture comes from decides how it is read: only our own pictures may be vector.
  enum class Source { UserFile, Title, Graph } source = Source::UserFile;
};

using ReportContent = std::map<std::string, ObjectContent, std::less<>>;

// The graph picture files, in the order cost, annual hours, time share (n = 1..3).
std::string GraphPicturePath(const std::string& folder, int n);

ReportContent BuildReportContent(const ReportSources& sources);

// Every object the content names must exist in the template; a missing one is a fault of our
// own tables and goes to `sink`. Returns false then.
bool CheckReportContent(const ReportContent& content, const ReportTemplate& layout,
                        FatalErrorSink& sink);

}  // namespace wattora

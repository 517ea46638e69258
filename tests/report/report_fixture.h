#pragma once
// The worked fan example in a workspace, as the report reads it, with French separators.
#include <QTemporaryDir>
#include <stdexcept>
#include <string>

#include "core/comparison.h"
#include "core/results_display.h"
#include "core/texttable.h"
#include "core/workspace.h"
#include "report/headless_report.h"
#include "report/report_content.h"
#include "report/report_document.h"
#include "support/fakes.h"

namespace wattora::testing {

struct ReportFixture {
  RecordingSink sink;
  Workspace ws{sink};
  QTemporaryDir pictures;

  explicit ReportFixture(ApplicationType application = ApplicationType::Fan) {
    ws.parameters.DefineAllParameters();
    ws.curves.ResetToDefaults();
    ws.separators = Separators::French();
    ws.settings.currencySymbol = "€";
    ws.settings.subUnitLabel = "Cents";
    ws.project.application = application;
    ws.settings.reportFlags = {true, true, false, false, false, false, false};
  }

  void Compute() {
    ComputeEstimate(ws.project.application,
                    InputsFromParameters(ws.parameters, ws.curves, 1.0, ws.separators),
                    ws.estimate);
  }

  ReportContent Content() {
    Compute();
    return BuildReportContent(SourcesFromWorkspace(ws, pictures.path().toStdString()));
  }
};

// The prepared object of that name, on any page.
inline const PreparedObject& Object(const PreparedReport& r, const char* name) {
  for (const auto& page : r.pages)
    for (const PreparedObject& p : page)
      if (p.object->name == name) return p;
  throw std::runtime_error(name);
}

inline std::string Grouped(const std::string& high, const std::string& low) {
  return high + "\u202F" + low;
}

}  // namespace wattora::testing

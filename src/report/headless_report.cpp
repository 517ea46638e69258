#include "report/headless_report.h"

#include "charts/cashflow_chart.h"
#include "core/drive_model.h"
#include "core/economics.h"
#include "core/economics_display.h"
#include "core/results_display.h"
#include "core/texttable.h"
#include "report/report_pictures.h"
#include "report/report_summary_page.h"
#include "session/project_session.h"

namespace wattora {

ReportSources SourcesFromWorkspace(const Workspace& ws, const std::string& pictureFolder) {
  const TextTable& texts = TextTable::ForWindow("TFANFORM");
  const ApplicationType application = ws.project.application;
  ReportSources sources;
  sources.application = application;
  sources.estimate = &ws.estimate;
  sources.settings = &ws.settings;
  sources.customer = &ws.customer;
  sources.companyInfo = ws.configFields.companyInfo;
  sources.preparedBy = ws.configFields.preparedBy;
  sources.results = BuildResultsDisplay(CompareInWorkspace(ws, ws.estimate));
  sources.texts = &texts;
  sources.separators = ws.separators;
  sources.pictureFolder = pictureFolder;
  return sources;
}

PreparedReport PrepareWorkspaceReport(const Workspace& ws, const std::string& pictureFolder) {
  const ReportContent content = BuildReportContent(SourcesFromWorkspace(ws, pictureFolder));
  const ReportTemplate& layout = EnergyReportTemplate(ws.fatal);
  CheckReportContent(content, layout, ws.fatal);
  PreparedReport report = PrepareReport(layout, content);
  // Beyond the cube law: the model and the published sources, below page 2's graphs, only
  // when something is used (the template itself stays as specified).
  const std::string note = DriveModelNote(ws.driveModel, ws.curves, ws.settings,
                                          ws.project.application, TextTable::ForWindow("TFANFORM"));
  if (!note.empty()) AddTextObject(report, 1, "DRIVE_MODEL_NOTE", {4, 203, 188, 16}, 7, note);
  // The energy and financial summary, when the user asked for it.
  if (ws.settings.economics.reportPage) {
    const EstimateComparison comparison = CompareInWorkspace(ws, ws.estimate);
    const EnergyEconomics economics = EconomicsInWorkspace(ws, ws.estimate, comparison);
    const TextTable& texts = TextTable::ForWindow("TECONOMICS");
    AddSummaryPage(report,
                   BuildEconomicsDisplay(economics, comparison, ws.settings, texts, ws.separators),
                   CashFlowChart(economics, comparison, ws.settings, texts), texts, ws.separators);
  }
  return report;
}

std::optional<PreparedReport> PrepareHeadlessReport(const Workspace& ws, ChartStyle style,
                                                    const std::string& pictureFolder) {
  const TextTable& texts = TextTable::ForWindow("TFANFORM");
  const ApplicationType application = ws.project.application;
  const GraphSource source{ws.estimate, application, ws.settings, texts};
  HeadlessGraphs graphs{source, style};
  graphs.options.separators = ws.separators;
  if (!WriteGraphPictures(pictureFolder, graphs)) return std::nullopt;

  return PrepareWorkspaceReport(ws, pictureFolder);
}

}  // namespace wattora

// The whole PDF report of the worked fan example, timed: graph pictures, preparation and
// writing, in one process. report_bench [count] (default 50).
#include <QBuffer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "core/services.h"
#include "report/headless_report.h"
#include "report/report_writers.h"

using namespace wattora;

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
  StderrFatalSink sink;
  Workspace ws(sink);
  ws.parameters.DefineAllParameters();
  ws.curves.ResetToDefaults();
  ws.separators = Separators::French();
  ws.settings.currencySymbol = "€";
  ws.project.application = ApplicationType::Fan;
  ws.customer[Companyfor] = "Société Exemple";
  ws.settings.reportFlags = {true, true, false, false, false, false, false};
  ComputeEstimate(ws.project.application,
                  InputsFromParameters(ws.parameters, ws.curves, 1.0, ws.separators), ws.estimate);
  QTemporaryDir folder;
  qint64 bytes = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i) {
    const auto report = PrepareHeadlessReport(ws, ChartStyle::VerticalBar, folder.path().toStdString());
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!report || !WriteReportPdf(*report, buffer)) return 1;
    bytes = buffer.size();
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("PDF report: %.1f ms per report over %d, %lld bytes\n", ms / count, count,
              static_cast<long long>(bytes));
  return 0;
}

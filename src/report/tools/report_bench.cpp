// The whole report of the worked fan example in every format, timed: graph pictures,
// preparation and writing, in one process.
//   report_bench [count] [extension]  (count 50 by default, pictures a fifth; every format, or
//   only the one named, e.g. pdf)
#include <QBuffer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/services.h"
#include "report/headless_report.h"
#include "report/report_export.h"

using namespace wattora;

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
  const std::string only = argc > 2 ? argv[2] : "";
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
  // Every format: graph pictures, preparation and writing, as one export does them.
  for (int f = 0; f < kReportFormats; ++f) {
    const ReportFormat format = ReportFormat(f);
    if (!only.empty() && FormatExtension(format) != only) continue;
    const int runs = IsPictureFormat(format) ? std::max(1, count / 5) : count;
    const ExportSettings settings;
    qint64 bytes = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i) {
      const auto report =
          PrepareHeadlessReport(ws, ChartStyle::VerticalBar, folder.path().toStdString());
      QBuffer buffer;
      buffer.open(QIODevice::WriteOnly);
      bool written = false;
      if (report) {
        switch (format) {
          case ReportFormat::Pdf:
            written = WriteReportPdf(*report, buffer);
            break;
          case ReportFormat::Rtf:
            written = WriteReportRtf(*report, buffer, settings.range);
            break;
          case ReportFormat::Html:
            written = WriteReportHtml(*report, buffer, settings.range);
            break;
          default:
            written = WriteReportPicture(*report, format, buffer, {0, 1}, settings);
            break;
        }
      }
      if (!written) return 1;
      bytes = buffer.size();
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-4s report: %7.1f ms per report over %3d, %9lld bytes%s\n",
                FormatExtension(format).c_str(), ms / runs, runs, static_cast<long long>(bytes),
                IsPictureFormat(format) ? " (150 dpi, both pages)" : "");
  }
  return 0;
}

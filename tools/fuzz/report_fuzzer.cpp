// libFuzzer target for the report path: any bytes as the customer fields and the two blocks
// of the report, prepared, painted and written as HTML and RTF. The HTML must stay well-formed.
// Build as the header of project_file_fuzzer.cpp says, target report_fuzzer.
// Run:   LSAN_OPTIONS=suppressions=tools/fuzz/lsan.supp build-fuzz/tools/fuzz/report_fuzzer
//        -max_total_time=600
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QXmlStreamReader>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/estimate.h"
#include "core/workspace.h"
#include "fuzz_support.h"
#include "report/headless_report.h"
#include "report/report_export.h"

namespace {

using namespace wattora;

struct AbortingSink : FatalErrorSink {
  void Fatal(const std::string&) override { std::abort(); }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  wattora::fuzz::StartQt((*argv)[0], /*gui=*/true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 4096) return 0;
  AbortingSink sink;
  Workspace ws(sink);
  ws.parameters.DefineAllParameters();
  ws.curves.ResetToDefaults();
  ws.separators = Separators::French();
  ws.project.application = (data[0] & 1) ? ApplicationType::Pump : ApplicationType::Fan;
  ws.settings.reportFlags = {true, (data[0] & 2) != 0, false, false, false, false, false};
  // The rest, cut at 0xFF bytes, fills the customer fields and then the two blocks.
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = bytes.find('\xff', start)) != std::string::npos; start = at + 1)
    parts.push_back(bytes.substr(start, at - start));
  parts.push_back(bytes.substr(start));
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i < ws.customer.size())
      ws.customer[i] = parts[i];
    else if (i == ws.customer.size())
      ws.configFields.companyInfo = parts[i];
    else
      ws.configFields.preparedBy = parts[i];
  }
  ComputeEstimate(ws.project.application,
                  InputsFromParameters(ws.parameters, ws.curves, 1.0, ws.separators), ws.estimate);
  const PreparedReport report = PrepareWorkspaceReport(ws, "/nonexistent");

  QImage page(170, 220, QImage::Format_RGB32);
  page.setDotsPerMeterX(787);  // 20 dpi
  page.setDotsPerMeterY(787);
  {
    QPainter painter(&page);
    PaintReportPage(painter, report, 0);
  }
  QByteArray html, rtf;
  QBuffer htmlBuffer(&html), rtfBuffer(&rtf);
  htmlBuffer.open(QIODevice::WriteOnly);
  rtfBuffer.open(QIODevice::WriteOnly);
  if (!WriteReportHtml(report, htmlBuffer, {1, 1}) || !WriteReportRtf(report, rtfBuffer, {1, 1}))
    std::abort();
  QXmlStreamReader xml(html);
  while (!xml.atEnd()) xml.readNext();
  if (xml.hasError()) std::abort();
  return 0;
}

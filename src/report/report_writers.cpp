#include "report/report_writers.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include "persistence/user_file.h"

namespace wattora {

bool WriteReportPdf(const PreparedReport& report, QIODevice& device, PageRange range) {
  QPdfWriter pdf(&device);
  pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
  pdf.setResolution(600);
  pdf.setCreator(QStringLiteral(" "));
  return PaintReportPages(pdf, report, range.first, range.last);
}

bool ExportReportPdf(const PreparedReport& report, const std::string& path, PageRange range,
                     std::string* error) {
  return WriteUserFile(path, [&](QIODevice& device) { return WriteReportPdf(report, device, range); },
                       error);
}

}  // namespace wattora

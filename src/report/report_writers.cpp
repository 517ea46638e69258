#include "report/report_writers.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "persistence/user_file.h"

namespace wattora {

bool WriteReportPdf(const PreparedReport& report, QIODevice& device, PageRange range) {
  QPdfWriter pdf(&device);
  pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
  pdf.setResolution(600);
  pdf.setCreator(QStringLiteral(" "));
  pdf.setTitle(QString());
  QPainter painter;
  bool first = true;
  for (int page = 1; page <= kReportPages; ++page) {
    if (!range.Contains(page)) continue;
    if (first) {
      if (!painter.begin(&pdf)) return false;
      first = false;
    } else if (!pdf.newPage()) {
      return false;
    }
    PaintReportPage(painter, report, page - 1);
  }
  if (first) return false;  // an empty range writes nothing
  return painter.end();
}

bool ExportReportPdf(const PreparedReport& report, const std::string& path, PageRange range,
                     std::string* error) {
  return WriteUserFile(path, [&](QIODevice& device) { return WriteReportPdf(report, device, range); },
                       error);
}

}  // namespace wattora

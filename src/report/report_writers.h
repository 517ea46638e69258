#pragma once
// The report's file formats over a prepared report. Each writer fills a device; the file
// itself is written through WriteUserFile.
#include <QIODevice>
#include <string>

#include "report/report_document.h"

namespace wattora {

// Pages first..last, 1-based and inclusive.
struct PageRange {
  int first = 1;
  int last = kReportPages;
  bool Contains(int page) const { return page >= first && page <= last; }
};

// US Letter pages with the fonts embedded; subject "Report", author and creator " ".
bool WriteReportPdf(const PreparedReport& report, QIODevice& device, PageRange range = {});

// Writes the chosen format to `path` without touching an existing file on failure.
bool ExportReportPdf(const PreparedReport& report, const std::string& path, PageRange range,
                     std::string* error = nullptr);

}  // namespace wattora

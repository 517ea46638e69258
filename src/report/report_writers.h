#pragma once
// The PDF export, kept by this name for the callers that only write PDF (e-mail, tests).
#include <string>

#include "report/report_export.h"

namespace wattora {

// US Letter pages with the fonts embedded; subject "Report", author and creator " ".
bool ExportReportPdf(const PreparedReport& report, const std::string& path, PageRange range,
                     std::string* error = nullptr);

}  // namespace wattora

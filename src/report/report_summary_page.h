#pragma once
// The report's third page, "Bilan énergétique et financier": the figures of the summary
// window and its chart, inside page 2's frame (background, title line, page number, closing
// sentence).
#include <QRectF>

#include "charts/chartmodel.h"
#include "core/economics_display.h"
#include "report/report_document.h"

namespace wattora {

// `texts` is the summary window's table (its headings).
// One text object of the program's own on `page` (0-based): a box in millimetres, left-aligned.
void AddTextObject(PreparedReport& report, int page, const std::string& name, QRectF box,
                   int fontSize, const std::string& text);

void AddSummaryPage(PreparedReport& report, const EconomicsDisplay& display,
                    const ChartModel& chart, const TextTable& texts, const Separators& separators);

}  // namespace wattora

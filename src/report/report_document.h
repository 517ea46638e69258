#pragma once
// A prepared report: the template's objects with their content applied and their pictures
// loaded, and the one painter that draws a page of it on any device (screen, printer, PDF,
// pictures).
#include <QImage>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "report/report_content.h"
#include "report/report_template.h"

class QPagedPaintDevice;
class QPainter;
class QPicture;
class QSvgRenderer;

namespace wattora {

struct PreparedObject {
  const ReportObject* object = nullptr;
  QString text;
  bool visible = true;
  // Vector pictures stay vector on paper and in PDF: SVG (the title), recorded (the graphs).
  std::shared_ptr<QSvgRenderer> svg;
  std::shared_ptr<QPicture> recorded;
  QImage image;
  bool HasPicture() const;
};

struct PreparedReport {
  std::array<std::vector<PreparedObject>, kReportPages> pages;
};

// Runs the content over every object; a picture that is missing or does not load is hidden.
PreparedReport PrepareReport(const ReportTemplate& layout, const ReportContent& content);

// Paints page `page` (0 or 1) with its top-left corner at the painter's origin, at the
// painter device's resolution.
void PaintReportPage(QPainter& painter, const PreparedReport& report, int page);

// Paints pages first..last (1-based) on a printer or PDF writer, one device page each.
bool PaintReportPages(QPagedPaintDevice& device, const PreparedReport& report, int first, int last);

}  // namespace wattora

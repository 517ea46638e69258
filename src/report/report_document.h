#pragma once
// A prepared report: the template's objects with their content applied and their pictures
// loaded, and the one painter that draws a page of it on any device (screen, printer, PDF,
// pictures).
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <array>
#include <deque>
#include <memory>
#include <vector>

#include "report/report_content.h"
#include "report/report_template.h"
#include "report/title_picture.h"

class QPagedPaintDevice;
class QPainter;
class QPicture;

namespace wattora {

struct PreparedObject {
  const ReportObject* object = nullptr;
  QString text;
  bool visible = true;
  // Vector pictures stay vector on paper and in PDF: SVG (the title), recorded (the graphs).
  std::shared_ptr<const TitlePicture> title;
  std::shared_ptr<QPicture> recorded;
  QImage image;
  double fontSize = 0;  // points; below the template's when its text would not fit otherwise
  bool HasPicture() const;
  double FontSize() const { return fontSize > 0 ? fontSize : object->fontSize; }
};

// The smallest size a text is shrunk to before it is clipped.
inline constexpr double kMinReportFontSize = 5.5;

struct PreparedReport {
  std::vector<std::vector<PreparedObject>> pages =
      std::vector<std::vector<PreparedObject>>(kReportPages);
  // Objects of pages built by the program rather than the template (the summary page); a
  // deque keeps their addresses while more are added, and copies of the report share it, so
  // their objects' pointers stay good.
  std::shared_ptr<std::deque<ReportObject>> ownObjects =
      std::make_shared<std::deque<ReportObject>>();
  int PageCount() const { return int(pages.size()); }
};

// Sets the font size a text object's text fits at (the template's when it fits).
void FitPreparedText(PreparedObject& p);

// Runs the content over every object; a picture that is missing or does not load is hidden.
PreparedReport PrepareReport(const ReportTemplate& layout, const ReportContent& content);

// Paints page `page` (0 or 1) with its top-left corner at the painter's origin, at the
// painter device's resolution.
void PaintReportPage(QPainter& painter, const PreparedReport& report, int page);

// For writers that place objects themselves (RTF, HTML): an object's box in millimetres from
// the paper's top-left corner, the box its text is drawn in, where its picture lands in that box
// (proportions kept), the picture drawn at `dpi`, and the colour of a frame or fill name.
QRectF PaperRectMm(const ReportObject& o);
// The box a text object's text is drawn in; `oneLine` tells a box that keeps one line.
QRectF TextRectMm(const PreparedObject& p, bool* oneLine = nullptr);
QRectF PictureRectMm(const PreparedObject& p);
QImage RenderObjectPicture(const PreparedObject& p, int dpi);
QColor ReportColour(const std::string& name);

// Paints pages first..last (1-based) on a printer or PDF writer, one device page each.
bool PaintReportPages(QPagedPaintDevice& device, const PreparedReport& report, int first, int last);

}  // namespace wattora

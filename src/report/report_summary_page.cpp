#include "report/report_summary_page.h"

#include <QBuffer>
#include <QPicture>

#include "charts/chartrenderer.h"
#include "core/texttable.h"

namespace wattora {

namespace {

struct Column {
  double left, width;
  ReportAlign align;
};

class PageBuilder {
 public:
  PageBuilder(PreparedReport& report, int page) : report_(report), page_(page) {}

  PreparedObject& Add(ReportObject o) {
    o.page = page_ + 1;
    report_.ownObjects->push_back(std::move(o));
    PreparedObject p;
    p.object = &report_.ownObjects->back();
    report_.pages[size_t(page_)].push_back(std::move(p));
    return report_.pages[size_t(page_)].back();
  }

  void Text(const std::string& name, double left, double top, double width, double height, int size,
            bool bold, bool underline, ReportAlign align, const std::string& text) {
    ReportObject o;
    o.name = name;
    o.kind = ReportObjectKind::Text;
    o.left = left, o.top = top, o.width = width, o.height = height;
    o.fontSize = size;
    o.bold = bold;
    o.underline = underline;
    o.align = align;
    PreparedObject& p = Add(std::move(o));
    p.text = QString::fromStdString(text);
    FitPreparedText(p);
  }

  // One table: a header of two lines in bold, then a line a row.
  double Table(const std::string& name, double top, const std::vector<Column>& columns,
               const std::vector<std::string>& headings,
               const std::vector<std::vector<std::string>>& rows) {
    constexpr double kHeader = 8.0, kRow = 5.0;
    for (size_t c = 0; c < columns.size() && c < headings.size(); ++c)
      Text(name + "_H" + std::to_string(c), columns[c].left, top, columns[c].width, kHeader, 8,
           true, false, columns[c].align, headings[c]);
    double y = top + kHeader;
    for (size_t r = 0; r < rows.size(); ++r, y += kRow)
      for (size_t c = 0; c < columns.size() && c < rows[r].size(); ++c)
        Text(name + "_" + std::to_string(r) + "_" + std::to_string(c), columns[c].left, y,
             columns[c].width, kRow, 9, false, false, columns[c].align, rows[r][c]);
    return y;
  }

 private:
  PreparedReport& report_;
  int page_;
};

// The chart recorded as a picture of our own: vector on paper and in the PDF.
std::shared_ptr<QPicture> ChartPicture(const ChartModel& chart, const Separators& separators) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  ViewSettings flat;
  flat.view3D = false;
  RenderOptions options;
  options.separators = separators;
  if (!WriteChartPicture(&buffer, QSize(771, 384), chart, ChartStyle::Line, flat, options))
    return nullptr;
  auto picture = std::make_shared<QPicture>();
  picture->setData(bytes.constData(), uint(bytes.size()));
  return picture->isNull() ? nullptr : picture;
}

}  // namespace

void AddTextObject(PreparedReport& report, int page, const std::string& name, QRectF box,
                   int fontSize, const std::string& text) {
  PageBuilder(report, page)
      .Text(name, box.left(), box.top(), box.width(), box.height(), fontSize, false, false,
            ReportAlign::Left, text);
}

void AddSummaryPage(PreparedReport& report, const EconomicsDisplay& d, const ChartModel& chart,
                    const TextTable& texts, const Separators& separators) {
  const int page = report.PageCount();
  report.pages.emplace_back();
  // Page 2's frame without its graphs, numbered 3.
  const std::vector<PreparedObject> frame = report.pages[1];
  for (const PreparedObject& p : frame) {
    if (p.object->name.rfind("ENERGY_PICTURE", 0) == 0) continue;
    ReportObject o = *p.object;
    o.page = page + 1;
    o.name += "_P3";
    report.ownObjects->push_back(std::move(o));
    PreparedObject copy = p;
    copy.object = &report.ownObjects->back();
    if (p.object->name == "Memo32") copy.text = QString::number(page + 1);
    report.pages[size_t(page)].push_back(std::move(copy));
  }

  PageBuilder b(report, page);
  b.Text("SUMMARY_TITLE", 2, 10, 190, 7, 12, true, false, ReportAlign::Left, d.title);
  b.Text("SUMMARY_ASSUMPTIONS", 2, 18, 192, 5, 9, false, false, ReportAlign::Left, d.assumptions);
  b.Text("SUMMARY_INVESTMENT", 2, 24, 192, 9, 8, false, false, ReportAlign::Left, d.investment);

  double y = 36;
  b.Text("SUMMARY_ENERGY", 2, y, 190, 5, 10, true, true, ReportAlign::Left,
         texts.Caption("EnergyHeading"));
  std::vector<std::vector<std::string>> energy;
  for (const EnergyRowTexts& r : d.energy) energy.push_back({r.name, r.kwh, r.peakKW, r.co2});
  y = b.Table("SUMMARY_E", y + 6,
              {{2, 70, ReportAlign::Left},
               {74, 32, ReportAlign::Right},
               {108, 28, ReportAlign::Right},
               {138, 30, ReportAlign::Right}},
              d.energyHeadings, energy);

  y += 4;
  b.Text("SUMMARY_LIFE", 2, y, 190, 5, 10, true, true, ReportAlign::Left,
         texts.Caption("LifeCycleHeading"));
  std::vector<std::vector<std::string>> life;
  for (const LifeCycleRowTexts& r : d.lifeCycle)
    life.push_back({r.name, r.savedKWh, r.savedCO2, r.npv, r.irr, r.discountedPayback});
  y = b.Table("SUMMARY_L", y + 6,
              {{2, 56, ReportAlign::Left},
               {60, 28, ReportAlign::Right},
               {90, 24, ReportAlign::Right},
               {116, 30, ReportAlign::Right},
               {148, 22, ReportAlign::Right},
               {172, 22, ReportAlign::Right}},
              d.lifeCycleHeadings, life);

  y += 4;
  b.Text("SUMMARY_CASH", 2, y, 190, 5, 10, true, true, ReportAlign::Left,
         texts.Caption("CashHeading"));
  ReportObject picture;
  picture.name = "SUMMARY_CHART";
  picture.kind = ReportObjectKind::Picture;
  picture.left = 4;
  picture.top = y + 7;
  picture.width = 180.9;
  picture.height = std::min(90.0, 238.0 - picture.top);
  PreparedObject& chartObject = b.Add(std::move(picture));
  chartObject.recorded = ChartPicture(chart, separators);
  chartObject.visible = chartObject.HasPicture();
}

}  // namespace wattora

#include "report/report_document.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPainter>
#include <QPicture>
#include <QSvgRenderer>

#include "uikit/qstrings.h"

namespace wattora {

namespace {

// Painting works in tenths of a point: whole font sizes in points become exact pixel sizes,
// and glyph metrics are taken at a size large enough to be precise.
constexpr double kUnitsPerInch = 720.0;
constexpr double kUnitsPerMm = kUnitsPerInch / 25.4;

QRectF UnitsRect(const ReportObject& o) {
  return QRectF((kReportMarginMm + o.left) * kUnitsPerMm, (kReportMarginMm + o.top) * kUnitsPerMm,
                o.width * kUnitsPerMm, o.height * kUnitsPerMm);
}


// Vector pictures (the graphs, the title) by content; anything else through the image readers.
void LoadPicture(PreparedObject& p, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return;
  const QByteArray head = file.peek(512);
  if (head.startsWith("QPIC")) {
    auto recorded = std::make_shared<QPicture>();
    if (recorded->load(&file) && !recorded->boundingRect().isEmpty()) p.recorded = std::move(recorded);
    return;
  }
  if (head.contains("<svg")) {
    auto svg = std::make_shared<QSvgRenderer>();
    if (svg->load(file.readAll()) && svg->isValid()) p.svg = std::move(svg);
    return;
  }
  QImageReader reader(&file);
  reader.setDecideFormatFromContent(true);
  reader.setAutoTransform(true);
  p.image = reader.read();
}

QRectF FitKeepingAspect(const QRectF& frame, QSizeF picture) {
  if (picture.isEmpty()) return frame;
  picture.scale(frame.size(), Qt::KeepAspectRatio);
  return QRectF(frame.topLeft(), picture);
}

void PlayRecorded(QPainter& painter, const QPicture& picture, const QRectF& frame) {
  const QRectF bounds = picture.boundingRect();
  const QRectF target = FitKeepingAspect(frame, bounds.size());
  painter.save();
  painter.translate(target.topLeft());
  painter.scale(target.width() / bounds.width(), target.height() / bounds.height());
  painter.translate(-bounds.topLeft());
  // Playing a picture scales it from the screen's 96 dpi to the device's resolution; the
  // transform above already places it, so that scaling is undone.
  if (const QPaintDevice* device = painter.device())
    painter.scale(96.0 / device->logicalDpiX(), 96.0 / device->logicalDpiY());
  painter.drawPicture(0, 0, picture);
  painter.restore();
}

QSizeF PictureSize(const PreparedObject& p) {
  if (p.svg) return p.svg->viewBoxF().size();
  if (p.recorded) return p.recorded->boundingRect().size();
  return p.image.size();
}

void PaintPicture(QPainter& painter, const PreparedObject& p, const QRectF& box) {
  // Texts of a picture resolve against the painter's font: the same one on every device.
  painter.setFont(QFont(QStringLiteral("Liberation Sans")));
  if (p.svg) p.svg->render(&painter, FitKeepingAspect(box, p.svg->viewBoxF().size()));
  else if (p.recorded) PlayRecorded(painter, *p.recorded, box);
  else painter.drawImage(FitKeepingAspect(box, p.image.size()), p.image);
}

QFont ObjectFont(const ReportObject& o) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(o.fontSize * 10);
  font.setBold(o.bold);
  font.setUnderline(o.underline);
  font.setHintingPreference(QFont::PreferNoHinting);  // the same widths on every device
  return font;
}

// The box a text is drawn in: a box one line high keeps its text on that line (a header a
// little wider than its box runs over rather than losing its second line below the box), and
// a growing box widens to its text away from its anchored side.
QRectF TextBox(const PreparedObject& p, const QFontMetricsF& metrics, bool& oneLine) {
  const ReportObject& o = *p.object;
  QRectF box = UnitsRect(o);
  oneLine = o.grows || box.height() < 1.6 * metrics.height();
  if (o.grows || oneLine) {
    const double needed = metrics.horizontalAdvance(p.text) + 4;
    if (needed > box.width()) {
      if (o.align == ReportAlign::Right) box.setLeft(box.right() - needed);
      else if (o.align == ReportAlign::PageCentre) box.adjust(-(needed - box.width()) / 2, 0, (needed - box.width()) / 2, 0);
      else box.setWidth(needed);
    }
  }
  return box;
}

void PaintText(QPainter& painter, const PreparedObject& p) {
  const ReportObject& o = *p.object;
  if (p.text.isEmpty()) return;
  const QFont font = ObjectFont(o);
  painter.setFont(font);
  painter.setPen(Qt::black);
  bool oneLine = false;
  const QRectF box = TextBox(p, QFontMetricsF(font, painter.device()), oneLine);
  int flags = Qt::AlignTop | (oneLine ? Qt::TextDontClip : Qt::TextWordWrap);
  if (o.align == ReportAlign::Right) flags |= Qt::AlignRight;
  else if (o.align == ReportAlign::PageCentre) flags |= Qt::AlignHCenter;
  else flags |= Qt::AlignLeft;
  painter.drawText(box, flags, p.text);
}

}  // namespace

QColor ReportColour(const std::string& name) {
  if (name == "silver") return QColor(0xc0, 0xc0, 0xc0);
  return QColor(QString::fromStdString(name));
}

QRectF PaperRectMm(const ReportObject& o) {
  return QRectF(kReportMarginMm + o.left, kReportMarginMm + o.top, o.width, o.height);
}

QRectF TextRectMm(const PreparedObject& p, bool* oneLine) {
  bool single = false;
  const QRectF box = TextBox(p, QFontMetricsF(ObjectFont(*p.object)), single);
  if (oneLine) *oneLine = single;
  return QRectF(box.topLeft() / kUnitsPerMm, box.size() / kUnitsPerMm);
}

QRectF PictureRectMm(const PreparedObject& p) {
  return FitKeepingAspect(PaperRectMm(*p.object), PictureSize(p));
}

QImage RenderObjectPicture(const PreparedObject& p, int dpi) {
  const QRectF mm = PictureRectMm(p);
  const QSize pixels(std::max(1, qRound(mm.width() / 25.4 * dpi)),
                     std::max(1, qRound(mm.height() / 25.4 * dpi)));
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  image.setDotsPerMeterX(qRound(dpi / 0.0254));
  image.setDotsPerMeterY(qRound(dpi / 0.0254));
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const double scale = dpi / kUnitsPerInch;
  painter.scale(scale, scale);
  painter.translate(-mm.left() * kUnitsPerMm, -mm.top() * kUnitsPerMm);
  PaintPicture(painter, p, UnitsRect(*p.object));
  return image;
}

bool PreparedObject::HasPicture() const { return svg || recorded || !image.isNull(); }

PreparedReport PrepareReport(const ReportTemplate& layout, const ReportContent& content) {
  PreparedReport report;
  for (const ReportObject& o : layout.objects) {
    PreparedObject p;
    p.object = &o;
    p.text = Q8(o.text);
    if (const auto it = content.find(o.name); it != content.end()) {
      const ObjectContent& c = it->second;
      if (o.kind == ReportObjectKind::Text) p.text = Q8(c.text);
      p.visible = c.visible;
      if (o.kind == ReportObjectKind::Picture) {
        if (c.titlePicture) LoadPicture(p, QStringLiteral(":/report/main_logo.svg"));
        else if (!c.picture.empty()) LoadPicture(p, Q8(c.picture));
      }
    }
    // A picture with nothing to show (missing, unreadable, or the template's empty logo) is
    // hidden.
    if (o.kind == ReportObjectKind::Picture && !p.HasPicture()) p.visible = false;
    report.pages[o.page - 1].push_back(std::move(p));
  }
  return report;
}

void PaintReportPage(QPainter& painter, const PreparedReport& report, int page) {
  const QPaintDevice* device = painter.device();
  const double scale = device->logicalDpiX() / kUnitsPerInch;
  painter.save();
  painter.scale(scale, device->logicalDpiY() / kUnitsPerInch);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  for (const PreparedObject& p : report.pages.at(page)) {
    if (!p.visible) continue;
    const ReportObject& o = *p.object;
    const QRectF box = UnitsRect(o);
    switch (o.kind) {
      case ReportObjectKind::Rect:
        painter.setPen(o.frame.empty() ? QPen(Qt::NoPen) : QPen(ReportColour(o.frame), 0.75 * 10));
        painter.setBrush(o.fill.empty() ? QBrush(Qt::NoBrush) : QBrush(ReportColour(o.fill)));
        painter.drawRect(box);
        break;
      case ReportObjectKind::Picture:
        PaintPicture(painter, p, box);
        break;
      case ReportObjectKind::Text:
        PaintText(painter, p);
        break;
    }
  }
  painter.restore();
}

bool PaintReportPages(QPagedPaintDevice& device, const PreparedReport& report, int first, int last) {
  if (first < 1 || last > kReportPages || first > last) return false;
  QPainter painter;
  if (!painter.begin(&device)) return false;
  for (int page = first; page <= last; ++page) {
    if (page > first && !device.newPage()) return false;
    PaintReportPage(painter, report, page - 1);
  }
  return painter.end();
}

}  // namespace wattora

#include "report/report_document.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPainter>
#include <QPicture>

#include "persistence/user_file.h"
#include "qtext/qstrings.h"
#include "report/report_page.h"
#include "report/report_text.h"
#include "report/user_picture.h"

namespace wattora {

namespace {

// Painting works in tenths of a point: whole font sizes in points become exact pixel sizes,
// and glyph metrics are taken at a size large enough to be precise.
constexpr double kUnitsPerInch = 720.0;
constexpr double kUnitsPerMm = kUnitsPerInch / 25.4;
// A recorded graph is about 100 KB.
constexpr size_t kMaxGraphPictureBytes = 8 * 1024 * 1024;

QRectF UnitsRect(const ReportObject& o) {
  return QRectF((kReportMarginMm + o.left) * kUnitsPerMm, (kReportMarginMm + o.top) * kUnitsPerMm,
                o.width * kUnitsPerMm, o.height * kUnitsPerMm);
}

// Our own pictures only: the title compiled into the program.
void LoadTitle(PreparedObject& p) {
  p.title = TitlePicture::Get();
}

// The graphs we recorded into the private folder; nothing else is ever replayed.
void LoadGraph(PreparedObject& p, const std::string& path) {
  const UserFileRead read = ReadUserFile(path, kMaxGraphPictureBytes);
  if (!read.ok() || read.bytes.compare(0, 4, "QPIC") != 0) return;
  auto recorded = std::make_shared<QPicture>();
  recorded->setData(read.bytes.data(), uint(read.bytes.size()));
  if (!recorded->isNull() && !recorded->boundingRect().isEmpty()) p.recorded = std::move(recorded);
}

void LoadPicture(PreparedObject& p, const ObjectContent& c) {
  switch (c.source) {
    case ObjectContent::Source::Title:
      LoadTitle(p);
      break;
    case ObjectContent::Source::Graph:
      LoadGraph(p, c.picture);
      break;
    case ObjectContent::Source::UserFile:
      p.image = LoadUserPicture(c.picture);
      break;
  }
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
  if (p.title) return p.title->Size();
  if (p.recorded) return p.recorded->boundingRect().size();
  return p.image.size();
}

void PaintPicture(QPainter& painter, const PreparedObject& p, const QRectF& box) {
  // Texts of a picture resolve against the painter's font: the same one on every device.
  painter.setFont(QFont(QStringLiteral("Liberation Sans")));
  if (p.title)
    p.title->Paint(painter, FitKeepingAspect(box, p.title->Size()));
  else if (p.recorded)
    PlayRecorded(painter, *p.recorded, box);
  else
    painter.drawImage(FitKeepingAspect(box, p.image.size()), p.image);
}

QFont ObjectFont(const ReportObject& o, double points) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(qRound(points * 10));
  font.setBold(o.bold);
  font.setUnderline(o.underline);
  font.setHintingPreference(QFont::PreferNoHinting);  // the same widths on every device
  return font;
}

QFont ObjectFont(const PreparedObject& p) {
  return ObjectFont(*p.object, p.FontSize());
}

// A box one line high at the template's size keeps its text on that line (a header a little
// wider than its box runs over rather than losing its second line below the box).
bool KeepsOneLine(const ReportObject& o) {
  return o.grows || UnitsRect(o).height() < 1.6 * QFontMetricsF(ObjectFont(o, o.fontSize)).height();
}

// The box a text is drawn in: a growing box widens to its text away from its anchored side.
QRectF TextBox(const PreparedObject& p, const QFontMetricsF& metrics, bool& oneLine) {
  const ReportObject& o = *p.object;
  QRectF box = UnitsRect(o);
  oneLine = KeepsOneLine(o);
  if (oneLine) {
    const double needed = metrics.horizontalAdvance(p.text) + 4;
    if (needed > box.width()) {
      if (o.align == ReportAlign::Right)
        box.setLeft(box.right() - needed);
      else if (o.align == ReportAlign::PageCentre)
        box.adjust(-(needed - box.width()) / 2, 0, (needed - box.width()) / 2, 0);
      else
        box.setWidth(needed);
    }
  }
  return box;
}

// The printable area, where no text may run out.
QRectF PrintableUnits() {
  return QRectF(kReportMarginMm * kUnitsPerMm, kReportMarginMm * kUnitsPerMm,
                (kReportPaperWidthMm - 2 * kReportMarginMm) * kUnitsPerMm,
                (kReportPaperHeightMm - 2 * kReportMarginMm) * kUnitsPerMm);
}

bool TextFits(const PreparedObject& p, double points) {
  const QFontMetricsF metrics(ObjectFont(*p.object, points));
  bool oneLine = false;
  PreparedObject sized = p;
  sized.fontSize = points;
  const QRectF box = TextBox(sized, metrics, oneLine);
  if (oneLine) {
    // The box has widened to its text.
    const QRectF printable = PrintableUnits();
    return box.left() >= printable.left() - 0.5 && box.right() <= printable.right() + 0.5;
  }
  const QRectF used = metrics.boundingRect(QRectF(0, 0, box.width(), 1e6),
                                           Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap, p.text);
  return used.height() <= box.height() + 0.5;
}

// Text is never silently lost: a box whose text does not fit (lines below its bottom, a
// growing line past the paper's printable edge) takes a smaller font, half a point at a time,
// down to a readable minimum; only then is it clipped.
double FittedFontSize(const PreparedObject& p) {
  const double size = p.object->fontSize;
  if (p.text.isEmpty() || TextFits(p, size)) return size;
  for (double points = size - 0.5; points > kMinReportFontSize; points -= 0.5)
    if (TextFits(p, points)) return points;
  return kMinReportFontSize;
}

void PaintText(QPainter& painter, const PreparedObject& p) {
  const ReportObject& o = *p.object;
  if (p.text.isEmpty()) return;
  const QFont font = ObjectFont(p);
  painter.setFont(font);
  painter.setPen(Qt::black);
  bool oneLine = false;
  const QRectF box = TextBox(p, QFontMetricsF(font, painter.device()), oneLine);
  int flags = Qt::AlignTop | (oneLine ? Qt::TextDontClip : Qt::TextWordWrap);
  if (o.align == ReportAlign::Right)
    flags |= Qt::AlignRight;
  else if (o.align == ReportAlign::PageCentre)
    flags |= Qt::AlignHCenter;
  else
    flags |= Qt::AlignLeft;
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
  const QRectF box = TextBox(p, QFontMetricsF(ObjectFont(p)), single);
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

void FitPreparedText(PreparedObject& p) {
  p.fontSize = FittedFontSize(p);
}

bool PreparedObject::HasPicture() const {
  return title || recorded || !image.isNull();
}

PreparedReport PrepareReport(const ReportTemplate& layout, const ReportContent& content) {
  PreparedReport report;
  for (const ReportObject& o : layout.objects) {
    PreparedObject p;
    p.object = &o;
    p.text = Q8(o.text);
    if (const auto it = content.find(o.name); it != content.end()) {
      const ObjectContent& c = it->second;
      if (o.kind == ReportObjectKind::Text && !c.templateText) p.text = CleanReportText(Q8(c.text));
      p.visible = c.visible;
      if (o.kind == ReportObjectKind::Picture) {
        LoadPicture(p, c);
      }
    }
    if (o.kind == ReportObjectKind::Text) p.fontSize = FittedFontSize(p);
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

bool PaintReportPages(QPagedPaintDevice& device, const PreparedReport& report, int first,
                      int last) {
  last = std::min(last, report.PageCount());
  if (first < 1 || first > last) return false;
  QPainter painter;
  if (!painter.begin(&device)) return false;
  for (int page = first; page <= last; ++page) {
    if (page > first && !device.newPage()) return false;
    PaintReportPage(painter, report, page - 1);
  }
  return painter.end();
}

ObjectPicturePng ObjectPng(const PreparedObject& p) {
  const QImage picture = RenderObjectPicture(p, kReportPictureDpi);
  ObjectPicturePng out{{}, picture.size()};
  QBuffer buffer(&out.png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return out;
}

}  // namespace wattora

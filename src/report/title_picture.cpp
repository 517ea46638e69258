#include "report/title_picture.h"

#include <QFile>
#include <QFont>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <cmath>

namespace wattora {

std::shared_ptr<const TitlePicture> TitlePicture::Get() {
  static const std::shared_ptr<const TitlePicture> title = [] {
    QFile file(QStringLiteral(":/report/main_logo.svg"));
    return file.open(QIODevice::ReadOnly) ? FromSvg(file.readAll())
                                          : std::shared_ptr<const TitlePicture>();
  }();
  return title;
}

std::shared_ptr<const TitlePicture> TitlePicture::FromSvg(const QByteArray& svg) {
  auto title = std::make_shared<TitlePicture>();
  // Lines drawn apart only when each is plain: its own position, size, weight and colour,
  // nothing inherited, moved or anchored. Otherwise the whole picture stays one SVG.
  bool plain = !svg.contains("<tspan");
  std::vector<bool> moved{false};  // per open element: it or an ancestor has a transform
  QXmlStreamReader xml(svg);
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::EndElement && moved.size() > 1) moved.pop_back();
    if (token != QXmlStreamReader::StartElement) continue;
    const QXmlStreamAttributes a = xml.attributes();
    moved.push_back(moved.back() || a.hasAttribute("transform"));
    if (xml.name() != QLatin1String("text")) continue;
    Line line;
    QString size = a.value("font-size").toString().trimmed();
    if (size.endsWith(QLatin1String("px"))) size.chop(2);
    line.baseline = QPointF(a.value("x").toDouble(), a.value("y").toDouble());
    line.family = a.value("font-family").toString();
    line.size = int(std::lround(size.toDouble()));
    line.bold = a.value("font-weight") == QLatin1String("bold");
    line.color = QColor(a.value("fill").toString());
    const bool positioned = a.hasAttribute("x") && a.hasAttribute("y");
    if (moved.back() || a.hasAttribute("style") || a.hasAttribute("text-anchor") || !positioned ||
        line.family.isEmpty() || line.size <= 0 || !line.color.isValid())
      plain = false;
    line.text = xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
    moved.pop_back();  // the reading consumed the element's end
    if (!line.text.isEmpty()) title->lines_.push_back(line);
  }
  if (xml.hasError()) return {};
  QString emblem = QString::fromUtf8(svg);
  if (plain)
    emblem.remove(QRegularExpression(QStringLiteral("<text\\b.*?</text>"),
                                     QRegularExpression::DotMatchesEverythingOption));
  else
    title->lines_.clear();
  title->emblem_ = std::make_shared<QSvgRenderer>(emblem.toUtf8());
  if (!title->emblem_->isValid()) return {};
  return title;
}

QSizeF TitlePicture::Size() const {
  return emblem_->viewBoxF().size();
}

void TitlePicture::Paint(QPainter& painter, const QRectF& target) const {
  emblem_->render(&painter, target);
  const QRectF box = emblem_->viewBoxF();
  painter.save();
  painter.translate(target.topLeft());
  painter.scale(target.width() / box.width(), target.height() / box.height());
  painter.translate(-box.topLeft());
  for (const Line& line : lines_) {
    QFont font(line.family);
    font.setPixelSize(line.size);
    font.setBold(line.bold);
    font.setHintingPreference(QFont::PreferNoHinting);  // the same widths on every device
    painter.setFont(font);
    painter.setPen(line.color);
    painter.drawText(line.baseline, line.text);
  }
  painter.restore();
}

}  // namespace wattora

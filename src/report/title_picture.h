#pragma once
// The report's title picture: its emblem stays a vector drawing, its lines of text are drawn
// as text in the report's embedded fonts, so a PDF carries a few words rather than thousands
// of glyph outlines.
#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

class QPainter;
class QRectF;
class QSvgRenderer;

namespace wattora {

class TitlePicture {
 public:
  // Read once from the program's resources; null when the picture cannot be read.
  static std::shared_ptr<const TitlePicture> Get();
  // From SVG text: its <text> elements are taken out and drawn apart when each is plainly
  // placed and styled by its own attributes; otherwise the picture stays one SVG.
  static std::shared_ptr<const TitlePicture> FromSvg(const QByteArray& svg);

  QSizeF Size() const;
  // Into `target`, already of the picture's proportions.
  void Paint(QPainter& painter, const QRectF& target) const;

  struct Line {
    QPointF baseline;  // in the picture's own units
    QString family;
    int size = 0;
    bool bold = false;
    QColor color;
    QString text;
  };
  const std::vector<Line>& Lines() const { return lines_; }

 private:
  std::shared_ptr<QSvgRenderer> emblem_;
  std::vector<Line> lines_;
};

}  // namespace wattora

#include "report/report_raster.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <unordered_map>

namespace wattora {

QImage RasterisePage(const PreparedReport& report, int page, int dpi) {
  const QSize size(qRound(8.5 * dpi), qRound(11.0 * dpi));
  QImage image(size, QImage::Format_RGB32);
  image.setDotsPerMeterX(qRound(dpi / 0.0254));
  image.setDotsPerMeterY(qRound(dpi / 0.0254));
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintReportPage(painter, report, page);
  painter.end();
  return image;
}

QImage StackPages(const std::vector<QImage>& pages) {
  if (pages.empty()) return {};
  if (pages.size() == 1) return pages.front();
  int width = 0, height = 0;
  for (const QImage& page : pages) {
    width = std::max(width, page.width());
    height += page.height();
  }
  QImage stacked(width, height, QImage::Format_RGB32);
  stacked.setDotsPerMeterX(pages.front().dotsPerMeterX());
  stacked.setDotsPerMeterY(pages.front().dotsPerMeterY());
  stacked.fill(Qt::white);
  QPainter painter(&stacked);
  int top = 0;
  for (const QImage& page : pages) {
    painter.drawImage(0, top, page);
    top += page.height();
  }
  return stacked;
}

namespace {

struct ColourCount {
  QRgb rgb;
  quint32 count;
};

int Channel(QRgb rgb, int axis) {
  return axis == 0 ? qRed(rgb) : axis == 1 ? qGreen(rgb) : qBlue(rgb);
}

// One box of the median cut: a run of the colour list.
struct Box {
  size_t begin, end;
  int axis = 0;
  int range = 0;
  quint64 population = 0;
  void Measure(const std::vector<ColourCount>& colours) {
    std::array<int, 3> low{255, 255, 255}, high{0, 0, 0};
    population = 0;
    for (size_t i = begin; i < end; ++i) {
      for (int a = 0; a < 3; ++a) {
        low[a] = std::min(low[a], Channel(colours[i].rgb, a));
        high[a] = std::max(high[a], Channel(colours[i].rgb, a));
      }
      population += colours[i].count;
    }
    range = -1;
    for (int a = 0; a < 3; ++a)
      if (high[a] - low[a] > range) range = high[a] - low[a], axis = a;
  }
  QRgb Mean(const std::vector<ColourCount>& colours) const {
    std::array<quint64, 3> sum{};
    for (size_t i = begin; i < end; ++i)
      for (int a = 0; a < 3; ++a) sum[a] += quint64(Channel(colours[i].rgb, a)) * colours[i].count;
    const quint64 n = std::max<quint64>(population, 1);
    return qRgb(int((sum[0] + n / 2) / n), int((sum[1] + n / 2) / n), int((sum[2] + n / 2) / n));
  }
};

std::vector<QRgb> MedianCut(std::vector<ColourCount> colours, int entries) {
  std::vector<Box> boxes;
  if (colours.empty() || entries <= 0) return {};
  boxes.push_back({0, colours.size()});
  boxes.back().Measure(colours);
  while (int(boxes.size()) < entries) {
    // Split where a wide box covers many pixels: that is where a single colour would show.
    auto it = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
      return double(a.range) * double(a.population) < double(b.range) * double(b.population);
    });
    if (it->range <= 0 || it->end - it->begin < 2) break;
    Box box = *it;
    std::sort(colours.begin() + box.begin, colours.begin() + box.end,
              [axis = box.axis](const ColourCount& a, const ColourCount& b) {
                return Channel(a.rgb, axis) < Channel(b.rgb, axis);
              });
    quint64 half = 0;
    size_t cut = box.begin + 1;
    for (size_t i = box.begin; i < box.end - 1; ++i) {
      half += colours[i].count;
      cut = i + 1;
      if (half * 2 >= box.population) break;
    }
    Box low{box.begin, cut}, high{cut, box.end};
    low.Measure(colours);
    high.Measure(colours);
    *it = low;
    boxes.push_back(high);
  }
  std::vector<QRgb> palette;
  for (const Box& box : boxes) palette.push_back(box.Mean(colours));
  return palette;
}

int Distance(QRgb a, QRgb b) {
  const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
  return 3 * r * r + 4 * g * g + 2 * bl * bl;  // green weighs most for the eye
}

}  // namespace

QImage ReduceToPalette(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  std::unordered_map<QRgb, quint32> histogram;
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) ++histogram[line[x] | 0xff000000u];
  }
  std::vector<ColourCount> colours;
  colours.reserve(histogram.size());
  for (const auto& [rgb, count] : histogram) colours.push_back({rgb, count});
  std::sort(colours.begin(), colours.end(), [](const ColourCount& a, const ColourCount& b) {
    return a.count > b.count || (a.count == b.count && a.rgb < b.rgb);
  });

  std::vector<QRgb> palette;
  if (colours.size() <= 256) {
    for (const ColourCount& c : colours) palette.push_back(c.rgb);
  } else {
    // The flat colours (paper, ink, chart fills) keep their exact value; the blends of
    // anti-aliased edges share the remaining entries.
    const quint64 pixels = quint64(image.width()) * image.height();
    size_t fixed = 0;
    while (fixed < 96 && quint64(colours[fixed].count) * 2000 >= pixels)
      palette.push_back(colours[fixed++].rgb);
    const std::vector<QRgb> cut = MedianCut(
        std::vector<ColourCount>(colours.begin() + fixed, colours.end()), 256 - int(fixed));
    palette.insert(palette.end(), cut.begin(), cut.end());
  }

  std::unordered_map<QRgb, uchar> nearest;
  nearest.reserve(histogram.size());
  for (const auto& [rgb, count] : histogram) {
    int best = 0, bestDistance = INT_MAX;
    for (int i = 0; i < int(palette.size()) && bestDistance > 0; ++i) {
      const int d = Distance(rgb, palette[i]);
      if (d < bestDistance) bestDistance = d, best = i;
    }
    nearest[rgb] = uchar(best);
  }
  QImage indexed(image.size(), QImage::Format_Indexed8);
  indexed.setColorTable(QList<QRgb>(palette.begin(), palette.end()));
  indexed.setDotsPerMeterX(image.dotsPerMeterX());
  indexed.setDotsPerMeterY(image.dotsPerMeterY());
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    uchar* out = indexed.scanLine(y);
    for (int x = 0; x < image.width(); ++x) out[x] = nearest.at(in[x] | 0xff000000u);
  }
  return indexed;
}

}  // namespace wattora

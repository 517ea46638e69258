#include "charts/chartview.h"

#include <QPainter>
#include <algorithm>

namespace wattora {

ChartView::ChartView(ChartStyle style, const ChartModel& model, QWidget* parent)
    : QWidget(parent), style_(style), model_(model) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ChartView::setSettings(const ViewSettings& settings) {
  if (settings_ == settings) return;
  settings_ = settings;
  update();
}

void ChartView::setView3D(bool on) {
  Change(&ViewSettings::view3D, on);
}

void ChartView::setDepthPercent(int depth) {
  Change(&ViewSettings::depthPercent, std::clamp(depth, 1, 100));
}

void ChartView::setOrthogonal(bool on) {
  Change(&ViewSettings::orthogonal, on);
}

void ChartView::setRotation(int degrees) {
  Change(&ViewSettings::rotation, std::clamp(degrees, 270, 360));
}

void ChartView::setFillPatterns(bool on) {
  Change(&ViewSettings::fillPatterns, on);
}

void ChartView::setOptions(const RenderOptions& options) {
  options_ = options;
  update();
}

ChartGeometry ChartView::renderTo(QPainter& painter, const QRectF& target) const {
  return RenderChart(painter, target, model_, style_, settings_, options_);
}

void ChartView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  renderTo(painter, QRectF(rect()));
}

}  // namespace wattora

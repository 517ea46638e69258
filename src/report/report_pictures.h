#pragma once
// RenderReportPictures without the window: the three graph pictures written as recorded pictures
// under their fixed names, in the order cost, annual hours, time share.
#include <QIODevice>
#include <QSize>
#include <functional>
#include <string>

#include "charts/chartmodel.h"
#include "charts/chartrenderer.h"

namespace wattora {

// `draw` writes the picture of one graph kind; false stops at the first failure.
bool WriteGraphPictures(const std::string& folder,
                        const std::function<bool(GraphKind, QIODevice&)>& draw);

// For programs without the charts page: each graph drawn from the estimate in `style`.
struct HeadlessGraphs {
  HeadlessGraphs(const GraphSource& graphSource, ChartStyle chartStyle)
      : source(graphSource), style(chartStyle) {}
  const GraphSource& source;
  ChartStyle style = ChartStyle::VerticalBar;
  ViewSettings view;
  RenderOptions options;
  QSize size{771, 272};  // the charts page's view
  bool operator()(GraphKind kind, QIODevice& device) const;
};

}  // namespace wattora

#include "report/report_pictures.h"

#include <QFile>

#include "qtext/qstrings.h"
#include "report/report_content.h"

namespace wattora {

bool WriteGraphPictures(const std::string& folder,
                        const std::function<bool(GraphKind, QIODevice&)>& draw) {
  constexpr GraphKind kKinds[] = {GraphKind::Cost, GraphKind::AnnualHours, GraphKind::TimeShare};
  for (int n = 1; n <= 3; ++n) {
    // The temporary folder is private to this user: the files are simply overwritten, in
    // place and then cut to their new length. Emptied first, a file would be written back to
    // disk at once when closed, as some file systems do for a file truncated to nothing.
    QFile file(Q8(GraphPicturePath(folder, n)));
    if (!file.open(QIODevice::ReadWrite)) return false;
    if (!draw(kKinds[n - 1], file)) return false;
    if (!file.flush() || !file.resize(file.pos())) return false;
  }
  return true;
}

bool HeadlessGraphs::operator()(GraphKind kind, QIODevice& device) const {
  ChartModel model;
  DrawSelectedGraph(model, kind, source);
  return WriteChartPicture(&device, size, model, style, view, options);
}

}  // namespace wattora

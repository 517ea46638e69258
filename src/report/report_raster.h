#pragma once
// Pages of the report as pictures, shared by the picture formats.
#include <QImage>
#include <vector>

#include "report/report_document.h"

namespace wattora {

// Page `page` (0-based) on white at `dpi`, US Letter.
QImage RasterisePage(const PreparedReport& report, int page, int dpi);

// The pictures one under the other, at the resolution of the first.
QImage StackPages(const std::vector<QImage>& pages);

// At most 256 colours for GIF: the picture's own colours when it has no more, otherwise a
// palette cut from its colour histogram (median cut), each pixel mapped to its nearest
// colour without dithering, so flat chart fills and text edges stay clean.
QImage ReduceToPalette(const QImage& image);

}  // namespace wattora

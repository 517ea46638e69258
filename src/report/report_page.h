#pragma once
// What the report's pages share in every format: the page, the face, the pictures' resolution.
#include <QByteArray>
#include <QPageLayout>
#include <QPageSize>

#include "report/report_document.h"

namespace wattora {

// US Letter without margins: the template places every object itself.
inline QPageLayout ReportPageLayout(QPageLayout::Orientation orientation = QPageLayout::Portrait) {
  return QPageLayout(QPageSize(QPageSize::Letter), orientation, QMarginsF());
}

// The face the template's texts name; fontconfig gives its metric-compatible twin.
inline constexpr const char* kReportFont = "Arial";
inline constexpr const char* kHtmlFontStack = "Arial,'Liberation Sans',Helvetica,sans-serif";

// The pictures the RTF and HTML files embed, as PNG at this resolution.
inline constexpr int kReportPictureDpi = 150;
struct ObjectPicturePng {
  QByteArray png;
  QSize pixels;
};
ObjectPicturePng ObjectPng(const PreparedObject& p);

}  // namespace wattora

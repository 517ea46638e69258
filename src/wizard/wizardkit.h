#pragma once
// The pictures of the estimation window's pages, drawn in code.
#include <QPixmap>
#include <QSize>

namespace wattora {

QPixmap DrawPageLogo(QSize size);
QPixmap DrawFanPicture(QSize size);

}  // namespace wattora

#pragma once
// Where the picture tools write their pictures.
#include <QImage>
#include <QString>
#include <QWidget>

namespace wattora {

// The picture tools' output folder: the first argument, or a fresh private folder; created,
// and printed so the user knows where to look. Empty when it cannot be made.
QString PictureFolder(int argc, char** argv, const char* toolName);
// Writes one of the tools' pictures and prints where (or why not); a widget is grabbed once
// its pending painting is done.
bool SavePicture(const QImage& image, const QString& path);
bool SavePicture(QWidget* widget, const QString& path);

}  // namespace wattora

#include "uikit/tools/picture_files.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>

namespace wattora {

bool SavePicture(const QImage& image, const QString& path) {
  if (!image.save(path)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

bool SavePicture(QWidget* widget, const QString& path) {
  QApplication::processEvents();
  return SavePicture(widget->grab().toImage(), path);
}

QString PictureFolder(int argc, char** argv, const char* toolName) {
  QString folder;
  if (argc > 1) {
    folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) folder.clear();
  } else {
    QTemporaryDir fresh(QDir::tempPath() + '/' + QString::fromLatin1(toolName) + "-XXXXXX");
    fresh.setAutoRemove(false);
    if (fresh.isValid()) folder = fresh.path();
  }
  if (folder.isEmpty())
    std::fprintf(stderr, "%s: cannot create the output folder\n", toolName);
  else
    std::printf("%s: pictures in %s\n", toolName, qPrintable(QDir(folder).absolutePath()));
  return folder;
}

}  // namespace wattora

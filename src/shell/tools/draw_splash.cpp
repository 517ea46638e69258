// Draws the splash picture at build time: draw_splash <splash.pixels> <splash@2x.pixels>
#include <QFile>
#include <QGuiApplication>

#include "shell/artwork.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  using namespace wattora;
  for (int ratio : {1, 2}) {
    QFile file(QString::fromLocal8Bit(argv[ratio]));
    const QByteArray bytes =
        SplashPixels(DrawArtwork(Artwork::Splash, kSplashSize, ratio).toImage());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return 1;
  }
  return 0;
}

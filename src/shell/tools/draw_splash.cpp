// Draws the splash picture at build time: draw_splash <picture.png> <picture@2x.png>
#include <QGuiApplication>

#include "shell/artwork.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  using namespace wattora;
  const bool written =
      DrawArtwork(Artwork::Splash, kSplashSize).save(QString::fromLocal8Bit(argv[1])) &&
      DrawArtwork(Artwork::Splash, kSplashSize, 2).save(QString::fromLocal8Bit(argv[2]));
  return written ? 0 : 1;
}

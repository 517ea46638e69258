#pragma once
// Pictures of the program, drawn in code so they stay sharp at every density.
#include <QIcon>
#include <QPixmap>

namespace wattora {

enum class Artwork { Splash, WelcomeStrip, About, Background, Question, FanChoice, PumpChoice };

// `ratio` device pixels per logical pixel: the picture stays `size` on screen.
QPixmap DrawArtwork(Artwork kind, QSize size, qreal ratio = 1);
// The splash picture, drawn when the program was built so that it shows before any font or
// image plugin is loaded; drawn now only if that picture is missing.
QPixmap SplashArtwork();
// The splash as the build stores it (`SplashPixels`), and as read back at 1 or 2 device pixels
// per pixel; a null image when it is missing or damaged.
QByteArray SplashPixels(const QImage& picture);
QImage BuiltSplash(int ratio);
inline constexpr QSize kSplashSize{540, 150};
QPixmap DrawStepSquare(int step, int side = 22);
enum class ToolIcon { New, Open, Save, Active };
QIcon DrawToolIcon(ToolIcon kind);

}  // namespace wattora

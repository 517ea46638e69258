#pragma once
// Pictures of the program, drawn in code so they stay sharp at every density.
#include <QIcon>
#include <QPixmap>

namespace wattora {

enum class Artwork { Splash, WelcomeStrip, About, Background, Question, FanChoice, PumpChoice };

// `ratio` device pixels per logical pixel: the picture stays `size` on screen.
QPixmap DrawArtwork(Artwork kind, QSize size, qreal ratio = 1);
// The splash picture, drawn when the program was built so that it shows before any font is
// loaded; drawn now only if that picture is missing.
QPixmap SplashArtwork();
inline constexpr QSize kSplashSize{540, 150};
QPixmap DrawStepSquare(int step, int side = 22);
enum class ToolIcon { New, Open, Save, Active };
QIcon DrawToolIcon(ToolIcon kind);

}  // namespace wattora

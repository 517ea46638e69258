// The help's pictures, made from the picture tools' output so that they always show the
// program as it is: help_pictures SHOTS HELP [--check]. SHOTS holds one folder per tool
// (wizard_shots, config_shots ...); HELP is resources/help. With --check nothing is written
// and the exit code is 1 when a help picture differs from what the program draws today.
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

namespace {

struct HelpPicture {
  const char* help;  // the name in the help
  const char* shot;  // the tool's picture
};

// Pictures wider than the help's text column are scaled down to it.
constexpr int kColumnWidth = 560;

constexpr HelpPicture kPictures[] = {
    {"config-page1.png", "config_shots/page1.png"},
    {"config-page2.png", "config_shots/page2.png"},
    {"config-page3.png", "config_shots/page3.png"},
    {"config-page4.png", "config_shots/page4.png"},
    {"duty-log.png", "wizard_shots/duty-log.png"},
    {"economics.png", "wizard_shots/economics-fan.png"},
    {"email.png", "mail_shots/email-filled.png"},
    {"export-options.png", "report_shots/export-jpg.png"},
    {"formulas-TFM-page1.png", "formulas_shots/TFM-page1.png"},
    {"formulas-TFM2-page3.png", "formulas_shots/TFM2-page3.png"},
    {"wizard-fan-page0.png", "wizard_shots/fan-page0.png"},
    {"wizard-fan-page1.png", "wizard_shots/fan-page1.png"},
    {"wizard-fan-page2.png", "wizard_shots/fan-page2.png"},
    {"wizard-fan-page3.png", "wizard_shots/fan-page3.png"},
    {"wizard-fan-page4.png", "wizard_shots/fan-page4.png"},
    {"wizard-overview-fan-drive.png", "wizard_shots/overview-fan-drive.png"},
};

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: help_pictures SHOTS HELP [--check]\n");
    return 2;
  }
  const QString shots = QString::fromLocal8Bit(argv[1]);
  const QString help = QString::fromLocal8Bit(argv[2]);
  const bool check = argc > 3 && QString(argv[3]) == "--check";
  int stale = 0;
  for (const HelpPicture& p : kPictures) {
    QImage picture(shots + "/" + p.shot);
    if (picture.isNull()) {
      std::fprintf(stderr, "help_pictures: %s was not drawn\n", p.shot);
      return 1;
    }
    if (picture.width() > kColumnWidth)
      picture = picture.scaledToWidth(kColumnWidth, Qt::SmoothTransformation);
    picture = picture.convertToFormat(QImage::Format_RGB32);
    const QString target = help + "/" + p.help;
    if (check) {
      const QImage current = QImage(target).convertToFormat(QImage::Format_RGB32);
      if (current != picture) {
        std::fprintf(stderr, "help_pictures: %s is not what the program draws today\n", p.help);
        ++stale;
      }
    } else if (!picture.save(target)) {
      std::fprintf(stderr, "help_pictures: cannot write %s\n", qPrintable(target));
      return 1;
    }
  }
  if (stale > 0)
    std::fprintf(stderr,
                 "help_pictures: %d stale; run scripts/help_pictures.sh to draw them again\n",
                 stale);
  return stale > 0 ? 1 : 0;
}

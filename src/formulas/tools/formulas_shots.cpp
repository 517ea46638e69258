// Grabs the five pages of both formula windows to PNG files: formulas_shots [folder].
#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>

#include "formulas/tfm.h"
#include "uikit/tools/picture_files.h"

using namespace wattora;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString out = PictureFolder(argc, argv, "formulas_shots");
  if (out.isEmpty()) return 1;
  StderrFatalSink sink;
  Workspace ws(sink);
  ws.separators = Separators::French();
  StderrMessages messages;
  NullPlatform platform;
  for (const UnitSystem* units : {&UnitSystem::Imperial(), &UnitSystem::Metric()}) {
    TFM window(*units, ws, messages, platform);
    window.show();
    for (int page = 1; page <= TFM::kPageCount; ++page) {
      window.SetPage(page);
      SavePicture(&window, out + "/" + QString::fromLatin1(units->window) + "-page" +
                               QString::number(page) + ".png");
    }
    window.hide();
  }
  return 0;
}

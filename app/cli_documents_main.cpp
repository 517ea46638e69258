// The companion that runs every command, the report and the site summary too: it has the
// painting libraries, which the estimating program does not load.
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstring>
#include <memory>

#include "cli.h"

int main(int argc, char** argv) {
  // Reports need fonts and painting, never a display; the other commands need neither.
  // Qt sees the program's name only: it would take options such as -style or --style out of
  // the arguments before ours are read.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  std::unique_ptr<QCoreApplication> app;
  if (argc > 1 && (std::strcmp(argv[1], "report") == 0 || std::strcmp(argv[1], "summary") == 0)) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QGuiApplication>(qtArgc, qtArgv);
  } else {
    app = std::make_unique<QCoreApplication>(qtArgc, qtArgv);
  }
  return wattora::RunCliProcess(argc, argv, wattora::RunDocumentCommand);
}

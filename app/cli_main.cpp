#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <csignal>
#include <cstring>
#include <iostream>
#include <memory>

#include "cli.h"
#include "core/numbers.h"

int main(int argc, char** argv) {
  // A file-size limit makes a write fail with "File too large" instead of killing the program.
  std::signal(SIGXFSZ, SIG_IGN);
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
  const QLocale locale = QLocale::system();
  const wattora::Separators separators = wattora::Separators::FromLocale(
      locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString());
  std::vector<std::string> args(argv + 1, argv + argc);
  return wattora::RunCli(args, std::cout, std::cerr, separators);
}

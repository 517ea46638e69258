#include <csignal>

#include "shell/application.h"
#include "startup.h"

int main(int argc, char** argv) {
  // A file-size limit makes a write fail with "File too large" instead of killing the program.
  std::signal(SIGXFSZ, SIG_IGN);
  wattora::WattoraApplication app(argc, argv);
  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();
  wattora::Startup startup(arguments);
  startup.Show();
  return app.exec();
}

// The program that estimates: it links no painting library, which halves its start-up. The
// report and the site summary are handed to its companion, which replaces it.
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "cli.h"
#include "cli_parts.h"

namespace {

// Next to this program (a build), or where the package installs it.
std::string CompanionProgram() {
  const QString here = QCoreApplication::applicationDirPath();
  const QString beside = here + "/wattora-cli-documents";
  if (QFileInfo(beside).isExecutable()) return beside.toStdString();
  return (here + "/" WATTORA_COMPANION_FOLDER "/wattora-cli-documents").toStdString();
}

int RunInCompanion(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const wattora::Separators&) {
  const std::string program = CompanionProgram();
  std::vector<std::string> arguments{program};
  arguments.insert(arguments.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  out.flush();
  err.flush();
  execv(program.c_str(), argv.data());
  err << "wattora-cli: " << wattora::cli::T("NO_COMPANION") << program << " ("
      << std::strerror(errno) << ")\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Qt sees the program's name only: it would take options such as -style or --style out of
  // the arguments before ours are read.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  const QCoreApplication app(qtArgc, qtArgv);
  return wattora::RunCliProcess(argc, argv, RunInCompanion);
}

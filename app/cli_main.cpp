// The program that estimates: it links no painting library, which halves its start-up. The
// report and the site summary are handed to its companion, which replaces it.
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "cli.h"
#include "cli_parts.h"

namespace {

// Beside this program in a build, where the package installs it otherwise; where the process
// cannot read its own path, where the package installs it.
std::string CompanionProgram() {
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return WATTORA_COMPANION_INSTALLED;
  std::string here(self, size_t(length));
  here.erase(std::min(here.size(), here.rfind('/')));
  const std::string beside = here + "/wattora-cli-documents";
  if (access(beside.c_str(), X_OK) == 0) return beside;
  return here + "/" WATTORA_COMPANION_FOLDER "/wattora-cli-documents";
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

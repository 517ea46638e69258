#pragma once
// The command-line companion: estimates and creates project files through the same code as
// the windows.
#include <ostream>
#include <string>
#include <vector>

namespace wattora {

struct Separators;

// Returns the exit code: 0 success, 1 a file could not be read or written, 2 usage.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const Separators& separators);

// The report and the site summary: they paint, so they need the painting libraries.
using DocumentCommand = int (*)(const std::vector<std::string>& args, std::ostream& out,
                                std::ostream& err, const Separators& separators);
int RunDocumentCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       const Separators& separators);
// The same as RunCli, with the report and the summary run by `documents`: the program that
// only estimates hands them to its companion, which has those libraries.
int RunCliWith(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const Separators& separators, DocumentCommand documents);

// What both programs do once their application object exists: the system locale's
// separators, the arguments after the program's name, the run on the standard streams.
int RunCliProcess(int argc, char** argv, DocumentCommand documents);

}  // namespace wattora

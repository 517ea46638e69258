#pragma once
// A private configuration folder per test, so no test touches the user's settings.
#include <QTemporaryDir>
#include <fstream>
#include <sstream>
#include <string>

#include "core/parameters.h"
#include "core/workspace.h"
#include "support/fakes.h"

namespace wattora::testing {

// A file's bytes as they are on disk, and a file written with exactly these bytes.
inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

struct TempFolder {
  QTemporaryDir dir;
  std::string Path(const std::string& name) const {
    return (dir.path() + "/" + QString::fromStdString(name)).toStdString();
  }
};

// A workspace as the main window has it after creation: the 72 parameters defined.
struct TestWorkspace {
  RecordingSink sink;
  Workspace ws{sink};
  explicit TestWorkspace(Separators seps = Separators::Dot()) {
    ws.parameters.DefineAllParameters();
    ws.separators = seps;
  }
};

}  // namespace wattora::testing

#pragma once
// The Save As rule for project file names, without any dialog.
#include <string>

namespace wattora {

struct SaveAsName {
  std::string path;            // the name to write, always with a KVE extension
  bool warnExtension = false;  // the user typed another extension (IDS_71)
};

// The extension is what follows the last dot of the file name ("plan." has an empty one).
// Any case of "kve" is kept as typed, since an existing "plan.kve" is the file the user chose;
// another extension is replaced by ".KVE" after the warning; no extension gets ".KVE".
SaveAsName SaveAsNameFor(const std::string& chosen);

}  // namespace wattora

#include "persistence/project_names.h"

#include <algorithm>
#include <cctype>

namespace wattora {

namespace {

bool IsKve(std::string extension) {
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return std::toupper(c); });
  return extension == "KVE";
}

}  // namespace

SaveAsName SaveAsNameFor(const std::string& chosen) {
  const size_t slash = chosen.rfind('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = chosen.rfind('.');
  // A dot that starts the file name (".plan") marks a hidden file, not an extension.
  const bool hasDot = dot != std::string::npos && dot > nameStart;
  const std::string extension = hasDot ? chosen.substr(dot + 1) : std::string();
  SaveAsName result{chosen, false};
  if (IsKve(extension)) return result;
  result.warnExtension = hasDot;
  if (hasDot) result.path.erase(dot);
  result.path += ".KVE";
  return result;
}

}  // namespace wattora

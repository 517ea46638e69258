#pragma once
// One routine for every file written to a place the user chose: the content goes to a
// temporary file beside the target and replaces it only when complete, so a failure never
// leaves a truncated file in place of the previous one.
#include <QIODevice>
#include <functional>
#include <string>

namespace wattora {

// `write` fills the device and returns false on its own failure. On failure `error` holds
// the system's text where there is one.
bool WriteUserFile(const std::string& path, const std::function<bool(QIODevice&)>& write,
                   std::string* error = nullptr);

}  // namespace wattora

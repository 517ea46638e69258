#include "persistence/user_file.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

namespace wattora {

bool WriteUserFile(const std::string& path, const std::function<bool(QIODevice&)>& write,
                   std::string* error) {
  const QString target = QString::fromStdString(path);
  const QFileInfo info(target);
  // A file the user made read-only stays as it is, as a plain create-or-truncate would.
  if (info.exists() && !info.isWritable()) {
    if (error) *error = std::strerror(EACCES);
    return false;
  }
  QSaveFile file(target);
  // A writable file in a folder the user may not write is written in place.
  file.setDirectWriteFallback(true);
  if (!file.open(QIODevice::WriteOnly)) {
    if (error) *error = file.errorString().toStdString();
    return false;
  }
  if (!write(file)) {
    file.cancelWriting();
    if (error && error->empty()) *error = file.errorString().toStdString();
    return false;
  }
  if (!file.commit()) {
    if (error) *error = file.errorString().toStdString();
    return false;
  }
  return true;
}

}  // namespace wattora

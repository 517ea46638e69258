#include "persistence/user_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace wattora {
namespace {

// The file that receives the content: a link's target (followed to the end), else the path.
QString FinalTarget(const QString& path) {
  QFileInfo info(path);
  if (!info.isSymLink()) return path;
  const QString canonical = info.canonicalFilePath();
  if (!canonical.isEmpty()) return canonical;
  // A dangling link: its target is created.
  return info.symLinkTarget();
}

void SetError(std::string* error, const std::string& text) {
  if (error && error->empty()) *error = text;
}

// For names so long that QSaveFile's temporary name would exceed the system's limit: the
// same replace-when-complete with a short temporary name in the same folder.
bool WriteWithShortTemporary(const QString& target, const std::function<bool(QIODevice&)>& write,
                             std::string* error) {
  const QFileInfo info(target);
  QTemporaryFile file(info.absolutePath() + QStringLiteral("/.wattora-XXXXXX"));
  if (!static_cast<QIODevice&>(file).open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
    SetError(error, file.errorString().toStdString());
    return false;
  }
  if (info.exists()) file.setPermissions(info.permissions());
  else file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                           QFileDevice::ReadGroup | QFileDevice::ReadOther);
  if (!write(file) || !file.flush() || fsync(file.handle()) != 0) {
    SetError(error, errno ? std::strerror(errno) : file.errorString().toStdString());
    return false;  // the temporary file removes itself
  }
  const QByteArray from = QFile::encodeName(file.fileName());
  const QByteArray to = QFile::encodeName(target);
  if (std::rename(from.constData(), to.constData()) != 0) {
    SetError(error, std::strerror(errno));
    return false;
  }
  file.setAutoRemove(false);
  return true;
}

}  // namespace

bool WriteUserFile(const std::string& path, const std::function<bool(QIODevice&)>& write,
                   std::string* error) {
  const QString target = FinalTarget(QString::fromStdString(path));
  const QFileInfo info(target);
  // A file the user made read-only stays as it is, as a plain create-or-truncate would.
  if (info.exists() && !info.isWritable()) {
    SetError(error, std::strerror(EACCES));
    return false;
  }
  if (info.fileName().toLocal8Bit().size() > NAME_MAX - 8)
    return WriteWithShortTemporary(target, write, error);
  QSaveFile file(target);
  // A writable file in a folder the user may not write is written in place.
  file.setDirectWriteFallback(true);
  // Unbuffered: a short write (a full disk, a file-size limit) shows in write()'s count
  // instead of being lost in a buffer flushed later.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    SetError(error, file.errorString().toStdString());
    return false;
  }
  if (info.exists()) file.setPermissions(info.permissions());
  errno = 0;
  if (!write(file)) {
    // The system's own text ("File too large", "No space left on device") where there is one.
    const int code = errno;
    const std::string text = code != 0 ? std::strerror(code) : file.errorString().toStdString();
    file.cancelWriting();
    SetError(error, text);
    return false;
  }
  if (!file.commit()) {
    SetError(error, file.errorString().toStdString());
    return false;
  }
  return true;
}

UserFileRead ReadUserFile(const std::string& path, size_t maxBytes) {
  UserFileRead result;
  const auto fail = [&result](ReadRefusal refusal, int error) {
    result.refusal = refusal;
    result.error = error;
    result.bytes.clear();
    return result;
  };
  // Opening a FIFO for reading waits for a writer: never block, then look at what it is.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(ReadRefusal::SystemError, errno);
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    const int error = errno;
    close(fd);
    return fail(ReadRefusal::SystemError, error);
  }
  if (S_ISDIR(info.st_mode)) {
    close(fd);
    return fail(ReadRefusal::SystemError, EISDIR);
  }
  if (!S_ISREG(info.st_mode)) {
    close(fd);
    return fail(ReadRefusal::NotARegularFile, 0);
  }
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
    close(fd);
    return fail(ReadRefusal::TooLarge, 0);
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  result.bytes.reserve(static_cast<size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      close(fd);
      return fail(ReadRefusal::SystemError, error);
    }
    if (n == 0) break;
    // A file that grows while it is read is measured again here.
    if (result.bytes.size() + static_cast<size_t>(n) > maxBytes) {
      close(fd);
      return fail(ReadRefusal::TooLarge, 0);
    }
    result.bytes.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return result;
}

}  // namespace wattora

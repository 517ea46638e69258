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

// The text of a failed write: the device's own, else the system's for a short write (which
// the device does not report). Only the errors a write itself gives are taken from errno: a
// writer that renders pictures leaves other codes behind from libraries that succeeded.
std::string FailureText(const QFileDevice& file) {
  if (file.error() != QFileDevice::NoError) return file.errorString().toStdString();
  const int code = errno;
  if (code == EFBIG || code == ENOSPC || code == EDQUOT || code == EIO || code == EROFS)
    return std::strerror(code);
  return std::strerror(EIO);
}

// A new file gets the rights a plain create would give it.
QFileDevice::Permissions NewFilePermissions() {
  const mode_t mask = umask(0);
  umask(mask);
  const mode_t mode = 0666 & ~mask;
  QFileDevice::Permissions p;
  if (mode & S_IRUSR) p |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
  if (mode & S_IWUSR) p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
  if (mode & S_IRGRP) p |= QFileDevice::ReadGroup;
  if (mode & S_IWGRP) p |= QFileDevice::WriteGroup;
  if (mode & S_IROTH) p |= QFileDevice::ReadOther;
  if (mode & S_IWOTH) p |= QFileDevice::WriteOther;
  return p;
}

// Straight into an existing file the user may write, in a folder where no temporary file can
// be made.
bool WriteInPlace(const QString& target, const std::function<bool(QIODevice&)>& write,
                  std::string* error) {
  QFile file(target);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
    SetError(error, FailureText(file));
    return false;
  }
  if (!write(file) || !file.flush()) {
    SetError(error, FailureText(file));
    return false;
  }
  return true;
}

// For names so long that QSaveFile's temporary name would exceed the system's limit: the
// same replace-when-complete with a short temporary name in the same folder.
bool WriteWithShortTemporary(const QString& target, const std::function<bool(QIODevice&)>& write,
                             std::string* error) {
  const QFileInfo info(target);
  QTemporaryFile file(info.absolutePath() + QStringLiteral("/.wattora-XXXXXX"));
  if (!static_cast<QIODevice&>(file).open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
    if (info.exists() && info.isWritable()) return WriteInPlace(target, write, error);
    SetError(error, FailureText(file));
    return false;
  }
  file.setPermissions(info.exists() ? info.permissions() : NewFilePermissions());
  if (!write(file) || !file.flush() || fsync(file.handle()) != 0) {
    SetError(error, FailureText(file));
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
    const std::string text = FailureText(file);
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

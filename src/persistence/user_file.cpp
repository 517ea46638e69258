#include "persistence/user_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "core/open_file.h"
#include "core/texttable.h"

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

// Why an existing target that is not a regular file is left alone; empty for a regular file.
std::string NotAFileText(mode_t mode) {
  const TextTable& t = TextTable::ForWindow("UserFile");
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return t.GetText("IS_FOLDER");
  if (S_ISFIFO(mode)) return t.GetText("IS_FIFO");
  if (S_ISSOCK(mode)) return t.GetText("IS_SOCKET");
  return t.GetText("IS_DEVICE");
}

// A new file gets the rights a plain create would give it. The mask is read, not set and
// restored, so that no other thread creates a file meanwhile under a mask of 0.
mode_t NewFileMode() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("Umask:", 0) == 0)
      return 0666 & ~mode_t(std::strtoul(line.c_str() + 6, nullptr, 8));
  static const mode_t mask = [] {
    const mode_t m = umask(022);
    umask(m);
    return m;
  }();
  return 0666 & ~mask;
}

std::string RandomName() {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name = ".wattora-";
  for (int i = 0; i < 10; ++i)
    name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
  return name;
}

bool WriteThrough(int fd, const std::function<bool(QIODevice&)>& write, std::string* error) {
  QFile file;
  // Unbuffered: a short write (a full disk, a file-size limit) shows in write()'s count
  // instead of being lost in a buffer flushed later.
  if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle)) {
    SetError(error, FailureText(file));
    return false;
  }
  errno = 0;
  if (!write(file) || !file.flush()) {
    SetError(error, FailureText(file));
    return false;
  }
  if (fsync(fd) != 0) {
    SetError(error, std::strerror(errno));
    return false;
  }
  return true;
}

}  // namespace

struct UserFileBatch::Staged {
  QByteArray target;
  QByteArray folder;
  mode_t mode = 0;
  int fd = -1;
  bool unnamed = false;  // an O_TMPFILE, linked in at the commit
  QByteArray temporary;  // the named temporary file, removed unless committed
  QByteArray inPlace;    // content for a file whose folder takes no new file
  bool inPlaceMode = false;
  bool committed = false;

  ~Staged() {
    if (fd >= 0) close(fd);
    if (!committed && !temporary.isEmpty()) unlink(temporary.constData());
  }

  // A file beside the target: unnamed where the system has them, so that nothing remains if
  // the run is killed; else a hidden name.
  bool OpenAside() {
#ifdef O_TMPFILE
    if (access("/proc/self/fd", X_OK) == 0) {
      fd = open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
      if (fd >= 0) {
        unnamed = true;
        return true;
      }
    }
#endif
    for (int attempt = 0; attempt < 100; ++attempt) {
      const QByteArray name = folder + "/" + QByteArray::fromStdString(RandomName());
      fd = open(name.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
      if (fd >= 0) {
        temporary = name;
        return true;
      }
      if (errno != EEXIST) return false;
    }
    return false;
  }

  bool Commit(std::string* error) {
    if (inPlaceMode) {
      // No file can be made beside it: the old content is kept in memory and put back if the
      // new one cannot be written whole.
      QFile old(QString::fromLocal8Bit(target));
      if (!old.open(QIODevice::ReadOnly)) {
        SetError(error, old.errorString().toStdString());
        return false;
      }
      const QByteArray previous = old.readAll();
      old.close();
      const auto put = [this, error](const QByteArray& bytes) {
        const int out = open(target.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (out < 0) {
          SetError(error, std::strerror(errno));
          return false;
        }
        const bool ok = WriteThrough(
            out, [&bytes](QIODevice& d) { return d.write(bytes) == bytes.size(); }, error);
        close(out);
        return ok;
      };
      committed = put(inPlace);
      if (!committed) put(previous);
      return committed;
    }
    if (fchmod(fd, mode) != 0) {
      SetError(error, std::strerror(errno));
      return false;
    }
    if (unnamed) {
      const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
      for (int attempt = 0; attempt < 100 && temporary.isEmpty(); ++attempt) {
        const QByteArray name = folder + "/" + QByteArray::fromStdString(RandomName());
        if (linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
          temporary = name;
        else if (errno != EEXIST)
          break;
      }
      if (temporary.isEmpty()) {
        SetError(error, std::strerror(errno));
        return false;
      }
    }
    if (std::rename(temporary.constData(), target.constData()) != 0) {
      SetError(error, std::strerror(errno));
      return false;
    }
    committed = true;
    return true;
  }
};

UserFileBatch::UserFileBatch() = default;
UserFileBatch::~UserFileBatch() = default;

bool UserFileBatch::Add(const std::string& path, const std::function<bool(QIODevice&)>& write,
                        std::string* error) {
  auto staged = std::make_unique<Staged>();
  const QString target = FinalTarget(QString::fromStdString(path));
  staged->target = QFile::encodeName(target);
  staged->folder = QFile::encodeName(QFileInfo(target).absolutePath());
  struct stat info {};
  const bool exists = stat(staged->target.constData(), &info) == 0;
  if (exists) {
    // A pipe, a device or a socket is never replaced by a file, nor written into.
    if (const std::string why = NotAFileText(info.st_mode); !why.empty()) {
      SetError(error, why);
      return false;
    }
    // A file the user made read-only stays as it is, as a plain create-or-truncate would.
    if (access(staged->target.constData(), W_OK) != 0) {
      SetError(error, std::strerror(EACCES));
      return false;
    }
  }
  // The permissions, never the set-id bits a plain write would clear.
  staged->mode = exists ? (info.st_mode & 0777) : NewFileMode();
  if (!staged->OpenAside()) {
    const int code = errno;
    // A writable file in a folder the user may not write is written in place at the commit.
    if (exists && (code == EACCES || code == EPERM)) {
      QBuffer buffer(&staged->inPlace);
      buffer.open(QIODevice::WriteOnly);
      if (!write(buffer)) {
        SetError(error, std::strerror(EIO));
        return false;
      }
      staged->inPlaceMode = true;
      staged_.push_back(std::move(staged));
      return true;
    }
    SetError(error, std::strerror(code));
    return false;
  }
  if (!WriteThrough(staged->fd, write, error)) return false;
  staged_.push_back(std::move(staged));
  return true;
}

bool UserFileBatch::Commit(std::string* error) {
  // Renames cannot fail halfway; the files written in place, which can, come last.
  for (bool inPlace : {false, true})
    for (auto& staged : staged_)
      if (staged->inPlaceMode == inPlace && !staged->committed && !staged->Commit(error))
        return false;
  return true;
}

bool WriteUserFile(const std::string& path, const std::function<bool(QIODevice&)>& write,
                   std::string* error) {
  UserFileBatch batch;
  return batch.Add(path, write, error) && batch.Commit(error);
}

UserFileRead ReadUserFile(const std::string& path, size_t maxBytes) {
  UserFileRead result;
  const auto fail = [&result](ReadRefusal refusal, int error) {
    result.refusal = refusal;
    result.error = error;
    result.bytes.clear();
    return result;
  };
  struct stat info {};
  int error = 0;
  const int fd = OpenForReading(path, info, error);
  if (fd < 0) return fail(ReadRefusal::SystemError, error);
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

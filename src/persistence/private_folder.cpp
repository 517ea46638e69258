#include "persistence/private_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <fstream>

namespace wattora {
namespace {

bool UsableBase(const std::string& base) {
  struct stat info {};
  return !base.empty() && base != "/" && stat(base.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         access(base.c_str(), W_OK | X_OK) == 0;
}

// Ours: a real folder (not a link), owned by this user, closed to everyone else.
bool OwnPrivateFolder(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
         (info.st_mode & 077) == 0;
}

// Unique folders of earlier runs that ended without removing theirs (a crash), after a day.
void RemoveLeftovers(const std::string& base) {
  const QDir folder(QString::fromStdString(base));
  const QDateTime dayAgo = QDateTime::currentDateTime().addDays(-1);
  for (const QFileInfo& entry : folder.entryInfoList(
           {QStringLiteral("wattora-??????")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
    if (entry.isSymLink() || entry.lastModified() > dayAgo) continue;
    if (OwnPrivateFolder(entry.absoluteFilePath().toStdString()))
      QDir(entry.absoluteFilePath()).removeRecursively();
  }
}

}  // namespace

std::vector<std::string> PrivateFolder::DefaultBases() {
  std::vector<std::string> bases{QDir::tempPath().toStdString()};
  for (auto location : {QStandardPaths::RuntimeLocation, QStandardPaths::CacheLocation}) {
    const QString path = QStandardPaths::writableLocation(location);
    if (!path.isEmpty()) {
      QDir().mkpath(path);
      bases.push_back(path.toStdString());
    }
  }
  return bases;
}

PrivateFolder::PrivateFolder(std::vector<std::string> bases) : bases_(std::move(bases)) {}

PrivateFolder::~PrivateFolder() {
  if (ownRun_ && !path_.empty()) QDir(QString::fromStdString(path_)).removeRecursively();
}

const std::string& PrivateFolder::Path() {
  if (made_) return path_;
  made_ = true;
  for (const std::string& base : bases_) {
    if (!UsableBase(base)) continue;
    // One folder per user, reused from run to run.
    const std::string fixed = base + "/wattora-" + std::to_string(getuid());
    mkdir(fixed.c_str(), 0700);
    if (OwnPrivateFolder(fixed)) {
      path_ = fixed;
      return path_;
    }
    // The name is taken by something not ours: a unique folder for this run.
    RemoveLeftovers(base);
    std::string unique = base + "/wattora-XXXXXX";
    if (mkdtemp(unique.data())) {
      path_ = unique;
      ownRun_ = true;
      return path_;
    }
  }
  return path_;
}

namespace {

constexpr char kPidFile[] = "/pid";

// A run folder whose run is gone: a live run holds a lock on its pid file for as long as it
// lasts (the system drops it when the process ends, however it ends), which holds across
// process namespaces where a process id would not. A folder without its pid file yet is
// given a minute (the run may be writing it).
bool DeadRun(const QFileInfo& folder) {
  const std::string pidFile = folder.absoluteFilePath().toStdString() + kPidFile;
  const int fd = open(pidFile.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return folder.lastModified() < QDateTime::currentDateTime().addSecs(-60);
  const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
  close(fd);
  return free;
}

}  // namespace

int RunFolder::RemoveLeftovers(const std::string& privateFolder, const std::string& prefix) {
  if (privateFolder.empty()) return 0;
  int removed = 0;
  const QDir folder(QString::fromStdString(privateFolder));
  for (const QFileInfo& entry :
       folder.entryInfoList({QString::fromStdString(prefix) + "-??????"},
                            QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
    if (entry.isSymLink() || !OwnPrivateFolder(entry.absoluteFilePath().toStdString())) continue;
    if (DeadRun(entry) && QDir(entry.absoluteFilePath()).removeRecursively()) ++removed;
  }
  return removed;
}

RunFolder::RunFolder(const std::string& privateFolder, const std::string& prefix) {
  if (privateFolder.empty()) return;
  RemoveLeftovers(privateFolder, prefix);
  std::string unique = privateFolder + "/" + prefix + "-XXXXXX";
  if (!mkdtemp(unique.data())) return;
  lock_ = open((unique + kPidFile).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const std::string pid = std::to_string(getpid()) + "\n";
  if (lock_ < 0 || flock(lock_, LOCK_EX | LOCK_NB) != 0 ||
      write(lock_, pid.data(), pid.size()) != ssize_t(pid.size())) {
    if (lock_ >= 0) close(lock_);
    lock_ = -1;
    QDir(QString::fromStdString(unique)).removeRecursively();
    return;
  }
  path_ = unique;
}

RunFolder::~RunFolder() {
  if (!path_.empty()) QDir(QString::fromStdString(path_)).removeRecursively();
  if (lock_ >= 0) close(lock_);
}

}  // namespace wattora

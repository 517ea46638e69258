// Writing and reading the user's files as users rely on, with real files, links, rights,
// pipes and size limits.
#include "persistence/user_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include "persistence/private_folder.h"
#include "temp_config.h"

namespace wattora {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

bool Write(const std::string& path, const std::string& bytes, std::string* error = nullptr) {
  return WriteUserFile(
      path,
      [&](QIODevice& device) {
        return device.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
      },
      error);
}

// Rights apply to root only partly: as root the check runs in a child process that has
// given them up (user and group "nobody"). Returns the child's exit code.
constexpr uid_t kNobody = 65534;
int AsOrdinaryUser(const std::function<int()>& body) {
  if (geteuid() != 0) return body();
  const pid_t pid = fork();
  if (pid == 0) {
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(99);
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

class UserFileTest : public ::testing::Test {
 protected:
  UserFileTest() {
    // The ordinary user of AsOrdinaryUser may enter the folder.
    chmod(QFile::encodeName(dir.path()).constData(), 0777);
  }
  std::string Path(const std::string& name) const {
    return dir.filePath(QString::fromStdString(name)).toStdString();
  }
  void GiveToOrdinaryUser(const std::string& path) {
    if (geteuid() == 0) {
      ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
    }
  }
  QTemporaryDir dir;
};

TEST_F(UserFileTest, ALinkStaysALinkAndItsTargetGetsTheContent) {
  const std::string target = Path("shared/projet.KVE");
  QDir(dir.path()).mkdir("shared");
  WriteBytes(target, "old");
  const std::string link = Path("projet.KVE");
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  ASSERT_TRUE(Write(link, "new"));
  EXPECT_TRUE(QFileInfo(QString::fromStdString(link)).isSymLink());
  EXPECT_EQ(ReadBytes(target), "new");
}

TEST_F(UserFileTest, PermissionsAreKept) {
  const std::string path = Path("projet.KVE");
  WriteBytes(path, "old");
  chmod(path.c_str(), 0640);
  ASSERT_TRUE(Write(path, "new"));
  struct stat info {};
  stat(path.c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(UserFileTest, AReadOnlyFileIsRefusedWithTheSystemText) {
  const std::string path = Path("lecture-seule.KVE");
  WriteBytes(path, "keep me");
  GiveToOrdinaryUser(path);
  chmod(path.c_str(), 0444);
  const int code = AsOrdinaryUser([&] {
    std::string error;
    if (Write(path, "new", &error)) return 1;
    return error == std::strerror(EACCES) ? 0 : 2;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadBytes(path), "keep me");
}

TEST_F(UserFileTest, AWritableFileInAFolderTheUserMayNotWriteIsWrittenInPlace) {
  const std::string folder = Path("partage");
  QDir(dir.path()).mkdir("partage");
  const std::string path = folder + "/projet.KVE";
  WriteBytes(path, "old");
  GiveToOrdinaryUser(path);
  chmod(path.c_str(), 0644);
  chmod(folder.c_str(), 0755);  // root's folder: the ordinary user may not create files here
  EXPECT_EQ(AsOrdinaryUser([&] { return Write(path, "new content") ? 0 : 1; }), 0);
  EXPECT_EQ(ReadBytes(path), "new content");
}

TEST_F(UserFileTest, ASizeLimitFailsWithTheSystemTextAndLeavesNothingBehind) {
  const std::string path = Path("projet.KVE");
  WriteBytes(path, "previous");
  struct rlimit old {};
  getrlimit(RLIMIT_FSIZE, &old);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 1000;
  setrlimit(RLIMIT_FSIZE, &small);
  std::string error;
  const bool written = Write(path, std::string(5000, 'x'), &error);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(written);
  EXPECT_EQ(error, std::strerror(EFBIG));
  EXPECT_EQ(ReadBytes(path), "previous");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
      << "no temporary file left";
}

TEST_F(UserFileTest, LongNamesUpToTheSystemLimit) {
  for (size_t length : {200u, 250u, 255u}) {
    const std::string name = std::string(length - 4, 'p') + ".KVE";
    ASSERT_TRUE(Write(Path(name), "content")) << length;
    ASSERT_TRUE(Write(Path(name), "again")) << length;
    EXPECT_EQ(ReadBytes(Path(name)), "again");
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);

  // A new file of a long name gets the rights a plain create gives under the user's umask.
  const mode_t previous = umask(077);
  const std::string secret = Path(std::string(246, 's') + ".pdf");
  ASSERT_TRUE(Write(secret, "customer data"));
  umask(previous);
  struct stat info {};
  ASSERT_EQ(stat(secret.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(UserFileTest, ReadingRefusesWhatIsNoProjectFileWithoutWaiting) {
  WriteBytes(Path("ok.KVE"), "[FILE INFO]\r\n");
  ASSERT_EQ(mkfifo(Path("tube").c_str(), 0600), 0);
  ASSERT_EQ(truncate((WriteBytes(Path("big"), ""), Path("big")).c_str(), 2 * 1024 * 1024), 0);
  const struct {
    std::string path;
    ReadRefusal refusal;
    int error;
  } cases[] = {
      {Path("ok.KVE"), ReadRefusal::None, 0},
      {dir.path().toStdString(), ReadRefusal::SystemError, EISDIR},
      {Path("tube"), ReadRefusal::NotARegularFile, 0},
      {"/dev/zero", ReadRefusal::NotARegularFile, 0},
      {Path("big"), ReadRefusal::TooLarge, 0},
      {Path("absent"), ReadRefusal::SystemError, ENOENT},
  };
  for (const auto& c : cases) {
    const UserFileRead read = ReadUserFile(c.path, 1024 * 1024);
    EXPECT_EQ(read.refusal, c.refusal) << c.path;
    EXPECT_EQ(read.error, c.error) << c.path;
  }
  EXPECT_EQ(ReadUserFile(Path("ok.KVE"), 1024).bytes, "[FILE INFO]\r\n");
}

TEST_F(UserFileTest, PrivateFolderExistsWhateverTheTemporaryFolderIs) {
  WriteBytes(Path("a-file"), "");
  QDir(dir.path()).mkdir("base");
  const std::string base = Path("base");
  // The per-user name taken by a link: a unique folder, removed at the end of the run.
  const std::string fixed = base + "/wattora-" + std::to_string(getuid());
  ASSERT_EQ(symlink("/tmp", fixed.c_str()), 0);
  std::string unique;
  {
    PrivateFolder folder({"", Path("missing"), Path("a-file"), "/", base});
    unique = folder.Path();
    ASSERT_FALSE(unique.empty());
    EXPECT_EQ(unique.rfind(base + "/wattora-", 0), 0u);
    EXPECT_NE(unique, fixed);
    struct stat info {};
    ASSERT_EQ(lstat(unique.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
  }
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(unique))) << "removed with the run";

  unlink(fixed.c_str());
  PrivateFolder reused({base});
  EXPECT_EQ(reused.Path(), fixed);
  PrivateFolder again({base});
  EXPECT_EQ(again.Path(), fixed) << "the same folder from run to run";
}

}  // namespace
}  // namespace wattora

#include "core/duty_log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "core/texttable.h"

namespace wattora {

DutyLogResult ReadDutyLogFile(const std::string& path, const DutyLogOptions& options,
                              const std::function<void(long long, long long)>& progress) {
  DutyLogResult failed;
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    failed.error = "UNREADABLE";
    failed.errorDetail = std::strerror(errno);
    return failed;
  }
  if (!S_ISREG(info.st_mode)) {
    failed.error = "NOT_A_FILE";
    return failed;
  }
  // A large buffer: the log is read in one pass, line by line.
  static thread_local char buffer[1 << 20];
  std::ifstream in;
  in.rdbuf()->pubsetbuf(buffer, sizeof buffer);
  in.open(path, std::ios::binary);
  if (!in) {
    failed.error = "UNREADABLE";
    failed.errorDetail = std::strerror(errno);
    return failed;
  }
  const long long total = info.st_size;
  return ReadDutyLog(in, options, [&](long long bytes) {
    if (progress) progress(bytes, total);
  });
}

std::string DutyLogErrorText(const DutyLogResult& r) {
  if (r.ok) return {};
  return TextTable::ForWindow("DutyLog").GetText(r.error) + r.errorDetail;
}

}  // namespace wattora

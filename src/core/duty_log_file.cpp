#include "core/duty_log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <istream>
#include <streambuf>
#include <vector>

#include "core/open_file.h"
#include "core/texttable.h"

namespace wattora {

namespace {

// A stream over a file descriptor: the log is opened once, checked and read from the same
// descriptor, so it cannot become a pipe between the check and the reading.
class FdBuffer : public std::streambuf {
 public:
  explicit FdBuffer(int fd) : fd_(fd), buffer_(1 << 20) {}
  ~FdBuffer() override { close(fd_); }

 protected:
  int_type underflow() override {
    ssize_t n;
    do n = read(fd_, buffer_.data(), buffer_.size());
    while (n < 0 && errno == EINTR);
    if (n <= 0) {
      failed_ = n < 0;
      return traits_type::eof();
    }
    setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
    return traits_type::to_int_type(buffer_[0]);
  }

 public:
  bool Failed() const { return failed_; }

 private:
  int fd_;
  std::vector<char> buffer_;
  bool failed_ = false;
};

}  // namespace

int OpenRegularFile(const std::string& path, std::string* why) {
  struct stat info {};
  int error = 0;
  const int fd = OpenForReading(path, info, error);
  if (fd < 0) {
    if (why) *why = std::strerror(error);
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    if (why) why->clear();
    close(fd);
    return -1;
  }
  return fd;
}

DutyLogResult ReadDutyLogFile(const std::string& path, const DutyLogOptions& options,
                              const std::function<void(long long, long long)>& progress) {
  DutyLogResult failed;
  std::string why;
  const int fd = OpenRegularFile(path, &why);
  if (fd < 0) {
    failed.error = why.empty() ? "NOT_A_FILE" : "UNREADABLE";
    failed.errorDetail = why;
    return failed;
  }
  struct stat info {};
  fstat(fd, &info);
  const long long total = info.st_size;
  FdBuffer buffer(fd);
  std::istream in(&buffer);
  DutyLogResult r = ReadDutyLog(in, options, [&](long long bytes) {
    if (progress) progress(bytes, total);
  });
  if (buffer.Failed()) {
    failed.error = "UNREADABLE";
    failed.errorDetail = std::strerror(EIO);
    return failed;
  }
  return r;
}

std::string DutyLogErrorText(const DutyLogResult& r) {
  if (r.ok) return {};
  return TextTable::ForWindow("DutyLog").GetText(r.error) + r.errorDetail;
}

}  // namespace wattora

#include "core/duty_log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <istream>
#include <streambuf>
#include <vector>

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
  // Opening a FIFO for reading waits for a writer: never block, then look at what it is.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (why) *why = std::strerror(errno);
    return -1;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    if (why) why->clear();
    close(fd);
    return -1;
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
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

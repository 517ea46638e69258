#include "core/open_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace wattora {

int OpenForReading(const std::string& path, struct stat& info, int& error) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  if (fstat(fd, &info) != 0) {
    error = errno;
    close(fd);
    return -1;
  }
  if (S_ISREG(info.st_mode)) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  }
  error = 0;
  return fd;
}

}  // namespace wattora

#pragma once
// Opening a file the user named for reading, without ever waiting on it.
#include <sys/stat.h>

#include <string>

namespace wattora {

// Opens `path` without blocking (a FIFO would wait for a writer) and tells what it opened in
// `info`; a regular file is then set back to blocking reads. -1 with the system's code in
// `error` when it cannot be opened or described.
int OpenForReading(const std::string& path, struct stat& info, int& error);

}  // namespace wattora

#pragma once
// One routine for every file written to a place the user chose, and one for reading a file
// the user named. Writing goes to a temporary file beside the target that replaces it only
// when complete, so a failure never leaves a truncated file in place of the previous one.
#include <QIODevice>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wattora {

// `write` fills the device and returns false on its own failure. On failure `error` holds
// the system's text where there is one, and no temporary file is left behind.
// - A symbolic link keeps being a link: its target gets the new content.
// - An existing file keeps its permissions; one the user may not write is refused.
// - A writable file in a folder the user may not write is written in place.
// - Only a regular file is replaced: a pipe, a device, a socket or a folder is refused.
bool WriteUserFile(const std::string& path, const std::function<bool(QIODevice&)>& write,
                   std::string* error = nullptr);

// Several files that belong together (the pages of one export): every one is written beside
// its target first, and the targets are replaced only when all were written, so a failure while
// writing leaves every old file as it was. The replacement itself is a rename for each; a file
// whose folder takes no new file is written in place last, and put back as it was if that
// write fails. Files not committed vanish with the batch; a run killed before the commit leaves
// nothing behind where the system has unnamed temporary files.
class UserFileBatch {
 public:
  UserFileBatch();
  ~UserFileBatch();
  UserFileBatch(const UserFileBatch&) = delete;
  UserFileBatch& operator=(const UserFileBatch&) = delete;

  // Writes `path`'s new content aside; false (with `error`) when it cannot.
  bool Add(const std::string& path, const std::function<bool(QIODevice&)>& write,
           std::string* error = nullptr);
  // Replaces every target; the first failure stops and is reported.
  bool Commit(std::string* error = nullptr);

  struct Staged;

 private:
  std::vector<std::unique_ptr<Staged>> staged_;
};

enum class ReadRefusal { None, SystemError, NotARegularFile, TooLarge };

struct UserFileRead {
  std::string bytes;
  ReadRefusal refusal = ReadRefusal::None;
  int error = 0;  // the errno of a system error
  bool ok() const { return refusal == ReadRefusal::None; }
};

// Reads a regular file of at most `maxBytes`. A folder is the system's "Is a directory"; a
// FIFO, socket or device is refused without waiting on it; a larger file is refused before
// it is read; a read error in the middle is a system error, never a short success.
UserFileRead ReadUserFile(const std::string& path, size_t maxBytes);

}  // namespace wattora

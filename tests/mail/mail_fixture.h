#pragma once
// A stand-in xdg-email first on PATH: it records its arguments and exits with a chosen code.
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "support/fakes.h"

namespace wattora::testing {

class StandInMailProgram {
 public:
  StandInMailProgram() : previousPath_(qgetenv("PATH")) {
    QFile script(folder_.filePath("xdg-email"));
    script.open(QIODevice::WriteOnly);
    script.write(
        "#!/bin/sh\n"
        "printf '%s\\0' \"$@\" > \"$(dirname \"$0\")/arguments\"\n"
        "exit ${WATTORA_TEST_MAIL_EXIT:-0}\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("PATH", folder_.path().toLocal8Bit() + ":/usr/bin:/bin");
    ExitWith(0);
  }
  ~StandInMailProgram() {
    qputenv("PATH", previousPath_);
    qunsetenv("WATTORA_TEST_MAIL_EXIT");
  }
  void ExitWith(int code) { qputenv("WATTORA_TEST_MAIL_EXIT", QByteArray::number(code)); }
  void Remove() {
    QFile::remove(folder_.filePath("xdg-email"));
    qputenv("PATH", folder_.path().toLocal8Bit());
  }
  // The arguments of the last call; empty when it was not called.
  QStringList Arguments() const {
    QFile file(folder_.filePath("arguments"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList out = QString::fromUtf8(file.readAll()).split(QChar(0));
    out.removeLast();  // after the last terminator
    return out;
  }

 private:
  QTemporaryDir folder_;
  QByteArray previousPath_;
};

}  // namespace wattora::testing

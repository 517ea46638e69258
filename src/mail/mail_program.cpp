#include "mail/mail_program.h"

#include <QEventLoop>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace wattora {

int RunMailProgram(const MailRequest& request) {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
  if (program.isEmpty()) return -1;
  // An argument list, never a shell line; empty parts are left out.
  QStringList args;
  if (!request.subject.empty())
    args << QStringLiteral("--subject") << QString::fromStdString(request.subject);
  if (!request.body.empty())
    args << QStringLiteral("--body") << QString::fromStdString(request.body);
  if (!request.attachment.empty())
    args << QStringLiteral("--attach") << QString::fromStdString(request.attachment);
  if (!request.address.empty()) args << QString::fromStdString(request.address);
  // Waits until the mail program returns, without a time limit (a mail program started by
  // xdg-email may stay attached until its compose window closes) and without killing it.
  QProcess process;
  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) loop.quit();
  });
  process.start(program, args);
  if (process.state() != QProcess::NotRunning) loop.exec(QEventLoop::ExcludeUserInputEvents);
  if (process.error() == QProcess::FailedToStart) return -1;
  if (process.exitStatus() == QProcess::CrashExit) return 4;
  return process.exitCode();
}

}  // namespace wattora

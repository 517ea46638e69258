#include "shell/qt_services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

#include "mail/mail_program.h"

namespace wattora {

MessageAnswer QtMessages::Show(const TextTable& owner, MessageKind kind, const std::string& text,
                               MessageButtons buttons) {
  const auto dialogText = [&owner](const char* english) {
    const std::string t = owner.Text("stDlgsCaptions", english);
    return QString::fromStdString(t.empty() ? std::string(english) : t);
  };
  QMessageBox box(QApplication::activeWindow());
  switch (kind) {
    case MessageKind::Error:
      box.setIcon(QMessageBox::Critical);
      box.setWindowTitle(dialogText("Error"));
      break;
    case MessageKind::Warning:
      box.setIcon(QMessageBox::Warning);
      box.setWindowTitle(dialogText("Warning"));
      break;
    case MessageKind::Information:
      box.setIcon(QMessageBox::Information);
      box.setWindowTitle(dialogText("Information"));
      break;
    case MessageKind::Confirmation:
      box.setIcon(QMessageBox::Question);
      box.setWindowTitle(dialogText("Confirm"));
      break;
  }
  QString body = QString::fromStdString(text);
  body.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
  box.setText(body);
  const auto add = [&](const char* caption, QMessageBox::ButtonRole role) {
    return box.addButton(dialogText(caption), role);
  };
  QAbstractButton* ok = nullptr;
  QAbstractButton* cancel = nullptr;
  QAbstractButton* yes = nullptr;
  QAbstractButton* no = nullptr;
  switch (buttons) {
    case MessageButtons::Ok:
      ok = add("OK", QMessageBox::AcceptRole);
      break;
    case MessageButtons::OkCancel:
      ok = add("OK", QMessageBox::AcceptRole);
      cancel = add("Cancel", QMessageBox::RejectRole);
      break;
    case MessageButtons::Yes:
      yes = add("Yes", QMessageBox::AcceptRole);
      break;
    case MessageButtons::YesNo:
      yes = add("Yes", QMessageBox::YesRole);
      no = add("No", QMessageBox::NoRole);
      break;
    case MessageButtons::YesNoCancel:
      yes = add("Yes", QMessageBox::YesRole);
      no = add("No", QMessageBox::NoRole);
      cancel = add("Cancel", QMessageBox::RejectRole);
      break;
  }
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  if (clicked && clicked == yes) return MessageAnswer::Yes;
  if (clicked && clicked == no) return MessageAnswer::No;
  if (clicked && clicked == ok) return MessageAnswer::Ok;
  if (cancel) return MessageAnswer::Cancel;
  if (no) return MessageAnswer::No;
  return yes ? MessageAnswer::Yes : MessageAnswer::Ok;
}

void QtPlatform::Beep() {
  QApplication::beep();
}

bool QtPlatform::StartCalculator() {
  for (const char* program :
       {"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "xcalc"}) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program));
    if (!path.isEmpty()) return QProcess::startDetached(path, {});
  }
  return false;
}

bool QtPlatform::OpenUrl(const std::string& url) {
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

int QtPlatform::SendMail(const MailRequest& request) {
  return RunMailProgram(request);
}

std::string QtPlatform::TemporaryFolder() {
  return temporaryFolder_.Path();
}

}  // namespace wattora

// Grabs the e-mail dialog, empty and filled in, to PNG files: mail_shots [folder].
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <cstdio>

#include "mail/temailreport.h"
#include "uikit/tools/picture_files.h"

using namespace wattora;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString out = PictureFolder(argc, argv, "mail_shots");
  if (out.isEmpty()) return 1;
  StderrFatalSink sink;
  Workspace ws(sink);
  ws.customer[EmailFor] = "achats@client-exemple.fr";
  StderrMessages messages;
  NullPlatform platform;
  TEMAILREPORT dialog(ws, messages, platform);
  QTimer::singleShot(0, [&] {
    SavePicture(&dialog, out + "/email-empty.png");
    dialog.SUBJECT->setText(QString::fromUtf8("Estimation des économies d'énergie"));
    dialog.Memo1->setPlainText(
        QString::fromUtf8("Bonjour,\n\nVeuillez trouver ci-joint notre estimation pour le "
                          "ventilateur de la ligne 2.\n\nCordialement"));
    SavePicture(&dialog, out + "/email-filled.png");
    dialog.reject();
  });
  dialog.exec();
  return 0;
}

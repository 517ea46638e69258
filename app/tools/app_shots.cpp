// Pictures of the main window and of every help page (whole, as the help window lays it out),
// to look at: app_shots [folder]. Runs on a private configuration folder.
#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <cstdio>

#include "shell/application.h"
#include "shell/help.h"
#include "shell/mainwindow.h"
#include "startup.h"
#include "uikit/uikit.h"

using namespace wattora;

int main(int argc, char** argv) {
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  WattoraApplication app(argc, argv);
  const QString out = PictureFolder(argc, argv, "app_shots");
  if (out.isEmpty()) return 1;
  StderrMessages messages;
  NullPlatform platform;
  Startup startup({}, &messages, &platform);
  TForm1& main = startup.MainWindow();
  main.show();
  QTimer::singleShot(200, [&] {
    // Whatever the first start opened (the welcome screen) is closed first.
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    SavePicture(&main, out + "/main-window.png");
    // Every window the program creates at start-up, as it first shows.
    for (QDialog* dialog : main.findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
      dialog->show();
      SavePicture(dialog, out + "/window-" + dialog->objectName() + ".png");
      dialog->hide();
    }
    for (const QString& topic : HelpBrowser::Topics()) {
      main.GetHelp(topic.toStdString());
      HelpBrowser* help = main.Help();
      SavePicture(help, out + "/help-" + topic + "-window.png");
      // The whole page at the browser's width.
      QTextDocument* page = help->Browser()->document();
      const QSizeF size = page->size();
      QImage whole(size.toSize(), QImage::Format_RGB32);
      whole.fill(Qt::white);
      QPainter painter(&whole);
      page->drawContents(&painter);
      painter.end();
      SavePicture(whole, out + "/help-" + topic + ".png");
    }
    main.Help()->close();
    app.quit();
  });
  return app.exec();
}

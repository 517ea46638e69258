// Pictures of the main window and of every help page (whole, as the help window lays it out),
// to look at: app_shots [folder]. Runs on a private configuration folder.
// app_shots --hold NAME [SECONDS]: shows the start-up window NAME (TGRSEL, TFM ...) three
// times in a row over the main window and keeps the last one shown, so that a screenshot of
// the whole screen under a window manager shows its frame and title.
#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <cstdio>

#include "charts/grsel.h"
#include "persistence/settings_store.h"
#include "persistence/store_records.h"
#include "shell/application.h"
#include "shell/help.h"
#include "shell/mainwindow.h"
#include "startup.h"
#include "summary/ui/tsummary.h"
#include "uikit/dialogs.h"
#include "uikit/tools/picture_files.h"

using namespace wattora;

int main(int argc, char** argv) {
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  WattoraApplication app(argc, argv);
  if (argc >= 3 && QString(argv[1]) == "--hold") {
    {
      // No welcome screen over the window to look at.
      SettingsStore store(SettingsStore::DefaultPath());
      StoreRecords records(store);
      records.TakeFirstRun();
      records.SetShowWelcome(false);
    }
    StderrMessages messages;
    NullPlatform platform;
    Startup startup({}, &messages, &platform);
    TForm1& main = startup.MainWindow();
    main.show();
    const QString name = argv[2];
    const int seconds = argc >= 4 ? QString(argv[3]).toInt() : 3;
    QTimer::singleShot(300, [&] {
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
      auto* window = main.findChild<QDialog*>(name);
      static ChartStyle style = ChartStyle::VerticalBar;
      if (!window && name == "TGRSEL") {  // made when the charts page first needs it
        window = new TGRSEL(style, &main);
        SetDialogFrame(window);
      }
      if (!window && name == "TSUMMARY") {  // the project files follow the seconds
        auto* summary = new TSUMMARY(startup.Work(), messages, &main);
        SetDialogFrame(summary);
        QStringList files;
        for (int i = 4; i < argc; ++i) files << QString::fromLocal8Bit(argv[i]);
        summary->AddFiles(files);
        window = summary;
      }
      if (!window) {
        std::fprintf(stderr, "no window %s\n", qPrintable(name));
        app.exit(1);
        return;
      }
      for (int showing = 1; showing <= 3; ++showing) {
        window->show();
        QApplication::processEvents();
        QThread::msleep(150);
        QApplication::processEvents();
        std::printf("%s showing %d: client %d,%d frame %d,%d\n", qPrintable(name), showing,
                    window->geometry().x(), window->geometry().y(), window->frameGeometry().x(),
                    window->frameGeometry().y());
        if (showing < 3) window->hide();
      }
      QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    });
    return app.exec();
  }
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

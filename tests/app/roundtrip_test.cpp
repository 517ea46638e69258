// The whole program over fakes: a new fan project from the welcome screen to the results,
// saved, closed and reopened from the recent list with the same results.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "shell/mainwindow.h"
#include "startup.h"
#include "support/fakes.h"
#include "support/modal_driver.h"
#include "wizard/fanform.h"

namespace wattora {
namespace {

using testing::ClickButton;
using testing::FakeMessages;
using testing::FakePlatform;
using testing::ModalDriver;

QStringList ResultTexts(TFANFORM& w) {
  QStringList texts;
  for (QLabel* l : {w.VAL1, w.VAL2, w.VAL3, w.VAL4}) texts << l->text();
  for (QLabel* l : w.VALUE) texts << l->text();
  for (QLabel* l : w.PAYBACKVALUE) texts << l->text();
  return texts;
}

TEST(Program, NewProjectSavedClosedAndReopenedGivesTheSameResults) {
  QTemporaryDir dir;
  qputenv("XDG_CONFIG_HOME", dir.path().toUtf8() + "/cfg");
  FakeMessages messages;
  FakePlatform platform;
  Startup startup({}, &messages, &platform);
  TForm1& main = startup.MainWindow();
  TFANFORM& estimation = startup.EstimationWindow();
  const QString file = dir.path() + "/chaufferie.KVE";
  main.saveFileDialog = [&](const QString&, const QString&, const QString&) { return file; };

  ModalDriver driver;
  // First start: the welcome introduction, then its choices, then "Nouveau projet".
  driver.Then(
      [](QWidget* w) {
        ClickButton(w, "Continue");
        ClickButton(w, "NewQuote_Navigation");
      },
      "TWelc");
  driver.Then([](QWidget* w) { ClickButton(w, "SpeedButton1"); }, "TAPPSEL2");
  driver.Then([](QWidget* w) { ClickButton(w, "BitBtn2"); }, "TGuideIt");
  QStringList first;
  driver.Then(
      [&](QWidget*) {
        QTest::keyClicks(estimation.findChild<QWidget*>("PROJECTNAME"), "Chaufferie Nord");
        estimation.CONTINUECLICK();
        estimation.CONTINUECLICK();
        first = ResultTexts(estimation);
        estimation.BitBtn14Click();  // Save Estimation: the main window's Save, here Save As
        estimation.reject();
      },
      "TFANFORM");
  startup.Show();
  EXPECT_TRUE(QTest::qWaitFor([&] { return driver.Done(); }, 10000));
  ASSERT_TRUE(driver.Done()) << driver.Seen().join(",").toStdString();

  // The drive's annual cost of the default fan, grouped with the machine's separator.
  ASSERT_FALSE(first.isEmpty());
  EXPECT_TRUE(QRegularExpression(QString::fromUtf8("^€ 30\\D483$")).match(first[0]).hasMatch())
      << first.join(" | ").toStdString();
  EXPECT_TRUE(QFileInfo::exists(file));
  EXPECT_EQ(messages.Texts().back(), "Estimation enregistrée !");
  EXPECT_FALSE(startup.Work().project.modified);
  EXPECT_EQ(main.ProjectPanel->text(), "Nom du projet :Chaufferie Nord");

  main.CloseProjectClick();  // not modified: no prompt
  EXPECT_FALSE(startup.Work().project.active);
  ASSERT_TRUE(main.HIS[0]->isVisible());
  EXPECT_EQ(main.HIS[0]->text(), file);

  // Change the defaults meanwhile: the reopened project keeps its own values.
  startup.Work().parameters.SetValue(1, 8);
  QStringList second;
  driver.Then(
      [&](QWidget*) {
        estimation.CONTINUECLICK();
        estimation.CONTINUECLICK();
        second = ResultTexts(estimation);
        estimation.reject();
      },
      "TFANFORM");
  main.HIS[0]->trigger();
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(second, first);
  EXPECT_EQ(main.windowTitle(), "Vantrel Wattora VV: chaufferie.KVE");
  EXPECT_EQ(startup.Work().customer[PROJECTNAME], "Chaufferie Nord");
  main.close();
}

}  // namespace
}  // namespace wattora

namespace wattora::testing {
namespace {

// What a terminal or a file manager puts on the command line, and the file opened.
TEST(StartupFile, PathsAndFileUrls) {
  const struct {
    QStringList arguments;
    QString file;
  } cases[] = {
      {{}, ""},
      {{"/home/ana/projet.KVE"}, "/home/ana/projet.KVE"},
      {{"/home/ana/Mes", "projets/a.KVE"}, "/home/ana/Mes projets/a.KVE"},
      {{"file:///home/ana/Mes%20projets/%C3%A9t%C3%A9.KVE"},
       QString::fromUtf8("/home/ana/Mes projets/été.KVE")},
      {{"file://localhost/tmp/a.KVE"}, "/tmp/a.KVE"},
      {{"file:notes.KVE"}, "file:notes.KVE"},  // a relative name that looks like a URL
  };
  for (const auto& c : cases)
    EXPECT_EQ(StartupFileFromArguments(c.arguments), c.file) << c.arguments.join('|').toStdString();
}

}  // namespace
}  // namespace wattora::testing

namespace wattora {
namespace {

// Windows as a desktop user meets them: placed over the main window, framed, answering the
// keyboard where they should.
class DesktopBehaviour : public ::testing::Test {
 protected:
  DesktopBehaviour() {
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8() + "/cfg");
    startup = std::make_unique<Startup>(QStringList{}, &messages, &platform);
  }
  ~DesktopBehaviour() override { startup.reset(); }
  static QPoint Centre(const QWidget* w) { return w->geometry().center(); }
  // Shows the main window and closes the first start's welcome screen.
  void ShowPastTheWelcome(ModalDriver& driver) {
    driver.Then(
        [](QWidget* w) {
          ClickButton(w, "Continue");
          ClickButton(w, "Close");
        },
        "TWelc");
    startup->Show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return driver.Done(); }, 5000));
  }

  QTemporaryDir dir;
  FakeMessages messages;
  FakePlatform platform;
  std::unique_ptr<Startup> startup;
};

TEST_F(DesktopBehaviour, EveryDialogOpensCentredOnTheMainWindowAtEveryShowing) {
  TForm1& main = startup->MainWindow();
  ModalDriver driver;
  ShowPastTheWelcome(driver);
  main.resize(500, 400);
  for (const QPoint place : {QPoint(40, 30), QPoint(280, 180), QPoint(280, 180)}) {
    main.move(place);
    EXPECT_TRUE(QTest::qWaitFor([&] { return main.pos() == place; }, 1000));
    int shown = 0;
    for (const char* name : {"TMULTIP", "TAboutBox", "TFM", "TFM2"}) {
      driver.Then(
          [&](QWidget* w) {
            ++shown;
            // Centred on the main window, moved only as far as the screen's edge requires; the
            // client area is what is placed, so the frame's height never shifts it.
            const QRect screen =
                w->screen()->availableGeometry().marginsRemoved(w->windowHandle()->frameMargins());
            const QPoint centre = main.frameGeometry().center();
            const int left = std::clamp(centre.x() - w->width() / 2, screen.left(),
                                        std::max(screen.left(), screen.right() - w->width()));
            const int top = std::clamp(centre.y() - w->height() / 2, screen.top(),
                                       std::max(screen.top(), screen.bottom() - w->height()));
            EXPECT_LE((w->geometry().topLeft() - QPoint(left, top)).manhattanLength(), 2)
                << w->objectName().toStdString() << " at " << w->geometry().x() << ","
                << w->geometry().y();
            w->close();
          },
          name);
    }
    main.Properties->trigger();
    main.About1Click();
    main.Formular->trigger();
    main.formulas2->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return driver.Done(); }, 5000));
    EXPECT_EQ(shown, 4) << driver.Seen().join(",").toStdString();
  }
}

TEST_F(DesktopBehaviour, AWindowWithFieldsOpensOnItsFirstFieldEveryTime) {
  TForm1& main = startup->MainWindow();
  ModalDriver driver;
  ShowPastTheWelcome(driver);
  QStringList focused;
  for (int showing = 0; showing < 2; ++showing) {
    driver.Then(
        [&](QWidget* w) {
          focused << (w->focusWidget() ? w->focusWidget()->objectName() : QString());
          // Leave with the focus on a button, as a user tabbing to Close would.
          if (auto* close = w->findChild<QPushButton*>("close_button")) close->setFocus();
          w->close();
        },
        "TFM");
    main.Formular->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return driver.Done(); }, 5000));
  }
  EXPECT_EQ(focused, QStringList({"F1", "F1"}));
}

TEST_F(DesktopBehaviour, FramesHaveACloseBoxOnlyAndTheWelcomeScreenNone) {
  TForm1& main = startup->MainWindow();
  // The windows made when first asked for are framed as the others.
  startup->EstimationWindow();
  startup->ConfigurationDialog();
  ModalDriver driver;
  ShowPastTheWelcome(driver);
  driver.Then([](QWidget* w) { w->close(); }, "TFM");
  main.Formular->trigger();  // a calculator, shown and closed
  EXPECT_TRUE(QTest::qWaitFor([&] { return driver.Done(); }, 5000));
  driver.Then([](QWidget* w) { w->close(); }, "TAboutBox");
  main.About1Click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return driver.Done(); }, 5000));
  QStringList seen;
  for (QDialog* dialog : main.findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
    seen << dialog->objectName();
    const Qt::WindowFlags flags = dialog->windowFlags();
    SCOPED_TRACE(dialog->objectName().toStdString());
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), dialog->objectName() != "TWelc");
  }
  for (const char* name : {"TFANFORM", "TMULTIP", "TFM"}) EXPECT_TRUE(seen.contains(name)) << name;
}

TEST_F(DesktopBehaviour, RecentProjectsShowTheirHint) {
  TForm1& main = startup->MainWindow();
  EXPECT_TRUE(main.dxBarSubItem1->toolTipsVisible());
  EXPECT_EQ(main.HIS[0]->toolTip(), "Rouvrir une estimation");
}

}  // namespace
}  // namespace wattora

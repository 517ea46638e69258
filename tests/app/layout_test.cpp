// Every window of the program, in both languages, at the resolution the test runs with
// (QT_FONT_DPI, 96 and 120 in CTest): no label, button, check box or tab caption may need more
// room than it has.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/texttable.h"
#include "shell/mainwindow.h"
#include "startup.h"
#include "support/fakes.h"
#include "support/modal_driver.h"
#include "wizard/calcrep.h"
#include "wizard/fanform.h"

namespace wattora {
namespace {

QString Where(const QWidget* w) {
  QStringList path;
  for (const QWidget* p = w; p; p = p->parentWidget())
    if (!p->objectName().isEmpty()) path.prepend(p->objectName());
  return path.join('/');
}

// What does not fit in `window` as it is shown now.
void CollectClipped(QWidget* window, QStringList& problems) {
  for (QLabel* label : window->findChildren<QLabel*>()) {
    if (!label->isVisible() || label->text().isEmpty() || !label->pixmap().isNull()) continue;
    if (label->textFormat() == Qt::RichText || label->text().contains('<')) continue;  // links
    if (label->wordWrap()) {
      if (label->heightForWidth(label->width()) > label->height() + 1)
        problems << QStringLiteral("%1: %2 lines cut (%3 > %4 px high)")
                        .arg(Where(label), label->text())
                        .arg(label->heightForWidth(label->width()))
                        .arg(label->height());
    } else if (label->sizeHint().width() > label->width() + 1) {
      problems << QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                      .arg(Where(label), label->text())
                      .arg(label->sizeHint().width())
                      .arg(label->width());
    }
  }
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    if (!button->isVisible() || button->text().isEmpty()) continue;
    if (button->sizeHint().width() > button->width() + 1)
      problems << QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                      .arg(Where(button), button->text())
                      .arg(button->sizeHint().width())
                      .arg(button->width());
  }
  for (QTabBar* bar : window->findChildren<QTabBar*>()) {
    if (!bar->isVisible()) continue;
    for (int i = 0; i < bar->count(); ++i) {
      QString text = bar->tabText(i);
      text.remove('&');
      const int needed = bar->fontMetrics().horizontalAdvance(text) + 8;
      if (needed > bar->tabRect(i).width())
        problems << QStringLiteral("%1: tab \"%2\" needs %3 px, has %4")
                        .arg(Where(bar), text)
                        .arg(needed)
                        .arg(bar->tabRect(i).width());
    }
  }
}

// Every page of every page control and stack of the window, one after the other.
void CheckEveryPage(QWidget* window, QStringList& problems) {
  window->show();
  QApplication::processEvents();
  CollectClipped(window, problems);
  for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
    const int kept = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      QApplication::processEvents();
      CollectClipped(tabs->currentWidget(), problems);
    }
    tabs->setCurrentIndex(kept);
  }
  for (QStackedWidget* stack : window->findChildren<QStackedWidget*>()) {
    if (qobject_cast<QTabWidget*>(stack->parentWidget())) continue;
    for (int i = 0; i < stack->count(); ++i) {
      stack->setCurrentIndex(i);
      QApplication::processEvents();
      CollectClipped(stack->currentWidget(), problems);
    }
  }
  window->hide();
}

class LayoutTest : public ::testing::TestWithParam<int> {};

TEST_P(LayoutTest, EveryTextHasItsRoom) {
  TextTable::UseLanguage(GetParam());
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  testing::FakeMessages messages;
  testing::FakePlatform platform;
  {
    Startup startup({}, &messages, &platform);
    TForm1& main = startup.MainWindow();
    QStringList problems;
    testing::ModalDriver driver;
    driver.Then(
        [](QWidget* w) {  // the first start's welcome screen
          testing::ClickButton(w, "Continue");
          testing::ClickButton(w, "Close");
        },
        "TWelc");
    main.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return driver.Done(); }, 5000));
    CollectClipped(&main, problems);
    std::vector<QWidget*> windows;
    for (QDialog* dialog : main.findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
      windows.push_back(dialog);
    windows.push_back(startup.EstimationWindow().CalculationOverview());
    for (QWidget* window : windows) CheckEveryPage(window, problems);
    main.hide();
    problems.removeDuplicates();
    EXPECT_TRUE(problems.isEmpty())
        << "language " << GetParam() << ", "
        << qEnvironmentVariable("QT_FONT_DPI", "96").toStdString() << " dpi:\n"
        << problems.join('\n').toStdString();
  }
  TextTable::UseLanguage(TextTable::kActiveLanguage);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LayoutTest, ::testing::Values(2, 1));

}  // namespace
}  // namespace wattora

// The measured log on the system-data page: read in the dialog, applied as typed entries.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "wizard/tdutylog.h"
#include "wizard_fixture.h"

namespace wattora::testing {
namespace {

class DutyLogWindowTest : public WizardTest {
 protected:
  QString Log(const QByteArray& text) {
    QFile file(dir.filePath("releve.csv"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return file.fileName();
  }
  QTemporaryDir dir;
};

// A French export (";" and decimal commas): two hours at 80 %, one at 40 %, one stopped.
TEST_F(DutyLogWindowTest, ApplyFillsTheDutyEntriesAsTyped) {
  TFANFORM& f = Show();
  f.PageControl1->setCurrentIndex(1);
  const QString log =
      Log("Date;Débit\r\n01/03/2026 08:00;80,2\r\n01/03/2026 09:00;79,6\r\n"
          "01/03/2026 10:00;40\r\n01/03/2026 11:00;2,5\r\n");
  ws.project.modified = false;
  EXPECT_TRUE(WithModal(
      [&] { QTest::mouseClick(f.DUTYLOG, Qt::LeftButton); },
      [&](QWidget* modal) {
        auto* dialog = qobject_cast<TDUTYLOG*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->SetFile(log);
        ASSERT_TRUE(dialog->Result() && dialog->Result()->ok);
        EXPECT_TRUE(
            dialog->Percentages->text().startsWith("100 % : 0 % · 90 % : 0 % · 80 % : 67 %"))
            << dialog->Percentages->text().toStdString();
        EXPECT_TRUE(dialog->Summary->text().contains(QString::fromUtf8("Heures de marche : 3,0")))
            << dialog->Summary->text().toStdString();
        EXPECT_TRUE(dialog->Preview->toPlainText().startsWith("Date;"));
        dialog->ApplyButton->click();
      }));
  const int expected[10] = {0, 0, 67, 0, 0, 0, 33, 0, 0, 0};
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(f.Entry(10 + i)->text(), QString::number(expected[i])) << i;
  EXPECT_TRUE(ws.project.modified);
  EXPECT_EQ(ws.estimate.dutyPercent[2], 67) << "the estimate follows";
}

TEST_F(DutyLogWindowTest, CancelAndBadLogsChangeNothing) {
  TFANFORM& f = Show();
  f.PageControl1->setCurrentIndex(1);
  const QString before = f.Entry(10)->text();
  const QString log = Log("Date;Débit\r\n01/03/2026 08:00;1\r\n01/03/2026 09:00;2\r\n");
  EXPECT_TRUE(WithModal(
      [&] { QTest::mouseClick(f.DUTYLOG, Qt::LeftButton); },
      [&](QWidget* modal) {
        auto* dialog = qobject_cast<TDUTYLOG*>(modal);
        dialog->SetFile(log);
        EXPECT_FALSE(dialog->ApplyButton->isEnabled());
        EXPECT_TRUE(dialog->Summary->text().contains(QString::fromUtf8("aucun temps de marche")));
        dialog->Stopped->setText("0,5");
        dialog->Read();
        EXPECT_TRUE(dialog->ApplyButton->isEnabled()) << "a lower stopped threshold";
        dialog->CancelButton->click();
      }));
  EXPECT_EQ(f.Entry(10)->text(), before);
}

}  // namespace
}  // namespace wattora::testing

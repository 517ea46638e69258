// The energy and financial summary: the window's figures, the report's third page that repeats
// them (read back with poppler), and the way to it from the results page.
#include <QProcess>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>

#include "report/headless_report.h"
#include "report/report_export.h"
#include "wizard/teconomics.h"
#include "wizard_fixture.h"

namespace wattora::testing {
namespace {

class EconomicsWindowTest : public WizardTest {
 protected:
  void Compute() {
    ComputeEstimate(ApplicationType::Fan,
                    InputsFromParameters(ws.parameters, ws.curves, 1.0, ws.separators),
                    ws.estimate);
  }
  static QStringList Cells(const QTableWidget* table) {
    QStringList cells;
    for (int r = 0; r < table->rowCount(); ++r)
      for (int c = 0; c < table->columnCount(); ++c) cells << table->item(r, c)->text();
    return cells;
  }
};

// The worked fan example with the defaults (15 years, 5 %, 2 %, 0.281 kg/kWh).
TEST_F(EconomicsWindowTest, WorkedFanExampleInFrench) {
  Compute();
  TECONOMICS window(ws);
  window.Fill(ApplicationType::Fan, ws.estimate);
  EXPECT_EQ(window.TitleLabel->text(), QString::fromUtf8("Bilan énergétique et financier"));
  EXPECT_EQ(window.Assumptions->text(),
            QString::fromUtf8(
                "Période d'étude : 15 ans ; taux d'actualisation : 5,0 % ; évolution du prix "
                "de l'énergie : 2,0 % ; facteur d'émission : 0,281 kg CO2/kWh"));
  const QStringList energy = Cells(window.EnergyTable);
  ASSERT_EQ(energy.size(), 16);
  EXPECT_EQ(energy.mid(0, 4), (QStringList{QString::fromUtf8("Variateur à vitesse variable"),
                                           QString::fromUtf8("304\u202F908"), "162,8", "85,7"}));
  EXPECT_EQ(energy.mid(12, 4),
            (QStringList{QString::fromUtf8("Sans contrôle de vitesse"),
                         QString::fromUtf8("1\u202F383\u202F158"), "157,9", "388,7"}));
  const QStringList life = Cells(window.LifeCycleTable);
  ASSERT_EQ(life.size(), 18);
  EXPECT_EQ(life.mid(0, 6),
            (QStringList{QString::fromUtf8("Sans contrôle de vitesse"),
                         QString::fromUtf8("1\u202F078\u202F250"), "303,0",
                         QString::fromUtf8("€ 1\u202F255\u202F446"), "900,6 %", "0,12 ans"}));
  EXPECT_EQ(life[9], QString::fromUtf8("€ 812\u202F665")) << "against the damper";
}

// The third page is off by default; on request it carries the window's figures in the PDF.
TEST_F(EconomicsWindowTest, ThirdReportPageHasTheWindowsFigures) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils";
  Compute();
  QTemporaryDir dir;
  EXPECT_EQ(PrepareWorkspaceReport(ws, dir.path().toStdString()).PageCount(), 2);
  ws.settings.economics.reportPage = true;
  const PreparedReport report = PrepareWorkspaceReport(ws, dir.path().toStdString());
  ASSERT_EQ(report.PageCount(), 3);
  const QString pdf = dir.filePath("r.pdf");
  ASSERT_TRUE(ExportReport(report, ReportFormat::Pdf, pdf.toStdString(), {}));
  QProcess tool;
  tool.start("pdftotext", {"-f", "3", "-l", "3", "-layout", pdf, "-"});
  ASSERT_TRUE(tool.waitForFinished(30000));
  const QString page = QString::fromUtf8(tool.readAllStandardOutput()).replace(QChar(0x202F), ' ');

  TECONOMICS window(ws);
  window.Fill(ApplicationType::Fan, ws.estimate);
  QStringList figures = Cells(window.EnergyTable) + Cells(window.LifeCycleTable);
  for (QString figure : figures)
    EXPECT_TRUE(page.contains(figure.replace(QChar(0x202F), ' '))) << figure.toStdString() << "\n"
                                                                   << page.toStdString();
  for (const char* piece :
       {"Bilan énergétique et financier", "Trésorerie nette cumulée du variateur", "Page 3",
        "Vantrel Wattora VV"})
    EXPECT_TRUE(page.contains(QString::fromUtf8(piece))) << piece;
}

TEST_F(EconomicsWindowTest, ResultsPageAsksForTheSummary) {
  TFANFORM& f = Show();
  int asked = 0;
  QObject::connect(&f, &TFANFORM::economicsRequested, [&asked] { ++asked; });
  f.PageControl1->setCurrentIndex(2);
  EXPECT_TRUE(f.ECONOMICSBTN->isVisible());
  QTest::mouseClick(f.ECONOMICSBTN, Qt::LeftButton);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(f.ECONOMICSBTN->text(), QString::fromUtf8("Bilan énergétique et &financier..."));
}

}  // namespace
}  // namespace wattora::testing

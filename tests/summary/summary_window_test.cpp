// The site summary window: files in, baselines per row, export, a project opened from its row.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <sstream>

#include "cli.h"
#include "summary/summary_writers.h"
#include "summary/ui/tsummary.h"
#include "support/fakes.h"

namespace wattora::testing {
namespace {

class SummaryWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("XDG_CONFIG_HOME", dir.filePath("cfg").toUtf8());
    ws.separators = Separators::French();
    for (const char* app : {"fan", "pump"}) {
      std::ostringstream out, err;
      ASSERT_EQ(
          RunCli({"new", app, "-o", Path(std::string(app) + ".KVE")}, out, err, Separators::Dot()),
          0)
          << err.str();
    }
  }
  std::string Path(const std::string& name) const {
    return dir.filePath(QString::fromStdString(name)).toStdString();
  }

  QTemporaryDir dir;
  RecordingSink sink;
  Workspace ws{sink};
  FakeMessages messages;
};

TEST_F(SummaryWindowTest, FilesBaselinesExportAndOpen) {
  TSUMMARY window(ws, messages);
  EXPECT_FALSE(window.ExportButton->isEnabled());
  window.AddFiles(
      {QString::fromStdString(Path("fan.KVE")), QString::fromStdString(Path("pump.KVE"))});
  ASSERT_EQ(window.Table->rowCount(), 2);
  EXPECT_EQ(window.Summary().totals.size(), 1u);
  EXPECT_TRUE(window.Totals->text().contains(QString::fromUtf8("Total")));
  EXPECT_TRUE(window.ExportButton->isEnabled());

  // The fan against its inlet vanes saves less than against no speed control.
  int fanRow = window.Table->item(0, 0)->text() == "fan.KVE" ? 0 : 1;
  const double before = window.Summary().totals[0].annualSavings;
  window.SetBaseline(fanRow, ControlMethod::InletVane);
  EXPECT_LT(window.Summary().totals[0].annualSavings, before);
  // A pump has no inlet vanes: its row says so.
  fanRow = window.Table->item(0, 0)->text() == "fan.KVE" ? 0 : 1;
  window.SetBaseline(1 - fanRow, ControlMethod::InletVane);
  bool pumpError = false;
  for (const SummaryRow& r : window.Summary().rows)
    pumpError |= !r.Loaded() && r.error.find("InletVane") != std::string::npos;
  EXPECT_TRUE(pumpError);

  EXPECT_TRUE(window.Export(dir.filePath("site.csv")));
  EXPECT_TRUE(QFileInfo::exists(dir.filePath("site.csv")));
  EXPECT_FALSE(window.Export(dir.filePath("site.doc")));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, MessageKind::Error);

  QString opened;
  QObject::connect(&window, &TSUMMARY::openProjectRequested,
                   [&opened](const QString& path) { opened = path; });
  window.Table->selectRow(0);
  window.Table->setCurrentCell(0, 0);
  window.OpenButton->click();
  EXPECT_TRUE(opened.endsWith(".KVE")) << opened.toStdString();
}

}  // namespace
}  // namespace wattora::testing

namespace wattora::testing {
namespace {

// Texts from someone else's project files never become formulas in a spreadsheet, and a
// currency with a quote keeps the totals' formula valid.
TEST(SummaryWriters, HostileTextsStayTexts) {
  SummaryRow row;
  row.file = "=cmd.KVE";
  row.projectName = "=HYPERLINK(\"http://x\",\"clic\")";
  row.customer = "+33 1 23";
  row.currency = "F\"r";
  row.annualSavings = 1000;
  row.investment = 2000;
  row.paybackDenominator = 1000;
  row.paybackYears = 2.0;
  const SiteSummary summary = SummarizeSite({row});
  const std::string csv = SummaryCsv(summary, Separators::French());
  EXPECT_NE(csv.find("\r\n'=cmd.KVE;"), std::string::npos) << csv;
  EXPECT_NE(csv.find(";\"'=HYPERLINK(\"\"http://x\"\",\"\"clic\"\")\";"), std::string::npos) << csv;
  EXPECT_NE(csv.find(";'+33 1 23;"), std::string::npos) << csv;
  EXPECT_NE(csv.find("1000,00"), std::string::npos) << "decimal comma with the ; delimiter";
  const std::string json = SummaryJson(summary);
  EXPECT_NE(json.find("\"currency\": \"F\\\"r\""), std::string::npos) << json;

  QTemporaryDir dir;
  std::string error;
  ASSERT_TRUE(WriteSummary(summary, SummaryFormat::Xlsx, dir.filePath("s.xlsx").toStdString(),
                           Separators::Dot(), &error))
      << error;
  if (QFileInfo::exists("/usr/bin/python3")) {
    QProcess python;
    python.start("/usr/bin/python3", {"-c",
                                      "import openpyxl,sys\n"
                                      "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                                      "print(ws['B2'].data_type, ws['K3'].value)\n",
                                      dir.filePath("s.xlsx")});
    ASSERT_TRUE(python.waitForFinished(30000));
    const QString shown = QString::fromUtf8(python.readAllStandardOutput()).trimmed();
    if (!shown.isEmpty()) {
      EXPECT_TRUE(shown.startsWith("s ")) << "a text cell: " << shown.toStdString();
      EXPECT_TRUE(shown.contains("EXACT($H$2:$H$2,\"F\"\"r\")")) << shown.toStdString();
    }
  }
}

}  // namespace
}  // namespace wattora::testing

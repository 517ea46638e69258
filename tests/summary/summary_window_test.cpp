// The site summary window: files in, baselines per row, export, a project opened from its row.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <sstream>

#include "cli.h"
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
      ASSERT_EQ(RunCli({"new", app, "-o", Path(std::string(app) + ".KVE")}, out, err, Separators::Dot()), 0) << err.str();
    }
  }
  std::string Path(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }

  QTemporaryDir dir;
  RecordingSink sink;
  Workspace ws{sink};
  FakeMessages messages;
};

TEST_F(SummaryWindowTest, FilesBaselinesExportAndOpen) {
  TSUMMARY window(ws, messages);
  EXPECT_FALSE(window.ExportButton->isEnabled());
  window.AddFiles({QString::fromStdString(Path("fan.KVE")), QString::fromStdString(Path("pump.KVE"))});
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
  for (const SummaryRow& r : window.Summary().rows) pumpError |= !r.Loaded() && r.error.find("InletVane") != std::string::npos;
  EXPECT_TRUE(pumpError);

  EXPECT_TRUE(window.Export(dir.filePath("site.csv")));
  EXPECT_TRUE(QFileInfo::exists(dir.filePath("site.csv")));
  EXPECT_FALSE(window.Export(dir.filePath("site.doc")));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, MessageKind::Error);

  QString opened;
  QObject::connect(&window, &TSUMMARY::openProjectRequested, [&opened](const QString& path) { opened = path; });
  window.Table->selectRow(0);
  window.Table->setCurrentCell(0, 0);
  window.OpenButton->click();
  EXPECT_TRUE(opened.endsWith(".KVE")) << opened.toStdString();
}

}  // namespace
}  // namespace wattora::testing

// The report page's buttons: graph pictures written first, then the chosen output.
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPrinter>
#include <QTemporaryDir>

#include "report/ui/report_actions.h"
#include "wizard_fixture.h"

namespace wattora::testing {
namespace {

class ReportButtonsTest : public WizardTest {
 public:
  ReportButtonsTest() {
    platform.temporaryFolder = pictures.path().toStdString();
    ws.temporaryFolder = platform.temporaryFolder;
  }

  // The worked example computed, on the report page.
  TFANFORM& OnReportPage() {
    TFANFORM& f = Show();
    QTest::mouseClick(f.BitBtn5, Qt::LeftButton);
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    f.PageControl1->setCurrentIndex(4);
    return f;
  }

  bool GraphPicturesWritten() const {
    for (int n = 1; n <= 3; ++n)
      if (!QFile::exists(pictures.filePath(QStringLiteral("VODUZ_EE%1.WMF").arg(n)))) return false;
    return true;
  }

  QTemporaryDir pictures;
  QTemporaryDir output;
};

TEST_F(ReportButtonsTest, ExportWritesThePdfWhereTheUserChose) {
  TFANFORM& f = OnReportPage();
  const QString target = output.filePath("offre.pdf");
  int asked = 0;
  f.Reports().optionsDialog = [&](ReportFormat, ExportOptions&) {
    ++asked;
    return true;
  };
  f.Reports().saveFileDialog = [&](const QString&, const QString&, const QString&) {
    return target;
  };
  f.ExportSelection->setCurrentIndex(0);
  QTest::mouseClick(f.BitBtn27, Qt::LeftButton);

  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(GraphPicturesWritten());
  QFile pdf(target);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5) == "%PDF-");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ReportButtonsTest, EachFormatAsksEveryTimeAndKeepsItsOwnOptions) {
  TFANFORM& f = OnReportPage();
  std::vector<std::pair<ReportFormat, ExportOptions>> shown;
  f.Reports().optionsDialog = [&](ReportFormat format, ExportOptions& options) {
    shown.push_back({format, options});
    if (format == ReportFormat::Jpg) {
      options.settings.dpi = 100;
      options.settings.jpgQuality = 60;
    }
    return true;
  };
  int saves = 0;
  f.Reports().saveFileDialog = [&](const QString&, const QString& filter, const QString& proposed) {
    ++saves;
    EXPECT_TRUE(filter.contains("*." + QFileInfo(proposed).suffix())) << filter.toStdString();
    return output.filePath(proposed);
  };
  for (int item : {5, 5, 1, 0}) {  // JPG twice, RTF, PDF
    f.ExportSelection->setCurrentIndex(item);
    QTest::mouseClick(f.BitBtn27, Qt::LeftButton);
  }
  EXPECT_EQ(saves, 4);
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].second.settings.dpi, 150);
  EXPECT_EQ(shown[1].second.settings.dpi, 100) << "remembered for the run";
  EXPECT_EQ(shown[1].second.settings.jpgQuality, 60);
  EXPECT_EQ(shown[2].first, ReportFormat::Rtf);
  EXPECT_TRUE(shown[2].second.openAfterExport);
  EXPECT_FALSE(shown[3].second.openAfterExport);
  // Only the RTF file is opened with its program.
  ASSERT_EQ(platform.urls.size(), 1u);
  EXPECT_TRUE(QString::fromStdString(platform.urls[0]).endsWith("rapport.rtf"));
  EXPECT_EQ(QImageReader(output.filePath("rapport.jpg")).size(), QSize(850, 2200));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ReportButtonsTest, CancelledDialogsEndWithoutMessageOrFile) {
  TFANFORM& f = OnReportPage();
  f.Reports().optionsDialog = [](ReportFormat, ExportOptions&) { return true; };
  f.Reports().saveFileDialog = [](const QString&, const QString&, const QString&) {
    return QString();
  };
  QTest::mouseClick(f.BitBtn27, Qt::LeftButton);

  bool printed = false;
  f.Reports().printDialog = [&](QPrinter&) {
    printed = true;
    return false;
  };
  QTest::mouseClick(f.BitBtn25, Qt::LeftButton);

  EXPECT_TRUE(printed);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(QDir(output.path()).isEmpty());
}

TEST_F(ReportButtonsTest, PrintGoesToThePrinterTheUserChose) {
  TFANFORM& f = OnReportPage();
  const QString target = output.filePath("imprime.pdf");
  f.Reports().printDialog = [&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(target);
    return true;
  };
  QTest::mouseClick(f.BitBtn25, Qt::LeftButton);
  EXPECT_GT(QFileInfo(target).size(), 10000);
}

// The per-page files beside the chosen name are asked about once; No leaves them as they were.
TEST_F(ReportButtonsTest, PerPageFilesAreReplacedOnlyWhenTheUserSaysSo) {
  TFANFORM& f = OnReportPage();
  f.Reports().optionsDialog = [](ReportFormat, ExportOptions& options) {
    options.settings.filePerPage = true;
    options.settings.dpi = 72;
    return true;
  };
  f.Reports().saveFileDialog = [&](const QString&, const QString&, const QString&) {
    return output.filePath("offre.jpg");
  };
  QFile old(output.filePath("offre-2.jpg"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old page 2");
  old.close();
  std::vector<QString> lines;
  f.Reports().statusLine = [&](const QString& text) { lines.push_back(text); };
  f.ExportSelection->setCurrentIndex(5);

  messages.answers = {MessageAnswer::No};
  QTest::mouseClick(f.BitBtn27, Qt::LeftButton);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, MessageKind::Confirmation);
  EXPECT_EQ(messages.shown[0].text, "Ces fichiers existent déjà. Voulez-vous les remplacer ?\n" +
                                        output.filePath("offre-2.jpg").toStdString());
  EXPECT_FALSE(QFile::exists(output.filePath("offre-1.jpg")));
  EXPECT_TRUE(lines.empty());

  messages.answers = {MessageAnswer::Yes};
  QTest::mouseClick(f.BitBtn27, Qt::LeftButton);
  EXPECT_FALSE(QImage(output.filePath("offre-2.jpg")).isNull());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Rapport écrit : " + output.filePath("offre-1.jpg") + ", " +
                          output.filePath("offre-2.jpg"));
}

// A failed export says why; a file nobody can open and a failed print are told too.
TEST_F(ReportButtonsTest, FailuresAreToldWithTheirReason) {
  TFANFORM& f = OnReportPage();
  f.Reports().optionsDialog = [](ReportFormat, ExportOptions&) { return true; };
  const QString fifo = output.filePath("tube.pdf");
  ASSERT_EQ(mkfifo(fifo.toUtf8().constData(), 0600), 0);
  f.Reports().saveFileDialog = [&](const QString&, const QString&, const QString&) { return fifo; };
  f.ExportSelection->setCurrentIndex(0);
  QTest::mouseClick(f.BitBtn27, Qt::LeftButton);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, MessageKind::Error);
  EXPECT_EQ(messages.shown[0].text,
            "Une erreur s'est produite lors de l'exportation du rapport !\n\n"
            "c'est un tube nommé, pas un fichier : rien n'a été écrit");

  messages.shown.clear();
  platform.openUrlResult = false;
  f.Reports().saveFileDialog = [&](const QString&, const QString&, const QString&) {
    return output.filePath("offre.rtf");
  };
  f.ExportSelection->setCurrentIndex(1);  // RTF opens after the export
  QTest::mouseClick(f.BitBtn27, Qt::LeftButton);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, MessageKind::Information);
  EXPECT_EQ(messages.shown[0].text,
            "Le rapport a été écrit, mais aucun programme n'a pu l'ouvrir : " +
                output.filePath("offre.rtf").toStdString());

  messages.shown.clear();
  f.Reports().printDialog = [&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(output.filePath("missing-folder/imprime.pdf"));
    return true;
  };
  QTest::mouseClick(f.BitBtn25, Qt::LeftButton);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, MessageKind::Error);
  EXPECT_EQ(messages.shown[0].text,
            "Le rapport n'a pas pu être imprimé : l'imprimante l'a refusé ou n'est pas joignable.");
}

TEST(ReportExportWindow, TitleNamesTheOptionsAndTheFormat) {
  TReportExport window;
  window.Show(ReportFormat::Tiff, ExportOptions{});
  EXPECT_EQ(window.windowTitle(), "Options d'exportation - TIFF");
}

TEST_F(ReportButtonsTest, PreviewOpensOnTheReport) {
  TFANFORM& f = OnReportPage();
  EXPECT_TRUE(WithModal([&] { QTest::mouseClick(f.BitBtn28, Qt::LeftButton); },
                        [](QWidget* modal) { EXPECT_EQ(modal->objectName(), "ReportPreview"); }));
  EXPECT_TRUE(GraphPicturesWritten());
}

TEST_F(ReportButtonsTest, MailWritesThePicturesThenAsksForTheDialog) {
  TFANFORM& f = OnReportPage();
  int asked = 0;
  QObject::connect(&f, &TFANFORM::mailRequested, [&] { ++asked; });
  QTest::mouseClick(f.BitBtn33, Qt::LeftButton);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(GraphPicturesWritten());

  ws.temporaryFolder = output.filePath("missing/folder").toStdString();
  QTest::mouseClick(f.BitBtn33, Qt::LeftButton);
  EXPECT_EQ(asked, 1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "Une erreur s'est produite lors de la création du rapport d'estimation graphique !");
}

TEST_F(ReportButtonsTest, UnwritablePictureFolderShowsTheMessageAndStops) {
  TFANFORM& f = OnReportPage();
  ws.temporaryFolder = output.filePath("missing/folder").toStdString();
  bool asked = false;
  f.Reports().optionsDialog = [&](ReportFormat, ExportOptions&) {
    asked = true;
    return true;
  };
  QTest::mouseClick(f.BitBtn27, Qt::LeftButton);
  EXPECT_FALSE(asked);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, MessageKind::Error);
}

}  // namespace
}  // namespace wattora::testing

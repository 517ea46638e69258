// The prepared report and its PDF, read back with poppler's own tools.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "persistence/user_file.h"
#include "report/headless_report.h"
#include "report/report_pictures.h"
#include "report/report_writers.h"
#include "report/title_picture.h"
#include "report_fixture.h"

namespace wattora::testing {
namespace {

// pdftotext writes the narrow no-break grouping space sometimes as itself, sometimes as a
// plain space: the texts are compared with plain spaces.
QString RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(30000);
  return QString::fromUtf8(process.readAllStandardOutput()).replace(QChar(0x202F), ' ');
}

TEST(ReportOutputTest, PicturesThatAreMissingOrNotPicturesAreHidden) {
  ReportFixture f;
  QFile logo(f.pictures.path() + "/logo.png");
  ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
  logo.write("not a picture at all");
  logo.close();
  f.ws.settings.reportFlags[2] = true;  // L3
  f.ws.settings.logoFile = logo.fileName().toStdString();
  f.Compute();
  const auto report =
      PrepareHeadlessReport(f.ws, ChartStyle::VerticalBar, f.pictures.path().toStdString());
  ASSERT_TRUE(report.has_value());
  EXPECT_TRUE(Object(*report, "ENERGY_PICTURE1").visible);
  EXPECT_TRUE(Object(*report, "MAIN_LOGO").visible) << "L2";
  EXPECT_FALSE(Object(*report, "COMPANY_LOGO_FIELD").visible);
  EXPECT_TRUE(f.sink.messages.empty());

  // Pictures deleted between rendering and printing: hidden, page 2 keeps its footer.
  for (int n = 1; n <= 3; ++n)
    QFile::remove(QString::fromStdString(GraphPicturePath(f.pictures.path().toStdString(), n)));
  f.ws.settings.reportFlags[1] = false;
  const PreparedReport again = PrepareWorkspaceReport(f.ws, f.pictures.path().toStdString());
  for (const char* name : {"ENERGY_PICTURE1", "ENERGY_PICTURE2", "ENERGY_PICTURE3", "MAIN_LOGO"})
    EXPECT_FALSE(Object(again, name).visible) << name;
  EXPECT_TRUE(Object(again, "Memo32").visible);
  EXPECT_EQ(Object(again, "Memo32").text, "2");
}

// Pictures are overwritten in place: a longer one from an earlier output leaves nothing of
// itself behind, and a picture that cannot be drawn stops the output.
TEST(ReportOutputTest, GraphPicturesReplaceEarlierLongerOnes) {
  ReportFixture f;
  const std::string folder = f.pictures.path().toStdString();
  for (int n = 1; n <= 3; ++n) {
    QFile earlier(QString::fromStdString(GraphPicturePath(folder, n)));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write(QByteArray(200000, 'x'));
  }
  const auto draw = [](GraphKind kind, QIODevice& device) {
    return device.write(QByteArray::number(int(kind)) + " drawn") > 0;
  };
  ASSERT_TRUE(WriteGraphPictures(folder, draw));
  for (int n = 1; n <= 3; ++n) {
    QFile written(QString::fromStdString(GraphPicturePath(folder, n)));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().endsWith(" drawn")) << n;
    EXPECT_LT(written.size(), 16) << n;
  }
  EXPECT_FALSE(WriteGraphPictures(folder, [](GraphKind, QIODevice&) { return false; }));
}

TEST(ReportOutputTest, PdfReadBackHasTwoLetterPagesWithTheWorkedExample) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils";
  ReportFixture f;
  f.ws.customer[Companyfor] = "Société Exemple";
  f.ws.customer[PREPFOR] = "Jean Dupont";
  f.ws.configFields.preparedBy = "Bureau d'études\nLyon";
  f.Compute();
  const auto report =
      PrepareHeadlessReport(f.ws, ChartStyle::VerticalBar, f.pictures.path().toStdString());
  ASSERT_TRUE(report.has_value());
  const QString pdf = f.pictures.path() + "/rapport.pdf";
  ASSERT_TRUE(ExportReportPdf(*report, pdf.toStdString(), PageRange{}));

  const QString info = RunTool("pdfinfo", {pdf});
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2"))) << info.toStdString();
  EXPECT_TRUE(info.contains("612 x 792 pts (letter)")) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("Subject:\\s+Report\n"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("Author:\\s+\n"))) << info.toStdString();

  const QString page1 = RunTool("pdftotext", {"-f", "1", "-l", "1", "-layout", pdf, "-"});
  const QString page2 = RunTool("pdftotext", {"-f", "2", "-l", "2", "-layout", pdf, "-"});
  for (const char* piece :
       {"Application Ventilateur", "€ 30\u202F483", "€ 138\u202F316", "€ 107\u202F833",
        "0,111 Années", "0,268 Années", "Société Exemple", "Jean Dupont", "Bureau d'études",
        "Client:", "Préparé par:", "8\u202F736 Heures"})
    EXPECT_TRUE(page1.contains(QString::fromUtf8(piece).replace(QChar(0x202F), ' ')))
        << piece << "\n"
        << page1.toStdString();
  for (const QString& page : {page1, page2}) {
    EXPECT_TRUE(page.contains("Vantrel Wattora VV"));
    EXPECT_TRUE(page.contains(QString::fromUtf8("nous n’assumons aucune responsabilité")));
  }
  EXPECT_TRUE(page1.contains(QRegularExpression("Page\\s+1")));
  EXPECT_TRUE(page2.contains(QRegularExpression("Page\\s+2")));
  // The graphs keep their texts as text, so the file stays small and searchable.
  EXPECT_TRUE(page2.contains(QString::fromUtf8("Pourcentage de flux/débit (%)")))
      << page2.toStdString();
  EXPECT_LT(QFileInfo(pdf).size(), 300 * 1024);
  // So does the title picture: its lines drawn as glyph outlines made page 1 alone 100 KB.
  EXPECT_TRUE(page1.contains(QString::fromUtf8("Estimation des économies d'énergie")))
      << page1.toStdString();
  EXPECT_LT(QFileInfo(pdf).size(), 60 * 1024);
  // Every character, the French group separator too, comes from the report's own faces: a
  // fallback font was a third font program in the file, embedded for one blank glyph.
  const QStringList fonts = RunTool("pdffonts", {pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
  EXPECT_EQ(fonts.size(), 2) << fonts.join('\n').toStdString();
  for (const QString& font : fonts)
    EXPECT_TRUE(font.startsWith("LiberationSans")) << font.toStdString();
}

TEST(TitlePictureTest, TextLinesAreTakenOutOfTheEmblem) {
  const auto title = TitlePicture::FromSvg(
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 600 300'>"
      "<circle cx='50' cy='50' r='40' fill='#1f4e8c'/>"
      "<text x='212' y='140' font-family='Liberation Sans' font-size='46' font-weight='bold' "
      "fill='#1f4e8c'>Vantrel  Wattora</text>"
      "<text x='213' y='182' font-family='Liberation Sans' font-size='24' "
      "fill='#1c9a8e'>Estimation des économies</text></svg>");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->Size(), QSizeF(600, 300));
  ASSERT_EQ(title->Lines().size(), 2u);
  const TitlePicture::Line& first = title->Lines()[0];
  EXPECT_EQ(first.baseline, QPointF(212, 140));
  EXPECT_EQ(first.size, 46);
  EXPECT_TRUE(first.bold);
  EXPECT_EQ(first.color, QColor("#1f4e8c"));
  EXPECT_EQ(first.text, "Vantrel Wattora");
  EXPECT_FALSE(title->Lines()[1].bold);
  EXPECT_EQ(title->Lines()[1].text, QString::fromUtf8("Estimation des économies"));
  EXPECT_EQ(TitlePicture::Get()->Lines().size(), 2u);  // the program's own
  EXPECT_FALSE(TitlePicture::FromSvg("<svg><text>unclosed</svg>"));
  EXPECT_EQ(TitlePicture::FromSvg("<svg viewBox='0 0 10 10'><text x='1' y='2' font-size='4px' "
                                  "font-family='Sans' fill='red'>A</text></svg>")
                ->Lines()[0]
                .size,
            4);
  // A line placed or styled from elsewhere stays in the picture, drawn by the SVG itself.
  for (const char* svg :
       {"<svg viewBox='0 0 10 10'><g transform='scale(2)'><text x='1' y='2' font-size='4' "
        "font-family='Sans' fill='red'>A</text></g></svg>",
        "<svg viewBox='0 0 10 10'><g fill='red'><text x='1' y='2' font-size='4' "
        "font-family='Sans'>A</text></g></svg>",
        "<svg viewBox='0 0 10 10'><text x='1' y='2' font-size='4' font-family='Sans' "
        "fill='red' text-anchor='middle'>A</text></svg>"}) {
    const auto kept = TitlePicture::FromSvg(svg);
    ASSERT_TRUE(kept) << svg;
    EXPECT_TRUE(kept->Lines().empty()) << svg;
  }
}

TEST(ReportOutputTest, AFailedExportLeavesTheExistingFileAndAPageRangeIsKept) {
  ReportFixture f;
  f.Compute();
  const PreparedReport report = PrepareWorkspaceReport(f.ws, f.pictures.path().toStdString());
  const QString target = f.pictures.path() + "/ancien.pdf";
  QFile old(target);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("previous content");
  old.close();
  // A writer that fails halfway: the previous file stays byte for byte.
  std::string error;
  EXPECT_FALSE(WriteUserFile(
      target.toStdString(),
      [](QIODevice& device) {
        device.write("%PDF-1.4 half");
        return false;
      },
      &error));
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), "previous content");
  old.close();
  EXPECT_EQ(QDir(f.pictures.path()).entryList({"ancien*"}, QDir::Files).size(), 1) << "no leftover";

  // A file the user made read-only is refused (root may write anything).
  if (geteuid() != 0) {
    old.setPermissions(QFile::ReadOwner);
    EXPECT_FALSE(ExportReportPdf(report, target.toStdString(), PageRange{}, &error));
    EXPECT_FALSE(error.empty());
  }

  const QString second = f.pictures.path() + "/page2.pdf";
  ASSERT_TRUE(ExportReportPdf(report, second.toStdString(), PageRange{2, 2}));
  if (!QStandardPaths::findExecutable("pdfinfo").isEmpty()) {
    EXPECT_TRUE(RunTool("pdfinfo", {second}).contains(QRegularExpression("Pages:\\s+1")));
  }
}

}  // namespace
}  // namespace wattora::testing

// The six other formats of the report, each read back by a program or library we did not
// write: unrtf for RTF, an XML reader for the HTML, Qt's image readers for the pictures.
#include "report/report_export.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTextDocument>
#include <QXmlStreamReader>
#include <sstream>

#include "cli.h"
#include "report/report_raster.h"
#include "report/report_text.h"
#include "report_fixture.h"

namespace wattora::testing {
namespace {

class ReportExportTest : public ::testing::Test {
 protected:
  ReportExportTest() {
    f.ws.customer[Companyfor] = "Société <b>&Co</b> €";
    f.ws.customer[PREPFOR] = "Jean Dupont";
    f.Compute();
    report = *PrepareHeadlessReport(f.ws, ChartStyle::VerticalBar, f.pictures.path().toStdString());
  }
  QString Export(ReportFormat format, const QString& name, ExportSettings settings = {}) {
    const QString path = out.filePath(name);
    EXPECT_TRUE(ExportReport(report, format, path.toStdString(), settings));
    return path;
  }

  ReportFixture f;
  PreparedReport report;
  QTemporaryDir out;
};

TEST(ReportFormats, NamesExtensionsAndTargets) {
  const struct {
    const char* name;
    std::optional<ReportFormat> format;
  } names[] = {
      {"pdf", ReportFormat::Pdf},   {"RTF", ReportFormat::Rtf}, {"htm", ReportFormat::Html},
      {"Html", ReportFormat::Html}, {"gif", ReportFormat::Gif}, {"bmp", ReportFormat::Bmp},
      {"jpeg", ReportFormat::Jpg},  {"JPG", ReportFormat::Jpg}, {"tif", ReportFormat::Tiff},
      {"tiff", ReportFormat::Tiff}, {"doc", std::nullopt},      {"", std::nullopt}};
  for (const auto& n : names) EXPECT_EQ(FormatFromName(n.name), n.format) << n.name;

  ExportSettings split;
  split.filePerPage = true;
  const struct {
    ReportFormat format;
    std::string path;
    ExportSettings settings;
    std::vector<std::string> targets;
  } cases[] = {
      {ReportFormat::Jpg, "/d/rapport.jpg", {}, {"/d/rapport.jpg"}},
      {ReportFormat::Jpg, "/d/rapport.jpg", split, {"/d/rapport-1.jpg", "/d/rapport-2.jpg"}},
      {ReportFormat::Gif, "/d.x/rapport", split, {"/d.x/rapport-1", "/d.x/rapport-2"}},
      {ReportFormat::Bmp, "/d/.cache", split, {"/d/.cache-1", "/d/.cache-2"}},
      {ReportFormat::Tiff, "/d/r.tiff", split, {"/d/r.tiff"}},  // TIFF holds both pages
      {ReportFormat::Pdf, "/d/r.pdf", split, {"/d/r.pdf"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ExportTargets(c.format, c.path, c.settings), c.targets) << c.path;
}

TEST(ReportText, RtfAndHtmlEscaping) {
  const struct {
    const char* text;
    const char* rtf;
    const char* html;
  } cases[] = {
      {"a\\b{c}", "a\\\\b\\{c\\}", "a\\b{c}"},
      {"Société €", "Soci\\u233\\'e9t\\u233\\'e9 \\u8364\\'80", "Société €"},
      {"<b>&Co</b> \"x\" 'y'", "<b>&Co</b> \"x\" 'y'",
       "&lt;b&gt;&amp;Co&lt;/b&gt; &quot;x&quot; &#39;y&#39;"},
      {"ligne 1\n\nligne 3", "ligne 1\\line \\line ligne 3", "ligne 1\n\nligne 3"},
      {"8\u202F736", "8\\u8239\\'3f736", "8\u202F736"},
      {"\xF0\x9F\x98\x80", "\\u-10179\\'3f\\u-8704\\'3f",
       "\xF0\x9F\x98\x80"},  // outside 16 bits: a surrogate pair
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RtfEscape(c.text), c.rtf) << c.text;
    EXPECT_EQ(HtmlEscape(c.text), c.html) << c.text;
  }
}

TEST_F(ReportExportTest, RtfReadBackByUnrtf) {
  if (QStandardPaths::findExecutable("unrtf").isEmpty()) GTEST_SKIP() << "unrtf";
  const QString path = Export(ReportFormat::Rtf, "rapport.rtf");
  QProcess unrtf;
  unrtf.setWorkingDirectory(out.path());  // unrtf writes the pictures it finds there
  unrtf.start("unrtf", {"--html", path});
  ASSERT_TRUE(unrtf.waitForFinished(30000));
  QTextDocument document;
  document.setHtml(QString::fromUtf8(unrtf.readAllStandardOutput()));
  // unrtf opens an alignment block after a paragraph's first character: compare the text
  // with its white space collapsed.
  const QString text = document.toPlainText().replace(QChar(0x202F), ' ').simplified();
  for (const char* piece : {"Société <b>&Co</b> €", "Jean Dupont", "€ 30 483", "€ 138 316",
                            "€ 107 833", "0,111 Années", "8 736 Heures", "Page"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(piece))) << piece << "\n" << text.toStdString();
  }
  // The three graphs and the title are embedded pictures.
  EXPECT_GE(QDir(out.path()).entryList({"pict*.png"}).size(), 4);
  QFile rtf(path);
  ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
  const QByteArray bytes = rtf.readAll();
  EXPECT_TRUE(bytes.startsWith("{\\rtf1"));
  EXPECT_EQ(bytes.count("\\page"), 1);
  EXPECT_TRUE(bytes.contains("{\\*\\generator Vantrel Wattora VV;}"));
  for (char c : bytes) ASSERT_FALSE(static_cast<unsigned char>(c) >= 0x80) << "RTF is plain ASCII";
}

TEST_F(ReportExportTest, HtmlIsOneWellFormedPageWithItsTextsAndPictures) {
  const QString path = Export(ReportFormat::Html, "rapport.html");
  QFile html(path);
  ASSERT_TRUE(html.open(QIODevice::ReadOnly));
  const QByteArray bytes = html.readAll();
  ASSERT_TRUE(QString::fromUtf8(bytes).toUtf8() == bytes) << "valid UTF-8";
  QXmlStreamReader xml(bytes);
  QStringList texts, pictures;
  int pages = 0;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const QString id = xml.attributes().value("id").toString();
    if (xml.name() == QLatin1String("img") &&
        xml.attributes().value("src").startsWith(QLatin1String("data:image/png;base64,")))
      pictures << id;
    else if (xml.attributes().value("class") == QLatin1String("page"))
      ++pages;
    else if (xml.attributes().value("class") == QLatin1String("t"))
      texts << xml.readElementText();
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(pages, 2);
  for (const char* name : {"ENERGY_PICTURE1", "ENERGY_PICTURE2", "ENERGY_PICTURE3"})
    EXPECT_TRUE(pictures.contains(name)) << name;
  const QString all = texts.join('\n');
  for (const char* piece : {"Société <b>&Co</b> €", "€ 30\u202F483", "0,111 Années", "Page"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(piece))) << piece;
}

TEST_F(ReportExportTest, PicturesHaveThePagesAtTheChosenResolution) {
  ExportSettings settings;
  for (ReportFormat format : {ReportFormat::Gif, ReportFormat::Bmp, ReportFormat::Jpg}) {
    const std::string extension = FormatExtension(format);
    QImageReader one(Export(format, QString::fromStdString("rapport." + extension)));
    EXPECT_EQ(one.size(), QSize(1275, 3300)) << extension << " both pages, 150 dpi";

    settings.filePerPage = true;
    settings.dpi = 72;
    Export(format, QString::fromStdString("page." + extension), settings);
    for (int page : {1, 2}) {
      QImageReader part(
          out.filePath(QString::fromStdString("page-" + std::to_string(page) + "." + extension)));
      EXPECT_EQ(part.size(), QSize(612, 792)) << extension << " page " << page;
    }
    settings = {};
  }
  QImageReader tiff(Export(ReportFormat::Tiff, "rapport.tiff"));
  if (!tiff.canRead()) GTEST_SKIP() << "no TIFF reader plugin";
  EXPECT_EQ(tiff.imageCount(), 2);
  EXPECT_EQ(tiff.size(), QSize(1275, 1650));
  const QImage first = tiff.read();
  EXPECT_EQ(first.dotsPerMeterX(), qRound(150 / 0.0254));
}

TEST_F(ReportExportTest, GifKeepsFlatColoursExact) {
  const QImage page = RasterisePage(report, 1, 100);
  const QImage reduced = ReduceToPalette(page);
  ASSERT_EQ(reduced.format(), QImage::Format_Indexed8);
  EXPECT_LE(reduced.colorCount(), 256);
  // The paper, the ink and the graphs' fills come back exactly, not dithered.
  for (QRgb flat : {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(0, 0, 255), qRgb(255, 0, 0)})
    EXPECT_TRUE(reduced.colorTable().contains(flat)) << std::hex << flat;
  int changed = 0;
  for (int y = 0; y < page.height(); y += 3)
    for (int x = 0; x < page.width(); x += 3)
      if (page.pixel(x, y) == qRgb(255, 255, 255) && reduced.pixel(x, y) != qRgb(255, 255, 255))
        ++changed;
  EXPECT_EQ(changed, 0) << "white paper stays white";

  QImage few(4, 1, QImage::Format_RGB32);
  const QRgb colours[] = {qRgb(1, 2, 3), qRgb(200, 100, 50), qRgb(1, 2, 3), qRgb(9, 9, 9)};
  for (int x = 0; x < 4; ++x) few.setPixel(x, 0, colours[x]);
  const QImage exact = ReduceToPalette(few);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(exact.pixel(x, 0), colours[x]);
}

TEST_F(ReportExportTest, AFailedExportLeavesTheExistingFiles) {
  const QString target = out.filePath("ancien.gif");
  QFile old(target);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("previous");
  old.close();
  ExportSettings settings;
  settings.filePerPage = true;
  std::string error;
  // The second page's name is taken by a folder: the export fails, the old file stays.
  ASSERT_TRUE(QDir(out.path()).mkdir("rapport-2.gif"));
  EXPECT_FALSE(ExportReport(report, ReportFormat::Gif, out.filePath("rapport.gif").toStdString(),
                            settings, &error));
  EXPECT_FALSE(error.empty());
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), "previous");
}

TEST_F(ReportExportTest, CommandLineWritesEveryFormat) {
  const QString project = out.filePath("projet.KVE");
  std::ostringstream o, e;
  qputenv("XDG_CONFIG_HOME", out.filePath("cfg").toUtf8());
  ASSERT_EQ(RunCli({"new", "fan", "-o", project.toStdString()}, o, e, Separators::French()), 0)
      << e.str();
  const struct {
    std::vector<std::string> options;
    std::string output;
    std::vector<std::string> written;
    const char* magic;
  } cases[] = {
      {{}, "r.rtf", {"r.rtf"}, "{\\rtf1"},
      {{"--format", "html"}, "r.page", {"r.page"}, "<!DOCTYPE html>"},
      {{}, "r.GIF", {"r.GIF"}, "GIF89a"},
      {{"--dpi", "72"}, "r.bmp", {"r.bmp"}, "BM"},
      {{"--per-page", "--quality", "50"}, "r.jpeg", {"r-1.jpeg", "r-2.jpeg"}, "\xFF\xD8"},
      {{}, "r.tif", {"r.tif"}, "II*"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"report"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {"-o", out.filePath(QString::fromStdString(c.output)).toStdString(),
                             project.toStdString()});
    ASSERT_EQ(RunCli(args, o, e, Separators::French()), 0) << c.output << e.str();
    for (const std::string& name : c.written) {
      QFile file(out.filePath(QString::fromStdString(name)));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
      EXPECT_TRUE(file.read(16).startsWith(c.magic)) << name;
    }
  }
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"report", "-o", "r.doc", project.toStdString()},
           {"report", "--dpi", "301", "-o", "r.gif", project.toStdString()},
           {"report", "--quality", "0", "-o", "r.jpg", project.toStdString()}})
    EXPECT_EQ(RunCli(bad, o, e, Separators::French()), 2) << bad[2];
  qunsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace wattora::testing

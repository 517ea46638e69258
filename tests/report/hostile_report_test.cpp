// Pictures, texts and targets that someone else may have prepared: the report neither
// crashes, hangs, grows without end, pulls in other files, nor loses or corrupts text.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include "report/report_export.h"
#include "report/user_picture.h"
#include "report_fixture.h"
#include "support/french_locale.h"

namespace wattora::testing {
namespace {

QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

QImage Sample() {
  QImage image(250, 100, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  return image;
}

uint32_t Crc32(const QByteArray& data) {
  uint32_t crc = 0xffffffffu;
  for (const char c : data) {
    crc ^= static_cast<unsigned char>(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A real PNG whose header claims 60000 x 60000 pixels (14 GB once decoded).
QByteArray PngClaiming(quint32 width, quint32 height) {
  QByteArray png = Encoded(Sample(), "PNG");
  QByteArray ihdr = png.mid(12, 4 + 13);  // type and data
  for (int i = 0; i < 4; ++i) {
    ihdr[4 + i] = char(width >> (24 - 8 * i));
    ihdr[8 + i] = char(height >> (24 - 8 * i));
  }
  const uint32_t crc = Crc32(ihdr);
  png.replace(12, 17, ihdr);
  for (int i = 0; i < 4; ++i) png[29 + i] = char(crc >> (24 - 8 * i));
  return png;
}

QByteArray RecordedPicture() {
  QPicture picture;
  QPainter painter(&picture);
  painter.fillRect(0, 0, 250, 100, Qt::red);
  painter.end();
  return QByteArray(picture.data(), picture.size());
}

class HostileLogo : public ::testing::Test {
 protected:
  QString Make(const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
  }
  QTemporaryDir dir;
};

TEST_F(HostileLogo, OnlyOfferedRasterFormatsThatDecodeWithinTheirBudgetAreRead) {
  const QString local = Make("secret.png", Encoded(Sample(), "PNG"));
  QByteArray qpicGarbage("QPIC");
  for (int i = 0; i < 6000; ++i) qpicGarbage.append(char((i * 7919) & 0xff));
  QByteArray qpicSmall("QPIC\x0b\x00\x07\x00", 8);
  qpicSmall += QByteArray(405, '\xff');
  const QByteArray png = Encoded(Sample(), "PNG");
  // Qt writes no GIF: one white pixel.
  static const QByteArray kGif(
      "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
      "!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02"
      "D\x01\x00;",
      43);
  const QByteArray svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
      "width=\"250\" height=\"100\"><image width=\"250\" height=\"100\" xlink:href=\"" +
      local.toUtf8() + "\"/></svg>";

  const struct {
    const char* name;
    QByteArray bytes;
    bool readable;
  } cases[] = {
      {"logo.png", png, true},
      {"logo.gif", kGif, true},
      {"logo.jpg", Encoded(Sample(), "JPEG"), true},
      {"logo.bmp", Encoded(Sample(), "BMP"), true},
      {"logo.ico", Encoded(Sample().scaled(64, 64), "ICO"), true},
      // The content decides, among the offered formats.
      {"gif-in.png", kGif, true},
      {"png-in.wmf", png, true},
      {"crash.wmf", qpicGarbage, false},
      {"blowup.png", qpicSmall, false},
      {"recorded.emf", RecordedPicture(), false},
      {"linked.png", svg, false},
      {"linked.svg", svg, false},
      {"tiff-in.jpg", Encoded(Sample(), "TIFF"), false},
      {"bomb.png", PngClaiming(60000, 60000), false},
      {"truncated.png", png.left(png.size() / 3), false},
      {"text.bmp", "BM this is only text", false},
      {"empty.png", QByteArray(), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(!LoadUserPicture(Make(c.name, c.bytes).toStdString()).isNull(), c.readable) << c.name;

  // Too large a file is refused before it is read.
  const QString large = Make("large.png", png);
  ASSERT_EQ(truncate(large.toUtf8().constData(), off_t(kMaxUserPictureBytes) + 1), 0);
  EXPECT_TRUE(LoadUserPicture(large.toStdString()).isNull());

  // Neither a pipe nor a device nor a folder is waited on or read.
  const QString fifo = dir.filePath("fifo.png");
  ASSERT_EQ(mkfifo(fifo.toUtf8().constData(), 0600), 0);
  for (const QString& path :
       {fifo, QStringLiteral("/dev/zero"), dir.path(), dir.filePath("missing.png")})
    EXPECT_TRUE(LoadUserPicture(path.toStdString()).isNull()) << path.toStdString();

  // A large picture is kept at a size that still prints sharply.
  const QImage big(5000, 2000, QImage::Format_RGB32);
  const QImage kept = LoadUserPicture(Make("big.png", Encoded(big, "PNG")).toStdString());
  EXPECT_EQ(kept.size(), QSize(kMaxUserPictureSide, kMaxUserPictureSide * 2 / 5));
}

// Every format, with each logo that used to crash, hang or pull a file in: the logo is hidden
// and the export succeeds.
TEST_F(HostileLogo, TheReportHidesThemInEveryFormat) {
  QByteArray qpic("QPIC");
  for (int i = 0; i < 6000; ++i) qpic.append(char((i * 131) & 0xff));
  const QString fifo = dir.filePath("fifo.png");
  ASSERT_EQ(mkfifo(fifo.toUtf8().constData(), 0600), 0);
  const QString local = Make("secret.png", Encoded(Sample(), "PNG"));
  const QString svg = Make("logo.png",
                           "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                           "xmlns:xlink=\"http://www.w3.org/1999/xlink\"><image "
                           "width=\"9\" height=\"9\" xlink:href=\"" +
                               local.toUtf8() + "\"/></svg>");
  for (const QString& logo :
       {Make("crash.wmf", qpic), Make("recorded.png", RecordedPicture()), fifo, svg}) {
    ReportFixture f;
    f.ws.settings.reportFlags[2] = true;
    f.ws.settings.logoFile = logo.toStdString();
    f.Compute();
    const auto report =
        PrepareHeadlessReport(f.ws, ChartStyle::VerticalBar, f.pictures.path().toStdString());
    ASSERT_TRUE(report.has_value());
    EXPECT_FALSE(Object(*report, "COMPANY_LOGO_FIELD").visible) << logo.toStdString();
    EXPECT_TRUE(Object(*report, "ENERGY_PICTURE1").visible) << "our own graphs still load";
    ExportSettings settings;
    settings.dpi = 72;
    for (int format = 0; format < kReportFormats; ++format) {
      const std::string out =
          dir.filePath("out." + QString::fromStdString(FormatExtension(ReportFormat(format))))
              .toStdString();
      std::string error;
      EXPECT_TRUE(ExportReport(*report, ReportFormat(format), out, settings, &error)) << error;
    }
  }
  // A good logo shows.
  ReportFixture f;
  f.ws.settings.reportFlags[2] = true;
  f.ws.settings.logoFile = local.toStdString();
  EXPECT_TRUE(
      Object(PrepareWorkspaceReport(f.ws, f.pictures.path().toStdString()), "COMPANY_LOGO_FIELD")
          .visible);
}

// The graph pictures are ours, in our folder: a recorded picture placed there by someone else
// under another name is never read, and the file names are fixed.
TEST(GraphPictures, OnlyRecordedPicturesAreReadForTheGraphs) {
  ReportFixture f;
  f.Compute();
  ASSERT_TRUE(
      PrepareHeadlessReport(f.ws, ChartStyle::VerticalBar, f.pictures.path().toStdString()));
  QFile png(QString::fromStdString(GraphPicturePath(f.pictures.path().toStdString(), 2)));
  ASSERT_TRUE(png.open(QIODevice::WriteOnly | QIODevice::Truncate));
  png.write(Encoded(Sample(), "PNG"));
  png.close();
  const PreparedReport report = PrepareWorkspaceReport(f.ws, f.pictures.path().toStdString());
  EXPECT_TRUE(Object(report, "ENERGY_PICTURE1").visible);
  EXPECT_FALSE(Object(report, "ENERGY_PICTURE2").visible);
}

class HostileOutput : public ::testing::Test {
 protected:
  HostileOutput() {
    f.Compute();
    report = PrepareWorkspaceReport(f.ws, f.pictures.path().toStdString());
  }
  std::string Path(const QString& name) const { return dir.filePath(name).toStdString(); }
  static QByteArray Bytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }
  static void Put(const std::string& path, const QByteArray& bytes) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  ReportFixture f;
  PreparedReport report;
  QTemporaryDir dir;
};

TEST_F(HostileOutput, OnlyRegularFilesAreReplaced) {
  const std::string fifo = Path("pipe.pdf");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string socketPath = Path("sock.pdf");
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const std::string folder = Path("folder.pdf");
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
  const std::string linkToFile = Path("link.pdf");
  Put(Path("target.pdf"), "old");
  ASSERT_EQ(symlink(Path("target.pdf").c_str(), linkToFile.c_str()), 0);
  const std::string linkToDevice = Path("null.pdf");
  ASSERT_EQ(symlink("/dev/null", linkToDevice.c_str()), 0);

  const struct {
    std::string path;
    bool written;
    const char* why;  // the start of the message
    mode_t type;      // what the path still is afterwards
  } cases[] = {
      {fifo, false, "c'est un tube nommé", S_IFIFO},
      {socketPath, false, "c'est un socket", S_IFSOCK},
      {linkToDevice, false, "c'est un périphérique", S_IFCHR},
      {folder, false, "c'est un dossier", S_IFDIR},
      {linkToFile, true, "", S_IFREG},
      {Path("new.pdf"), true, "", S_IFREG},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(ExportReport(report, ReportFormat::Pdf, c.path, {}, &error), c.written) << c.path;
    EXPECT_EQ(error.rfind(c.why, 0), 0u) << c.path << ": " << error;
    struct stat info {};
    ASSERT_EQ(stat(c.path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & S_IFMT, c.type) << c.path;
  }
  close(sock);
  EXPECT_TRUE(Bytes(Path("target.pdf")).startsWith("%PDF")) << "a link's target is written";
  EXPECT_EQ(QDir(dir.path()).entryList({".wattora-*"}, QDir::Files | QDir::Hidden).size(), 0);
}

// Page 2 cannot be written: page 1's old file stays, and the message names page 2's file.
TEST_F(HostileOutput, APerPageExportReplacesAllOrNothing) {
  ExportSettings settings;
  settings.filePerPage = true;
  settings.dpi = 72;
  Put(Path("r-1.jpg"), "old page 1");
  ASSERT_TRUE(QDir().mkpath(dir.filePath("r-2.jpg")));
  std::string error;
  EXPECT_FALSE(ExportReport(report, ReportFormat::Jpg, Path("r.jpg"), settings, &error));
  EXPECT_EQ(Bytes(Path("r-1.jpg")), "old page 1");
  EXPECT_NE(error.find("r-2.jpg"), std::string::npos) << error;
  EXPECT_EQ(error.find("r-1.jpg"), std::string::npos) << error;
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
      << "nothing left aside";

  QDir(dir.filePath("r-2.jpg")).removeRecursively();
  int calls = 0;
  ASSERT_TRUE(ExportReport(report, ReportFormat::Jpg, Path("r.jpg"), settings, &error,
                           [&calls](int, int total) {
                             EXPECT_EQ(total, 2);
                             ++calls;
                           }));
  EXPECT_EQ(calls, 3) << "before each page and at the end";
  for (const char* name : {"r-1.jpg", "r-2.jpg"})
    EXPECT_FALSE(QImage::fromData(Bytes(Path(name))).isNull()) << name;
}

// Control characters, non-characters and lone CRs in a customer line: every format holds
// the text as lines, and the HTML stays well-formed for a strict XML reader.
TEST(HostileText, EveryFormatHoldsTheTextAsLines) {
  ReportFixture f;
  using namespace std::string_literals;
  f.ws.customer[Companyfor] =
      "Alpha\x01"
      "Beta\rGamma\0Delta\xEF\xBF\xBE\x7F<x>"s;
  f.ws.customer[AddressFor] =
      "Rue\r\nHaute\x0b"
      "Bis";
  f.Compute();
  const PreparedReport report = PrepareWorkspaceReport(f.ws, f.pictures.path().toStdString());
  EXPECT_EQ(Object(report, "CUSTOMER_INFO_FIELD").text.toStdString(),
            "AlphaBeta\nGammaDelta<x>\nRue\nHaute\nBis");
  QTemporaryDir dir;
  const std::string html = dir.filePath("r.html").toStdString();
  ASSERT_TRUE(ExportReport(report, ReportFormat::Html, html, {}));
  QFile file(QString::fromStdString(html));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  QString text;
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::Characters) text += xml.text();
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_TRUE(text.contains("AlphaBeta\nGammaDelta<x>\nRue\nHaute\nBis")) << text.toStdString();

  const std::string rtf = dir.filePath("r.rtf").toStdString();
  ASSERT_TRUE(ExportReport(report, ReportFormat::Rtf, rtf, {}));
  QFile rtfFile(QString::fromStdString(rtf));
  ASSERT_TRUE(rtfFile.open(QIODevice::ReadOnly));
  EXPECT_TRUE(
      rtfFile.readAll().contains("AlphaBeta\\line GammaDelta<x>\\line Rue\\line Haute\\line Bis"));
}

// Under a French process locale (Qt sets it from the user's), the HTML's sizes and places keep
// their decimal point: CSS has no decimal comma.
TEST(HostileText, HtmlNumbersUnderAFrenchLocale) {
  const FrenchNumericLocale french;
  if (!french.Active()) GTEST_SKIP() << "cannot build a French locale here";
  ReportFixture f;
  f.ws.customer[Companyfor] = std::string(70, 'W');  // a shrunk font: a fractional size
  f.Compute();
  const PreparedReport report = PrepareWorkspaceReport(f.ws, f.pictures.path().toStdString());
  QByteArray html;
  QBuffer buffer(&html);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(WriteReportHtml(report, buffer, {1, 1}));
  EXPECT_FALSE(QRegularExpression("\\d,\\d+(mm|pt)").match(QString::fromUtf8(html)).hasMatch());
  EXPECT_TRUE(QRegularExpression("\\d\\.\\d+mm").match(QString::fromUtf8(html)).hasMatch());
}

// Six customer lines of the full 60 characters each (twelve lines once wrapped at 10 points):
// the block shrinks its font and nothing is lost, in the PDF as in the other formats.
TEST(HostileText, AFullCustomerBlockKeepsEveryLine) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils";
  ReportFixture f;
  const auto line = [](const std::string& word) {
    std::string text;
    while (text.size() + word.size() + 1 <= 60) text += (text.empty() ? "" : " ") + word;
    return text;
  };
  f.ws.customer[Companyfor] = line("WWWWWWW");
  f.ws.customer[Titlefor] = "M.";
  f.ws.customer[PREPFOR] = line("Mmmmmmmm");
  f.ws.customer[AddressFor] = line("Boulevard");
  f.ws.customer[ZipFor] = line("75001-PARIS");
  f.ws.customer[CountryFor] = line("Royaume");
  f.ws.customer[Telfor] = "+33 1 23 45 67 89 00 11 22 33";
  f.ws.customer[Faxfor] = "+33 1 98 76 54 32 10 99 88 77";
  f.ws.customer[PROJECTNAME] = line("Projet");
  f.Compute();
  const PreparedReport report = PrepareWorkspaceReport(f.ws, f.pictures.path().toStdString());
  const PreparedObject& block = Object(report, "CUSTOMER_INFO_FIELD");
  EXPECT_LT(block.FontSize(), 10);
  EXPECT_GE(block.FontSize(), kMinReportFontSize);
  EXPECT_LT(Object(report, "PROJECT_NO_FIELD").FontSize(), 10) << "stays on the paper";
  EXPECT_EQ(Object(report, "APPLICATION_TYPE").FontSize(), 12) << "what fits keeps its size";

  QTemporaryDir dir;
  const QString pdf = dir.filePath("r.pdf");
  ASSERT_TRUE(ExportReport(report, ReportFormat::Pdf, pdf.toStdString(), {}));
  QProcess tool;
  tool.start("pdftotext", {"-f", "1", "-l", "1", pdf, "-"});
  ASSERT_TRUE(tool.waitForFinished(30000));
  const QString text = QString::fromUtf8(tool.readAllStandardOutput()).simplified();
  for (const QString& word :
       {QStringLiteral("WWWWWWW"), QStringLiteral("Mmmmmmmm"), QStringLiteral("Boulevard"),
        QStringLiteral("75001-PARIS"), QStringLiteral("Royaume"), QStringLiteral("Projet")})
    EXPECT_EQ(text.count(word), QString::fromStdString(line(word.toStdString())).count(word))
        << word.toStdString();
  EXPECT_TRUE(
      text.contains("Tél. :+33 1 23 45 67 89 00 11 22 33 / Fax :+33 1 98 76 54 32 10 99 88 77"))
      << text.toStdString();
}

}  // namespace
}  // namespace wattora::testing

#include "report/report_writers.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <algorithm>
#include <cctype>

#include "persistence/user_file.h"
#include "report/report_page.h"

namespace wattora {
namespace {

QByteArray TrailerValue(const QByteArray& trailer, const char* key) {
  static const QRegularExpression number(QStringLiteral("^\\s*(\\d+)"));
  const int at = trailer.indexOf(key);
  if (at < 0) return {};
  const auto match = number.match(QString::fromLatin1(trailer.mid(at + qstrlen(key), 24)));
  return match.hasMatch() ? match.captured(1).toLatin1() : QByteArray();
}

// The PDF writer has no author or subject; an incremental update (the standard way to amend
// a PDF) replaces its document information with one that has them.
bool AddDocumentInfo(QByteArray& pdf, const QByteArray& author, const QByteArray& subject) {
  const int trailerAt = pdf.lastIndexOf("trailer");
  const int startxrefAt = pdf.lastIndexOf("startxref");
  if (trailerAt < 0 || startxrefAt < trailerAt) return false;
  const QByteArray trailer = pdf.mid(trailerAt, startxrefAt - trailerAt);
  const QByteArray info = TrailerValue(trailer, "/Info");
  const QByteArray root = TrailerValue(trailer, "/Root");
  const QByteArray size = TrailerValue(trailer, "/Size");
  const QByteArray previous = TrailerValue(pdf.mid(startxrefAt), "startxref");
  if (info.isEmpty() || root.isEmpty() || size.isEmpty() || previous.isEmpty()) return false;
  // Keep what the writer put in its dictionary (title, creator, producer, date).
  const int objectAt = pdf.indexOf("\n" + info + " 0 obj");
  const int open = objectAt < 0 ? -1 : pdf.indexOf("<<", objectAt);
  const int close = open < 0 ? -1 : pdf.indexOf(">>", open);
  if (close < 0) return false;
  const QByteArray entries = pdf.mid(open + 2, close - open - 2);

  if (!pdf.endsWith('\n')) pdf.append('\n');
  const qsizetype objectOffset = pdf.size();
  pdf += info + " 0 obj\n<<" + entries + "/Author (" + author + ")\n/Subject (" + subject +
         ")\n>>\nendobj\n";
  const qsizetype xrefOffset = pdf.size();
  pdf += "xref\n" + info + " 1\n" + QByteArray::number(objectOffset).rightJustified(10, '0') +
         " 00000 n \ntrailer\n<<\n/Size " + size + "\n/Info " + info + " 0 R\n/Root " + root +
         " 0 R\n/Prev " + previous + "\n>>\nstartxref\n" + QByteArray::number(xrefOffset) +
         "\n%%EOF\n";
  return true;
}

void SetExportError(std::string* error, const std::string& text) {
  if (error && error->empty()) *error = text;
}

}  // namespace

bool WriteReportPdf(const PreparedReport& report, QIODevice& device, PageRange range) {
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setPageLayout(ReportPageLayout());
    pdf.setResolution(600);
    pdf.setCreator(QStringLiteral(" "));
    if (!PaintReportPages(pdf, report, range.first, range.last)) return false;
  }
  if (!AddDocumentInfo(bytes, " ", "Report")) return false;
  return device.write(bytes) == bytes.size();
}

namespace {

bool PdfRows(const PreparedReport& report, QIODevice& device, const std::vector<int>&,
             const ExportSettings& settings) {
  return WriteReportPdf(report, device, settings.range);
}
bool RtfRows(const PreparedReport& report, QIODevice& device, const std::vector<int>&,
             const ExportSettings& settings) {
  return WriteReportRtf(report, device, settings.range);
}
bool HtmlRows(const PreparedReport& report, QIODevice& device, const std::vector<int>&,
              const ExportSettings& settings) {
  return WriteReportHtml(report, device, settings.range);
}
template <ReportFormat F>
bool PictureRows(const PreparedReport& report, QIODevice& device, const std::vector<int>& pages,
                 const ExportSettings& settings) {
  return WriteReportPicture(report, F, device, pages, settings);
}

using F = ReportFormat;
constexpr std::array<ReportFormatRow, kReportFormats> kFormats = {{
    {F::Pdf, "pdf", "", "PDF_FILTER", false, false, false, PdfRows},
    {F::Rtf, "rtf", "", "RTF_FILTER", false, false, false, RtfRows},
    {F::Html, "html", "htm", "HTML_FILTER", false, false, false, HtmlRows},
    {F::Gif, "gif", "", "GIF_FILTER", true, true, false, PictureRows<F::Gif>},
    {F::Bmp, "bmp", "", "BMP_FILTER", true, true, false, PictureRows<F::Bmp>},
    {F::Jpg, "jpg", "jpeg", "JPG_FILTER", true, true, true, PictureRows<F::Jpg>},
    {F::Tiff, "tiff", "tif", "TIFF_FILTER", true, false, false, PictureRows<F::Tiff>},
}};
static_assert(
    [] {
      for (int f = 0; f < kReportFormats; ++f)
        if (kFormats[size_t(f)].format != ReportFormat(f)) return false;
      return true;
    }(),
    "one row per format, in the order of the enum");

}  // namespace

const std::array<ReportFormatRow, kReportFormats>& ReportFormats() {
  return kFormats;
}

const ReportFormatRow& FormatRow(ReportFormat format) {
  return kFormats.at(size_t(format));
}

std::string FormatExtension(ReportFormat format) {
  return FormatRow(format).extension;
}

std::optional<ReportFormat> FormatFromName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  for (const ReportFormatRow& row : kFormats)
    if (lower == row.extension || (*row.otherName && lower == row.otherName)) return row.format;
  return std::nullopt;
}

bool IsPictureFormat(ReportFormat format) {
  return FormatRow(format).picture;
}

bool CanSplitPages(ReportFormat format) {
  return FormatRow(format).filePerPage;
}

std::vector<std::string> ExportTargets(ReportFormat format, const std::string& path,
                                       const ExportSettings& requested, int pageCount) {
  const ExportSettings settings = ClampedSettings(requested, pageCount);
  if (!CanSplitPages(format) || !settings.filePerPage) return {path};
  // NAME-1.ext: the page number goes before the extension the user gave.
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  // A name that starts with its only dot (".hidden") has no extension.
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const bool hasExtension = dot != std::string::npos && dot > nameStart;
  const std::string stem = hasExtension ? path.substr(0, dot) : path;
  const std::string extension = hasExtension ? path.substr(dot) : "";
  std::vector<std::string> targets;
  for (int page = settings.range.first; page <= settings.range.last; ++page)
    targets.push_back(stem + "-" + std::to_string(page) + extension);
  return targets;
}

ExportSettings ClampedSettings(ExportSettings settings, int pageCount) {
  settings.range.first = std::clamp(settings.range.first, 1, pageCount);
  settings.range.last = std::clamp(settings.range.last, settings.range.first, pageCount);
  settings.dpi = std::clamp(settings.dpi, kMinExportDpi, kMaxExportDpi);
  settings.jpgQuality = std::clamp(settings.jpgQuality, 1, 100);
  return settings;
}

namespace {

bool WritePages(const PreparedReport& report, ReportFormat format, QIODevice& device,
                const std::vector<int>& pages, const ExportSettings& settings) {
  return FormatRow(format).write(report, device, pages, settings);
}

std::vector<int> RangePages(PageRange range) {
  std::vector<int> pages;
  for (int page = range.first; page <= range.last; ++page) pages.push_back(page - 1);
  return pages;
}

}  // namespace

bool ExportReport(const PreparedReport& report, ReportFormat format, const std::string& path,
                  const ExportSettings& requested, std::string* error,
                  const std::function<void(int done, int total)>& progress) {
  const ExportSettings settings = ClampedSettings(requested, report.PageCount());
  const std::vector<int> pages = RangePages(settings.range);
  const std::vector<std::string> targets =
      ExportTargets(format, path, settings, report.PageCount());
  // Every page is written aside first; the targets are replaced only when all are.
  UserFileBatch batch;
  for (size_t n = 0; n < targets.size(); ++n) {
    if (progress) progress(int(n), int(targets.size()));
    const std::vector<int> filePages = targets.size() == 1 ? pages : std::vector<int>{pages[n]};
    std::string why;
    if (!batch.Add(
            targets[n],
            [&](QIODevice& device) {
              return WritePages(report, format, device, filePages, settings);
            },
            &why)) {
      // The file that failed is named when there are several.
      SetExportError(error, targets.size() > 1 ? targets[n] + ": " + why : why);
      return false;
    }
  }
  if (progress) progress(int(targets.size()), int(targets.size()));
  return batch.Commit(error);
}

bool WriteReport(const PreparedReport& report, ReportFormat format, QIODevice& device,
                 const ExportSettings& requested) {
  ExportSettings settings = ClampedSettings(requested, report.PageCount());
  settings.filePerPage = false;
  return WritePages(report, format, device, RangePages(settings.range), settings);
}

bool ExportReportPdf(const PreparedReport& report, const std::string& path, PageRange range,
                     std::string* error) {
  ExportSettings settings;
  settings.range = range;
  return ExportReport(report, ReportFormat::Pdf, path, settings, error);
}

}  // namespace wattora

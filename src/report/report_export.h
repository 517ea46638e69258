#pragma once
// The report's seven file formats: their names, their settings, the files an export writes,
// and one entry point that writes any of them through WriteUserFile.
#include <QIODevice>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/report_document.h"

namespace wattora {

// In the order of the export list.
enum class ReportFormat { Pdf, Rtf, Html, Gif, Bmp, Jpg, Tiff };
inline constexpr int kReportFormats = 7;

// Pages first..last, 1-based and inclusive.
struct PageRange {
  int first = 1;
  int last = kMaxReportPages;  // to the report's last page
  bool Contains(int page) const { return page >= first && page <= last; }
};

struct ExportSettings {
  PageRange range;
  int dpi = 150;             // pictures: 72 to 300
  bool filePerPage = false;  // BMP, JPG, GIF: NAME-1.ext, NAME-2.ext instead of one tall picture
  int jpgQuality = 90;       // 1 to 100
};

inline constexpr int kMinExportDpi = 72;
inline constexpr int kMaxExportDpi = 300;

// Everything that differs from one format to the next, in one row each.
struct ReportFormatRow {
  ReportFormat format;
  const char* extension;  // what an export writes, and the format's name
  const char* otherName;  // also understood ("htm", "jpeg", "tif"), or ""
  const char* filterKey;  // the save dialog's filter in the export texts
  bool picture;           // painted at a resolution; nothing to open after the export
  bool filePerPage;       // the one-file-per-page option
  bool quality;           // the JPEG quality option
  // `pages` are the 0-based pages of the range, the settings already clamped.
  bool (*write)(const PreparedReport& report, QIODevice& device, const std::vector<int>& pages,
                const ExportSettings& settings);
};
// In the order of the results page's export list.
const std::array<ReportFormatRow, kReportFormats>& ReportFormats();
const ReportFormatRow& FormatRow(ReportFormat format);

std::string FormatExtension(
    ReportFormat format);  // "pdf", "rtf", "html", "gif", "bmp", "jpg", "tiff"
// By name or file extension, any case ("htm", "jpeg", "tif" too).
std::optional<ReportFormat> FormatFromName(std::string_view name);
bool IsPictureFormat(ReportFormat format);
bool CanSplitPages(ReportFormat format);  // the one-file-per-page option

// The settings brought within their ranges, the page range within the report's pages.
ExportSettings ClampedSettings(ExportSettings settings, int pageCount);

// The files an export to `path` writes, in page order, for a report of `pageCount` pages.
std::vector<std::string> ExportTargets(ReportFormat format, const std::string& path,
                                       const ExportSettings& settings,
                                       int pageCount = kReportPages);

// Writes the format to its targets without touching an existing file on failure (with several
// targets, none is replaced unless all were written); the settings are clamped to their
// ranges first. `progress` hears of each target before it is written.
bool ExportReport(const PreparedReport& report, ReportFormat format, const std::string& path,
                  const ExportSettings& settings, std::string* error = nullptr,
                  const std::function<void(int done, int total)>& progress = {});

// The whole format (all pages in one file) into a stream: standard output for the command line.
bool WriteReport(const PreparedReport& report, ReportFormat format, QIODevice& device,
                 const ExportSettings& settings);

// The writers, each over one device; `pages` are the 0-based pages to write.
bool WriteReportPdf(const PreparedReport& report, QIODevice& device, PageRange range = {});
bool WriteReportRtf(const PreparedReport& report, QIODevice& device, PageRange range);
bool WriteReportHtml(const PreparedReport& report, QIODevice& device, PageRange range);
bool WriteReportPicture(const PreparedReport& report, ReportFormat format, QIODevice& device,
                        const std::vector<int>& pages, const ExportSettings& settings);

}  // namespace wattora

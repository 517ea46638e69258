#pragma once
// The site summary in its five forms: JSON and CSV (text), HTML (one page with the curve),
// XLSX (two sheets, totals as formulas) and a multi-page PDF in the report's look. Every file
// goes through the program's one writing routine.
#include <string>
#include <vector>

#include "charts/chartmodel.h"
#include "core/numbers.h"
#include "core/site_summary.h"

namespace wattora {

enum class SummaryFormat { Pdf, Html, Csv, Xlsx };

// By file extension, any case; nullopt for another.
std::optional<SummaryFormat> SummaryFormatFromName(const std::string& name);

// The table as the PDF, the HTML and the window show it: the headings, a row's texts (two for
// a file that failed: its name and the error) and the totals' rows, and the investment curve.
std::vector<std::string> SummaryHeadings();
std::vector<std::string> SummaryRowTexts(const SummaryRow& row, const Separators& separators);
std::vector<std::vector<std::string>> SummaryTotalsTexts(const SiteSummary& summary,
                                                         const Separators& separators);
ChartModel SiteCurveChart(const SiteSummary& summary);

std::string SummaryJson(const SiteSummary& summary);
// ";" between fields where the decimal separator is a comma, else ",".
std::string SummaryCsv(const SiteSummary& summary, const Separators& separators);
std::string SummaryHtml(const SiteSummary& summary, const Separators& separators);

// Writes `format` to `path`; false with `error` on failure.
bool WriteSummary(const SiteSummary& summary, SummaryFormat format, const std::string& path,
                  const Separators& separators, std::string* error);

}  // namespace wattora

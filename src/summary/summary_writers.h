#pragma once
// The site summary in its five forms: JSON and CSV (text), HTML (one page with the curve),
// XLSX (two sheets, totals as formulas) and a multi-page PDF in the report's look. Every file
// goes through the program's one writing routine.
#include <string>

#include "core/numbers.h"
#include "core/site_summary.h"

namespace wattora {

enum class SummaryFormat { Pdf, Html, Csv, Xlsx };

// By file extension, any case; nullopt for another.
std::optional<SummaryFormat> SummaryFormatFromName(const std::string& name);

std::string SummaryJson(const SiteSummary& summary);
// ";" between fields where the decimal separator is a comma, else ",".
std::string SummaryCsv(const SiteSummary& summary, const Separators& separators);
std::string SummaryHtml(const SiteSummary& summary, const Separators& separators);

// Writes `format` to `path`; false with `error` on failure.
bool WriteSummary(const SiteSummary& summary, SummaryFormat format, const std::string& path,
                  const Separators& separators, std::string* error);

}  // namespace wattora

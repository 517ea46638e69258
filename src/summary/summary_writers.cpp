#include "summary/summary_writers.h"

#include <xlsxwriter.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <charconv>
#include <cmath>

#include "charts/chartmodel.h"
#include "charts/chartrenderer.h"
#include "core/product.h"
#include "core/texttable.h"
#include "persistence/json_text.h"
#include "persistence/user_file.h"
#include "report/report_page.h"
#include "report/report_text.h"
#include "summary/site_files.h"

namespace wattora {

namespace {

const TextTable& Texts() {
  return TextTable::ForWindow("TSUMMARY");
}
std::string T(const char* key) {
  return Texts().GetText(key);
}

std::string BaseName(const std::string& path) {
  return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

}  // namespace

std::vector<std::string> SummaryHeadings() {
  return {T("H_FILE"),    T("H_PROJECT"),    T("H_CUSTOMER"),      T("H_APPLICATION"),
          T("H_POWER"),   T("H_BASELINE"),   T("H_BASELINE_COST"), T("H_DRIVE_COST"),
          T("H_SAVINGS"), T("H_INVESTMENT"), T("H_PAYBACK"),       T("H_KWH"),
          T("H_CO2"),     T("H_NPV")};
}

std::vector<std::string> SummaryRowTexts(const SummaryRow& r, const Separators& sep) {
  const auto money = [&](double v) { return r.currency + " " + FormatFixed(v, 0, sep); };
  if (!r.Loaded()) return {BaseName(r.file), r.error};
  return {BaseName(r.file),
          r.projectName,
          r.customer,
          ApplicationText(r.application),
          FormatFixed(r.motorPower, 1, sep) + " " + r.powerUnit,
          r.baselineName,
          money(r.baselineAnnualCost),
          money(r.driveAnnualCost),
          money(r.annualSavings),
          money(r.investment),
          r.paybackYears ? FormatFixed(*r.paybackYears, 2, sep) : T("NEVER"),
          FormatFixed(r.savedKWh, 0, sep),
          FormatFixed(r.savedCO2Tonnes, 1, sep),
          money(r.npv)};
}

std::vector<std::vector<std::string>> SummaryTotalsTexts(const SiteSummary& s,
                                                         const Separators& sep) {
  std::vector<std::vector<std::string>> rows;
  for (const CurrencyTotals& t : s.totals) {
    const auto money = [&](double v) { return t.currency + " " + FormatFixed(v, 0, sep); };
    rows.push_back({s.totals.size() > 1 ? T("TOTAL_IN") + t.currency : T("TOTAL"), "", "", "", "",
                    "", "", "", money(t.annualSavings), money(t.investment),
                    t.paybackYears ? FormatFixed(*t.paybackYears, 2, sep) : T("NEVER"),
                    FormatFixed(t.savedKWh, 0, sep), FormatFixed(t.savedCO2Tonnes, 1, sep),
                    money(t.npv)});
  }
  return rows;
}

ChartModel SiteCurveChart(const SiteSummary& s) {
  ChartModel model;
  model.title = T("CURVE_TITLE");
  model.flowAxisTitle = T("CURVE_X") + (s.totals.empty() ? "" : " (" + s.totals[0].currency + ")");
  model.valueAxisTitle = T("CURVE_Y") + (s.totals.empty() ? "" : " (" + s.totals[0].currency + ")");
  model.pointViewValueAxisTitle = model.valueAxisTitle;
  model.series[0].title = T("CURVE_SERIES");
  model.legendTexts[0] = model.series[0].title;
  // A step per project: up at the same investment, then along to the next one.
  for (size_t i = 0; i < s.curve.size(); ++i) {
    if (i > 0) model.series[0].points.push_back({s.curve[i].first, s.curve[i - 1].second});
    model.series[0].points.push_back({s.curve[i].first, s.curve[i].second});
  }
  for (int k = 1; k < kSeriesSlots; ++k)
    model.series[size_t(k)].active = model.series[size_t(k)].inLegend = false;
  return model;
}

namespace {

RenderOptions CurveOptions(const Separators& sep) {
  RenderOptions o;
  o.separators = sep;
  o.legend = false;
  return o;
}

ViewSettings Flat() {
  ViewSettings v;
  v.view3D = false;
  return v;
}

std::vector<std::string> Notes(const SiteSummary& s) {
  std::vector<std::string> notes;
  if (s.mixedPowerUnits) notes.push_back(T("MIXED_UNITS"));
  if (s.totals.size() > 1) notes.push_back(T("MIXED_CURRENCIES"));
  return notes;
}

// ---- PDF: the report's look, landscape for the wide table, the curve on its own page.

bool WritePdf(const SiteSummary& s, const Separators& sep, QIODevice& device) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setPageLayout(ReportPageLayout(QPageLayout::Landscape));
    pdf.setResolution(600);
    pdf.setCreator(QStringLiteral(" "));
    pdf.setTitle(QString::fromStdString(T("TITLE")));
    QPainter p;
    if (!p.begin(&pdf)) return false;
    const double dotsPerMm = 600 / 25.4;
    p.scale(dotsPerMm, dotsPerMm);  // millimetres from here
    const double width = 279.4, height = 215.9, margin = 10;
    const auto font = [](double points, bool bold) {
      QFont f(QStringLiteral("Liberation Sans"));
      f.setPixelSize(std::max(1, qRound(points * 25.4 / 72 * 10)));  // tenths of a millimetre
      f.setBold(bold);
      f.setHintingPreference(QFont::PreferNoHinting);
      return f;
    };
    const auto text = [&p](const QRectF& box, int flags, const std::string& t, const QFont& f) {
      p.save();
      p.scale(0.1, 0.1);
      p.setPen(Qt::black);
      p.setFont(f);
      p.drawText(QRectF(box.topLeft() * 10, box.size() * 10), flags, QString::fromStdString(t));
      p.restore();
    };
    const std::vector<double> widths = {24, 22, 22, 14, 17, 24, 18, 18, 18, 16, 14, 18, 14, 20};
    int page = 0;
    const auto pageFrame = [&] {
      if (page > 0) pdf.newPage();
      ++page;
      text(QRectF(margin, margin, width - 2 * margin, 8), Qt::AlignLeft | Qt::AlignTop, T("TITLE"),
           font(14, true));
      text(QRectF(margin, height - margin - 9, width - 2 * margin, 5), Qt::AlignHCenter,
           kProgramTitle, font(10, true));
      text(QRectF(margin, height - margin - 9, width - 2 * margin, 5), Qt::AlignRight,
           TextTable::ForWindow("TFANFORM").Caption("PAGELBL01A") + " " + std::to_string(page),
           font(10, false));
      text(QRectF(margin, height - margin - 4, width - 2 * margin, 4), Qt::AlignHCenter,
           "Cette estimation énergétique est basée sur les données disponibles, nous n’assumons "
           "aucune "
           "responsabilité pour l’exactitude des résultats fournis sur ce rapport.",
           font(6, true));
    };
    const auto rowLine = [&](double y, const std::vector<std::string>& cells, bool bold,
                             double lineHeight) {
      double x = margin;
      for (size_t c = 0; c < widths.size(); ++c) {
        const std::string cell = c < cells.size() ? cells[c] : std::string();
        const int align = c >= 6 || c == 4 ? Qt::AlignRight : Qt::AlignLeft;
        // A failed file's message runs over the row.
        const double w = (cells.size() == 2 && c == 1) ? width - margin - x : widths[c];
        // Headings wrap in their taller row; a value keeps to its line, cut with an ellipsis.
        const QFont f = font(bold ? 6.5 : 7, bold);
        const std::string shown =
            bold ? cell
                 : QFontMetricsF(f)
                       .elidedText(QString::fromStdString(cell), Qt::ElideRight, (w - 1) * 10)
                       .toStdString();
        text(QRectF(x + 0.5, y, w - 1, lineHeight),
             align | Qt::AlignTop | (bold ? Qt::TextWordWrap : 0), shown, f);
        x += widths[c];
        if (cells.size() == 2 && c == 1) break;
      }
    };
    const double top = margin + 12, bottom = height - margin - 12, headerHeight = 8, rowHeight = 5;
    const std::vector<std::string> headings = SummaryHeadings();
    double y = 0;
    const auto header = [&] {
      pageFrame();
      y = top;
      rowLine(y, headings, true, headerHeight);
      p.setPen(QPen(QColor(0xc0, 0xc0, 0xc0), 0.3));
      p.drawLine(QPointF(margin, y + headerHeight), QPointF(width - margin, y + headerHeight));
      y += headerHeight + 1;
    };
    header();
    for (const SummaryRow& r : s.rows) {
      if (y + rowHeight > bottom) header();  // the table goes on with its header repeated
      rowLine(y, SummaryRowTexts(r, sep), false, rowHeight);
      y += rowHeight;
    }
    for (const auto& totals : SummaryTotalsTexts(s, sep)) {
      if (y + rowHeight > bottom) header();
      p.setPen(QPen(Qt::black, 0.3));
      p.drawLine(QPointF(margin, y), QPointF(width - margin, y));
      rowLine(y + 0.5, totals, true, rowHeight);
      y += rowHeight + 1;
    }
    for (const std::string& note : Notes(s)) {
      if (y + rowHeight > bottom) header();
      text(QRectF(margin, y + 1, width - 2 * margin, rowHeight), Qt::AlignLeft, note,
           font(8, false));
      y += rowHeight;
    }
    // The curve on a page of its own.
    if (s.curve.size() > 1) {
      pageFrame();
      p.save();
      p.scale(0.1, 0.1);
      RenderChart(p, QRectF(margin * 10, top * 10, (width - 2 * margin) * 10, (bottom - top) * 10),
                  SiteCurveChart(s), ChartStyle::Line, Flat(), CurveOptions(sep));
      p.restore();
    }
    if (!p.end()) return false;
  }
  return device.write(bytes) == bytes.size();
}

bool WriteXlsx(const SiteSummary& s, QIODevice& device, std::string* error) {
  QTemporaryDir scratch;
  if (!scratch.isValid()) return false;
  const QByteArray path = QFile::encodeName(scratch.filePath("summary.xlsx"));
  lxw_workbook* book = workbook_new(path.constData());
  if (!book) return false;
  lxw_worksheet* sheet = workbook_add_worksheet(book, T("SHEET_SUMMARY").c_str());
  lxw_worksheet* inputs = workbook_add_worksheet(book, T("INPUTS").c_str());
  lxw_format* bold = workbook_add_format(book);
  format_set_bold(bold);
  format_set_text_wrap(bold);
  lxw_format* money = workbook_add_format(book);
  format_set_num_format(money, "#,##0");
  lxw_format* years = workbook_add_format(book);
  format_set_num_format(years, "0.00");
  lxw_format* one = workbook_add_format(book);
  format_set_num_format(one, "0.0");
  lxw_format* boldMoney = workbook_add_format(book);
  format_set_bold(boldMoney);
  format_set_num_format(boldMoney, "#,##0");
  lxw_format* boldYears = workbook_add_format(book);
  format_set_bold(boldYears);
  format_set_num_format(boldYears, "0.00");

  // Columns: file, project, customer, application, power, unit, baseline, currency, baseline
  // cost, drive cost, savings, drive cost (investment), savings + incentive, payback, kWh, CO2,
  // NPV, error.
  const std::vector<std::string> headings = {T("H_FILE"),          T("H_PROJECT"),
                                             T("H_CUSTOMER"),      T("H_APPLICATION"),
                                             T("H_POWER"),         "",
                                             T("H_BASELINE"),      "",
                                             T("H_BASELINE_COST"), T("H_DRIVE_COST"),
                                             T("H_SAVINGS"),       T("H_INVESTMENT"),
                                             T("H_DENOMINATOR"),   T("H_PAYBACK"),
                                             T("H_KWH"),           T("H_CO2"),
                                             T("H_NPV"),           T("H_ERROR")};
  for (size_t c = 0; c < headings.size(); ++c)
    worksheet_write_string(sheet, 0, lxw_col_t(c), headings[c].c_str(), bold);
  worksheet_freeze_panes(sheet, 1, 0);
  worksheet_set_column(sheet, 0, 2, 22, nullptr);
  worksheet_set_column(sheet, 6, 6, 28, nullptr);
  worksheet_set_column(sheet, 8, 16, 14, nullptr);
  lxw_row_t row = 1;
  for (const SummaryRow& r : s.rows) {
    worksheet_write_string(sheet, row, 0, BaseName(r.file).c_str(), nullptr);
    if (r.Loaded()) {
      worksheet_write_string(sheet, row, 1, r.projectName.c_str(), nullptr);
      worksheet_write_string(sheet, row, 2, r.customer.c_str(), nullptr);
      worksheet_write_string(sheet, row, 3, ApplicationText(r.application).c_str(), nullptr);
      worksheet_write_number(sheet, row, 4, r.motorPower, one);
      worksheet_write_string(sheet, row, 5, r.powerUnit.c_str(), nullptr);
      worksheet_write_string(sheet, row, 6, r.baselineName.c_str(), nullptr);
      worksheet_write_string(sheet, row, 7, r.currency.c_str(), nullptr);
      worksheet_write_number(sheet, row, 8, r.baselineAnnualCost, money);
      worksheet_write_number(sheet, row, 9, r.driveAnnualCost, money);
      worksheet_write_number(sheet, row, 10, r.annualSavings, money);
      worksheet_write_number(sheet, row, 11, r.investment, money);
      worksheet_write_number(sheet, row, 12, r.paybackDenominator, money);
      if (r.paybackYears)
        worksheet_write_number(sheet, row, 13, *r.paybackYears, years);
      else
        worksheet_write_string(sheet, row, 13, T("NEVER").c_str(), nullptr);
      worksheet_write_number(sheet, row, 14, r.savedKWh, money);
      worksheet_write_number(sheet, row, 15, r.savedCO2Tonnes, one);
      worksheet_write_number(sheet, row, 16, r.npv, money);
    } else {
      worksheet_write_string(sheet, row, 17, r.error.c_str(), nullptr);
    }
    ++row;
  }
  // Totals as formulas, one row per currency (SUMIF over the currency column).
  const lxw_row_t last = row;  // 1-based row number of the last data row
  for (const CurrencyTotals& t : s.totals) {
    worksheet_write_string(sheet, row, 0,
                           (s.totals.size() > 1 ? T("TOTAL_IN") + t.currency : T("TOTAL")).c_str(),
                           bold);
    worksheet_write_string(sheet, row, 7, t.currency.c_str(), bold);
    // An exact match of the currency (SUMIF would read * and ? as wildcards and ignore case),
    // its quotes doubled inside the formula's string.
    std::string currency;
    for (char c : t.currency) currency += c == '"' ? std::string("\"\"") : std::string(1, c);
    const auto sum = [&](const char* column, double value) {
      const std::string formula = "=SUMPRODUCT(EXACT($H$2:$H$" + std::to_string(last) + ",\"" +
                                  currency + "\")*" + column + "$2:" + column + "$" +
                                  std::to_string(last) + ")";
      return std::pair{formula, value};
    };
    const std::pair<const char*, lxw_col_t> summed[] = {{"K", 10}, {"L", 11}, {"M", 12},
                                                        {"O", 14}, {"P", 15}, {"Q", 16}};
    const double values[] = {t.annualSavings, t.investment,     t.paybackDenominator,
                             t.savedKWh,      t.savedCO2Tonnes, t.npv};
    for (size_t k = 0; k < 6; ++k) {
      const auto [formula, value] = sum(summed[k].first, values[k]);
      worksheet_write_formula_num(sheet, row, summed[k].second, formula.c_str(), boldMoney, value);
    }
    const std::string payback = "=IF(M" + std::to_string(row + 1) + ">0,L" +
                                std::to_string(row + 1) + "/M" + std::to_string(row + 1) + ",\"" +
                                T("NEVER") + "\")";
    if (t.paybackYears)
      worksheet_write_formula_num(sheet, row, 13, payback.c_str(), boldYears, *t.paybackYears);
    else
      worksheet_write_formula_str(sheet, row, 13, payback.c_str(), boldYears, T("NEVER").c_str());
    ++row;
  }
  // The inputs of each project.
  const char* inputNames[19] = {"A1-01", "A1-02", "A1-03", "A1-04", "A1-05", "A1-06", "A1-07",
                                "A1-08", "A1-09", "A1-10", "A1-11", "A1-12", "A1-13", "A1-14",
                                "A1-15", "A1-16", "A1-17", "A1-18", "A1-19"};
  worksheet_write_string(inputs, 0, 0, T("H_FILE").c_str(), bold);
  for (int c = 0; c < 19; ++c)
    worksheet_write_string(inputs, 0, lxw_col_t(c + 1), inputNames[c], bold);
  worksheet_freeze_panes(inputs, 1, 1);
  lxw_row_t inputRow = 1;
  for (const SummaryRow& r : s.rows) {
    if (!r.Loaded()) continue;
    worksheet_write_string(inputs, inputRow, 0, BaseName(r.file).c_str(), nullptr);
    for (int c = 0; c < 19; ++c)
      worksheet_write_number(inputs, inputRow, lxw_col_t(c + 1), r.inputs[size_t(c)], nullptr);
    ++inputRow;
  }
  const lxw_error result = workbook_close(book);
  if (result != LXW_NO_ERROR) {
    if (error) *error = lxw_strerror(result);
    return false;
  }
  QFile written(QString::fromLocal8Bit(path));
  if (!written.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = written.readAll();
  return device.write(bytes) == bytes.size();
}

}  // namespace

std::optional<SummaryFormat> SummaryFormatFromName(const std::string& name) {
  std::string lower = name;
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "pdf") return SummaryFormat::Pdf;
  if (lower == "html" || lower == "htm") return SummaryFormat::Html;
  if (lower == "csv") return SummaryFormat::Csv;
  if (lower == "xlsx") return SummaryFormat::Xlsx;
  return std::nullopt;
}

std::string SummaryJson(const SiteSummary& s) {
  const auto maybe = [](const std::optional<double>& v) {
    return v ? JsonNumber(*v) : std::string("null");
  };
  std::string o = "{\"rows\": [";
  for (size_t i = 0; i < s.rows.size(); ++i) {
    const SummaryRow& r = s.rows[i];
    if (i) o += ",\n  ";
    o +=
        "{\"file\": " + JsonString(r.file) + ", \"baseline\": " + JsonString(MethodKey(r.baseline));
    if (r.Loaded()) {
      o += ", \"projectName\": " + JsonString(r.projectName) +
           ", \"customer\": " + JsonString(r.customer) + ", \"application\": " +
           JsonString(r.application == ApplicationType::Pump ? "pump" : "fan") +
           ", \"motorPower\": " + JsonNumber(r.motorPower) +
           ", \"powerUnit\": " + JsonString(r.powerUnit) +
           ", \"currency\": " + JsonString(r.currency) +
           ", \"baselineAnnualCost\": " + JsonNumber(r.baselineAnnualCost) +
           ", \"driveAnnualCost\": " + JsonNumber(r.driveAnnualCost) +
           ", \"annualSavings\": " + JsonNumber(r.annualSavings) +
           ", \"investment\": " + JsonNumber(r.investment) +
           ", \"paybackYears\": " + maybe(r.paybackYears) +
           ", \"savedKWh\": " + JsonNumber(r.savedKWh) +
           ", \"savedCO2Tonnes\": " + JsonNumber(r.savedCO2Tonnes) +
           ", \"npv\": " + JsonNumber(r.npv) + ", \"error\": null}";
    } else {
      o += ", \"baselineAnnualCost\": null, \"driveAnnualCost\": null, \"annualSavings\": null, "
           "\"investment\": null, "
           "\"paybackYears\": null, \"error\": " +
           JsonString(r.error) + "}";
    }
  }
  o += "],\n \"totals\": ";
  const auto totals = [&](const CurrencyTotals& t) {
    return "{\"currency\": " + JsonString(t.currency) +
           ", \"projects\": " + std::to_string(t.projects) +
           ", \"annualSavings\": " + JsonNumber(t.annualSavings) +
           ", \"investment\": " + JsonNumber(t.investment) +
           ", \"paybackYears\": " + maybe(t.paybackYears) +
           ", \"savedKWh\": " + JsonNumber(t.savedKWh) +
           ", \"savedCO2Tonnes\": " + JsonNumber(t.savedCO2Tonnes) +
           ", \"npv\": " + JsonNumber(t.npv) + "}";
  };
  o += s.totals.empty()
           ? std::string("{\"annualSavings\": 0, \"investment\": 0, \"paybackYears\": null}")
           : totals(s.totals[0]);
  o += ",\n \"totalsByCurrency\": [";
  for (size_t i = 0; i < s.totals.size(); ++i) o += (i ? ", " : "") + totals(s.totals[i]);
  o += "], \"mixedPowerUnits\": " + std::string(s.mixedPowerUnits ? "true" : "false") + "}\n";
  return o;
}

std::string SummaryCsv(const SiteSummary& s, const Separators& sep) {
  const char delimiter = sep.decimal == "," ? ';' : ',';
  const Separators plain{sep.decimal, ""};
  // Texts from project files that a spreadsheet would run as formulas are written as texts.
  const auto text = [](const std::string& v) {
    return !v.empty() && std::string("=+-@\t\r").find(v[0]) != std::string::npos ? "'" + v : v;
  };
  const auto field = [delimiter](const std::string& v) {
    if (v.find_first_of(std::string("\"\r\n") + delimiter) == std::string::npos) return v;
    std::string out = "\"";
    for (char c : v) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
  };
  const auto num = [&plain](double v, int decimals) { return FormatFixed(v, decimals, plain); };
  std::vector<std::string> headings = {
      T("H_FILE"),    T("H_PROJECT"),    T("H_CUSTOMER"), T("H_APPLICATION"),   T("H_POWER"),
      "unit",         T("H_BASELINE"),   "currency",      T("H_BASELINE_COST"), T("H_DRIVE_COST"),
      T("H_SAVINGS"), T("H_INVESTMENT"), T("H_PAYBACK"),  T("H_KWH"),           T("H_CO2"),
      T("H_NPV"),     T("H_ERROR")};
  std::string out;
  const auto line = [&](const std::vector<std::string>& cells) {
    for (size_t i = 0; i < cells.size(); ++i)
      out += (i ? std::string(1, delimiter) : std::string()) + field(cells[i]);
    out += "\r\n";
  };
  line(headings);
  for (const SummaryRow& r : s.rows) {
    if (!r.Loaded()) {
      line({text(r.file), "", "", "", "", "", MethodKey(r.baseline), "", "", "", "", "", "", "", "",
            "", text(r.error)});
      continue;
    }
    line({text(r.file), text(r.projectName), text(r.customer), ApplicationText(r.application),
          num(r.motorPower, 1), r.powerUnit, text(r.baselineName), text(r.currency),
          num(r.baselineAnnualCost, 2), num(r.driveAnnualCost, 2), num(r.annualSavings, 2),
          num(r.investment, 2), r.paybackYears ? num(*r.paybackYears, 3) : T("NEVER"),
          num(r.savedKWh, 0), num(r.savedCO2Tonnes, 3), num(r.npv, 2), ""});
  }
  for (const CurrencyTotals& t : s.totals)
    line({s.totals.size() > 1 ? T("TOTAL_IN") + t.currency : T("TOTAL"), "", "", "", "", "", "",
          t.currency, "", "", num(t.annualSavings, 2), num(t.investment, 2),
          t.paybackYears ? num(*t.paybackYears, 3) : T("NEVER"), num(t.savedKWh, 0),
          num(t.savedCO2Tonnes, 3), num(t.npv, 2), ""});
  return out;
}

std::string SummaryHtml(const SiteSummary& s, const Separators& sep) {
  std::string html =
      "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"fr\">\n<head>\n<meta "
      "charset=\"utf-8\"/>\n"
      "<title>" +
      HtmlEscape(T("TITLE")) +
      "</title>\n<style>\nbody{font-family:Arial,'Liberation Sans',sans-serif;"
      "font-size:10pt;margin:10mm}\ntable{border-collapse:collapse}\nth,td{border:1px solid "
      "#c0c0c0;padding:2px 5px;"
      "vertical-align:top}\nth{background:#e6eef7;text-align:left}\ntd.n{text-align:right;white-"
      "space:nowrap}\n"
      "tr.total td{font-weight:bold;border-top:2px solid "
      "#000}\n.footer{text-align:center;font-size:6pt;font-weight:bold;"
      "margin-top:8mm}\n</style>\n</head>\n<body>\n<h1>" +
      HtmlEscape(T("TITLE")) + "</h1>\n<table>\n<tr>";
  for (const std::string& h : SummaryHeadings()) html += "<th>" + HtmlEscape(h) + "</th>";
  html += "</tr>\n";
  for (const SummaryRow& r : s.rows) {
    const std::vector<std::string> cells = SummaryRowTexts(r, sep);
    html += "<tr>";
    if (cells.size() == 2) {
      html += "<td>" + HtmlEscape(cells[0]) + "</td><td colspan=\"13\">" + HtmlEscape(cells[1]) +
              "</td>";
    } else {
      for (size_t c = 0; c < cells.size(); ++c)
        html += std::string(c >= 6 || c == 4 ? "<td class=\"n\">" : "<td>") + HtmlEscape(cells[c]) +
                "</td>";
    }
    html += "</tr>\n";
  }
  for (const auto& cells : SummaryTotalsTexts(s, sep)) {
    html += "<tr class=\"total\">";
    for (size_t c = 0; c < cells.size(); ++c)
      html += std::string(c >= 6 ? "<td class=\"n\">" : "<td>") + HtmlEscape(cells[c]) + "</td>";
    html += "</tr>\n";
  }
  html += "</table>\n";
  for (const std::string& note : Notes(s)) html += "<p>" + HtmlEscape(note) + "</p>\n";
  if (s.curve.size() > 1) {
    const QImage curve = RenderChartImage(QSize(900, 420), SiteCurveChart(s), ChartStyle::Line,
                                          Flat(), CurveOptions(sep));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    curve.save(&buffer, "PNG");
    html += "<p><img alt=\"" + HtmlEscape(T("CURVE_TITLE")) + "\" src=\"data:image/png;base64," +
            png.toBase64().toStdString() + "\"/></p>\n";
  }
  html += "<p class=\"footer\">" + HtmlEscape(kProgramTitle) + "</p>\n</body>\n</html>\n";
  return html;
}

bool WriteSummary(const SiteSummary& s, SummaryFormat format, const std::string& path,
                  const Separators& sep, std::string* error) {
  return WriteUserFile(
      path,
      [&](QIODevice& device) {
        switch (format) {
          case SummaryFormat::Pdf:
            return WritePdf(s, sep, device);
          case SummaryFormat::Xlsx:
            return WriteXlsx(s, device, error);
          case SummaryFormat::Html:
            return WriteText(device, SummaryHtml(s, sep));
          case SummaryFormat::Csv:
            return WriteText(device, SummaryCsv(s, sep));
        }
        return false;
      },
      error);
}

}  // namespace wattora

// HTML: one self-contained page, each report page a box of paper size with its objects placed
// absolutely in millimetres, as on paper; pictures embedded as PNG data. Written as XHTML
// syntax so that any XML reader can check it.
#include <QBuffer>
#include <charconv>
#include <optional>
#include <string>

#include "core/product.h"
#include "report/report_export.h"
#include "report/report_page.h"
#include "report/report_text.h"

namespace wattora {
namespace {

// CSS wants a decimal point whatever the user's language: never the C library's printf, which
// follows the locale Qt sets from the user's.
std::string Decimal(double value, std::optional<int> decimals) {
  char text[32];
  const auto r =
      decimals ? std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, *decimals)
               : std::to_chars(text, text + sizeof text, value);
  return std::string(text, r.ptr);
}

std::string Mm(double value) {
  return Decimal(value, 2) + "mm";
}

std::string Place(const QRectF& mm) {
  return "left:" + Mm(mm.left()) + ";top:" + Mm(mm.top()) + ";width:" + Mm(mm.width()) +
         ";height:" + Mm(mm.height()) + ";";
}

std::string Colour(const std::string& name) {
  const QColor c = ReportColour(name);
  return c.name().toStdString();
}

std::string TextObject(const PreparedObject& p) {
  const ReportObject& o = *p.object;
  bool oneLine = false;
  const QRectF box = TextRectMm(p, &oneLine);
  std::string style = Place(box) + "font-size:" + Decimal(p.FontSize(), std::nullopt) + "pt;";
  if (!oneLine) style += "overflow:hidden;";
  if (o.bold) style += "font-weight:bold;";
  if (o.underline) style += "text-decoration:underline;";
  if (o.align == ReportAlign::Right)
    style += "text-align:right;";
  else if (o.align == ReportAlign::PageCentre)
    style += "text-align:center;";
  if (oneLine) style += "white-space:pre;";
  return "<div class=\"t\" id=\"" + HtmlEscape(o.name) + "\" style=\"" + style + "\">" +
         HtmlEscape(p.text.toStdString()) + "</div>\n";
}

std::string RectObject(const PreparedObject& p) {
  const ReportObject& o = *p.object;
  std::string style = Place(PaperRectMm(o));
  if (!o.frame.empty()) style += "border:0.26mm solid " + Colour(o.frame) + ";";
  if (!o.fill.empty()) style += "background:" + Colour(o.fill) + ";";
  return "<div class=\"r\" style=\"" + style + "\"></div>\n";
}

std::string PictureObject(const PreparedObject& p) {
  const QByteArray png = ObjectPng(p).png;
  return "<img class=\"p\" id=\"" + HtmlEscape(p.object->name) + "\" alt=\"\" style=\"" +
         Place(PictureRectMm(p)) + "\" src=\"data:image/png;base64," +
         png.toBase64().toStdString() + "\"/>\n";
}

}  // namespace

bool WriteReportHtml(const PreparedReport& report, QIODevice& device, PageRange range) {
  std::string html =
      "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"fr\">\n<head>\n"
      "<meta charset=\"utf-8\"/>\n<meta name=\"generator\" content=\"" +
      HtmlEscape(kProgramTitle) +
      "\"/>\n"
      "<title>" +
      HtmlEscape(kProgramTitle) +
      "</title>\n<style>\n"
      "body{margin:0;padding:0}\n"
      ".page{position:relative;width:215.9mm;height:279.4mm;overflow:hidden;"
      "page-break-after:always;break-after:page}\n"
      ".page+.page{border-top:1px dashed #c0c0c0}\n"
      ".t,.r,.p{position:absolute;margin:0;padding:0;box-sizing:border-box}\n"
      ".t{font-family:" +
      std::string(kHtmlFontStack) +
      ";line-height:1.15;"
      "white-space:pre-wrap;color:#000}\n"
      "@media print{.page+.page{border-top:none}}\n"
      "</style>\n</head>\n<body>\n";
  html += PagesMarkup(
      report, range,
      {[](int page) { return "<div class=\"page\" id=\"page" + std::to_string(page) + "\">\n"; },
       [](int) { return std::string("</div>\n"); }, TextObject, RectObject, PictureObject});
  html += "</body>\n</html>\n";
  return WriteText(device, html);
}

}  // namespace wattora

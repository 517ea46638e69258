#pragma once
// What the text formats (RTF, HTML) share: the escaping of report texts and the walk over
// the pages that turns each visible object into markup.
#include <QIODevice>
#include <QString>
#include <functional>
#include <string>
#include <string_view>

#include "report/report_export.h"

namespace wattora {

// Markup for a page's start and end, and for each kind of object.
struct ObjectMarkup {
  std::function<std::string(int page)> pageStart;
  std::function<std::string(int page)> pageEnd;
  std::function<std::string(const PreparedObject&)> text, rect, picture;
};

// The markup of pages range.first..range.last, objects in printing order; hidden objects and
// texts without text give none.
std::string PagesMarkup(const PreparedReport& report, PageRange range, const ObjectMarkup& markup);

// The whole text to the device; false on a short write.
bool WriteText(QIODevice& device, const std::string& text);

// The text every format can hold: CR LF, a lone CR and the other line breaks become one
// line break; other control characters, U+FFFE, U+FFFF and lone surrogates are dropped.
QString CleanReportText(const QString& text);

// RTF: \, { and } escaped, line breaks as \line, tabs as \tab, every character outside ASCII
// as \uN (UTF-16 units, signed, as RTF wants) followed by its Windows-1252 byte (\'xx).
std::string RtfEscape(std::string_view utf8);

// HTML: &, <, >, " and ' as entities; the text otherwise unchanged (valid UTF-8 assumed,
// invalid bytes replaced by U+FFFD).
std::string HtmlEscape(std::string_view utf8);

}  // namespace wattora

#include "report/report_text.h"

#include <QString>
#include <cstdio>

#include "core/cp1252.h"

namespace wattora {

namespace {

bool IsLineBreak(char16_t u) {
  return u == '\n' || u == '\r' || u == 0x0b || u == 0x0c || u == 0x85 || u == 0x2028 ||
         u == 0x2029;
}

// Code points no markup may carry: controls other than tab and line breaks, and the
// non-characters U+FFFE and U+FFFF.
bool IsForbidden(char16_t u) {
  return (u < 0x20 && u != '\t') || u == 0x7f || u == 0xfffe || u == 0xffff;
}

}  // namespace

QString CleanReportText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t u = text[i].unicode();
    if (IsLineBreak(u)) {
      if (u == '\r' && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
      out += QLatin1Char('\n');
    } else if (QChar::isHighSurrogate(u)) {
      if (i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        out += text[i];
        out += text[++i];
      }
    } else if (!QChar::isLowSurrogate(u) && !IsForbidden(u)) {
      out += text[i];
    }
  }
  return out;
}

std::string RtfEscape(std::string_view utf8) {
  const QString text = CleanReportText(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
  std::string out;
  out.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == '\\' || u == '{' || u == '}') {
      out += '\\';
      out += char(u);
    } else if (u == '\n') {
      out += "\\line ";
    } else if (u == '\t') {
      out += "\\tab ";
    } else if (u >= 0x20 && u < 0x80) {
      out += char(u);
    } else if (u >= 0x80) {
      // The Unicode character, then its Windows-1252 form for readers without Unicode (and
      // as what \uc1 skips); "?" where the code page lacks it.
      const QString one(c);
      const std::string ansi = c.isSurrogate() ? std::string("?") : Utf8ToCp1252(one.toStdString());
      char fallback[8];
      std::snprintf(fallback, sizeof fallback, "\\'%02x",
                    static_cast<unsigned char>(ansi.empty() ? '?' : ansi[0]));
      out += "\\u" + std::to_string(int(int16_t(u))) + fallback;
    }
  }
  return out;
}

std::string HtmlEscape(std::string_view utf8) {
  const QString text = CleanReportText(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
  return text.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&#39;")).toStdString();
}

std::string PagesMarkup(const PreparedReport& report, PageRange range, const ObjectMarkup& markup) {
  std::string out;
  for (int page = range.first; page <= std::min(range.last, report.PageCount()); ++page) {
    if (markup.pageStart) out += markup.pageStart(page);
    for (const PreparedObject& p : report.pages.at(page - 1)) {
      if (!p.visible) continue;
      switch (p.object->kind) {
        case ReportObjectKind::Text:
          if (!p.text.isEmpty()) out += markup.text(p);
          break;
        case ReportObjectKind::Rect:
          out += markup.rect(p);
          break;
        case ReportObjectKind::Picture:
          out += markup.picture(p);
          break;
      }
    }
    if (markup.pageEnd) out += markup.pageEnd(page);
  }
  return out;
}

bool WriteText(QIODevice& device, const std::string& text) {
  return device.write(text.data(), qint64(text.size())) == qint64(text.size());
}

}  // namespace wattora

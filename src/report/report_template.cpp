#include "report/report_template.h"

#include <QFile>
#include <charconv>
#include <mutex>

#include "core/parameters.h"

namespace wattora {

namespace {

std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (true) {
    const size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return fields;
}

bool ReadNumber(std::string_view text, double& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

bool ReadInt(std::string_view text, int& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

std::string Unescape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::optional<ReportObject> ParseObject(std::string_view line) {
  const std::vector<std::string_view> f = SplitTabs(line);
  if (f.size() != 13) return std::nullopt;
  ReportObject o;
  if (!ReadInt(f[0], o.page) || (o.page != 1 && o.page != 2) || f[1].empty()) return std::nullopt;
  o.name = f[1];
  if (f[2] == "text")
    o.kind = ReportObjectKind::Text;
  else if (f[2] == "picture")
    o.kind = ReportObjectKind::Picture;
  else if (f[2] == "rect")
    o.kind = ReportObjectKind::Rect;
  else
    return std::nullopt;
  if (!ReadNumber(f[3], o.left) || !ReadNumber(f[4], o.top) || !ReadNumber(f[5], o.width) ||
      !ReadNumber(f[6], o.height) || !ReadInt(f[7], o.fontSize))
    return std::nullopt;
  if (f[8] != "-") {
    for (char c : f[8]) {
      if (c == 'b')
        o.bold = true;
      else if (c == 'u')
        o.underline = true;
      else
        return std::nullopt;
    }
  }
  if (f[9] == "L")
    o.align = ReportAlign::Left;
  else if (f[9] == "R")
    o.align = ReportAlign::Right;
  else if (f[9] == "P")
    o.align = ReportAlign::PageCentre;
  else
    return std::nullopt;
  if (f[10] != "0" && f[10] != "1") return std::nullopt;
  o.grows = f[10] == "1";
  if (f[11] != "-") o.frame = f[11];
  const std::string_view last = f[12];
  if (o.kind == ReportObjectKind::Rect && last.starts_with("fill="))
    o.fill = last.substr(5);
  else if (o.kind == ReportObjectKind::Text && last != "-")
    o.text = Unescape(last);
  return o;
}

}  // namespace

const ReportObject* ReportTemplate::Find(std::string_view name) const {
  for (const ReportObject& o : objects)
    if (o.name == name) return &o;
  return nullptr;
}

std::optional<ReportTemplate> ParseReportTemplate(std::string_view text, std::string* error) {
  ReportTemplate t;
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    std::optional<ReportObject> object = ParseObject(line);
    if (!object || t.Find(object->name)) {
      if (error) *error = "REPORT TEMPLATE LINE " + std::to_string(number);
      return std::nullopt;
    }
    t.objects.push_back(std::move(*object));
  }
  return t;
}

const ReportTemplate& EnergyReportTemplate(FatalErrorSink& sink) {
  static ReportTemplate parsed;
  static std::once_flag once;
  std::call_once(once, [&sink] {
    QFile file(QStringLiteral(":/report/energy_report.tsv"));
    if (!file.open(QIODevice::ReadOnly)) {
      sink.Fatal("REPORT TEMPLATE MISSING");
      return;
    }
    const QByteArray bytes = file.readAll();
    std::string error;
    std::optional<ReportTemplate> t =
        ParseReportTemplate(std::string_view(bytes.constData(), size_t(bytes.size())), &error);
    if (!t) {
      sink.Fatal(error);
      return;
    }
    parsed = std::move(*t);
  });
  return parsed;
}

}  // namespace wattora

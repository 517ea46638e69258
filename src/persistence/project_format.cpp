#include "persistence/project_format.h"

#include <QDate>
#include <QLocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/cp1252.h"
#include "core/numbers.h"

namespace wattora {

namespace {

std::string PadTo(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

const char* ApplicationName(ApplicationType a) {
  switch (a) {
    case ApplicationType::Pump:
      return "PUMP";
    case ApplicationType::CoolingTower:
      return "COOLING TOWER";
    default:
      return "FAN";
  }
}

std::string_view TrimSpaces(std::string_view line) {
  const size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// `t` equals the upper-case ASCII `name`, letters of `t` in either case.
bool SameUpper(std::string_view t, std::string_view name) {
  if (t.size() != name.size()) return false;
  for (size_t i = 0; i < t.size(); ++i)
    if (Upper(t[i]) != name[i]) return false;
  return true;
}

bool StartsUpper(std::string_view t, std::string_view prefix) {
  return t.size() >= prefix.size() && SameUpper(t.substr(0, prefix.size()), prefix);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

LineClass ClassifyParameterLine(std::string_view t, ProjectReaderState& s) {
  if (t.empty()) return LineClass::Ignore;
  if (t.size() < 12) return LineClass::NotAParameter;
  // 1-based positions as in the file layout.
  const auto at = [&](size_t pos) { return Upper(t[pos - 1]); };
  if (at(1) != 'P' || at(6) != 'A' || at(7) != '1' || at(8) != '-' || !IsDigit(at(9)) ||
      !IsDigit(at(10)))
    return LineClass::NotAParameter;
  s.listLetter = at(6);
  s.listDigit = at(7);
  s.codeText = t.substr(8, 2);
  s.codeNumber = (t[8] - '0') * 10 + (t[9] - '0');

  int number = 0;
  bool anyDigit = false;
  for (size_t pos = 2;; ++pos) {
    if (pos > 5) return LineClass::Malformed;
    const char c = at(pos);
    if (IsDigit(c)) {
      number = number * 10 + (c - '0');
      anyDigit = true;
      continue;
    }
    if (c == ',' || c == ':' || c == '=') break;
    return LineClass::Malformed;
  }
  size_t end = 12;
  for (;; ++end) {
    if (end > 20 || end > t.size()) return LineClass::Malformed;
    const char c = at(end);
    if (IsDigit(c) || c == '-' || c == '.') continue;
    if (c != ';' || end == 12) return LineClass::Malformed;
    break;
  }
  const std::string_view value = t.substr(11, end - 12);
  // A value such as "1-2" or "." is no number: malformed rather than a crash.
  size_t consumed = 0;
  s.value = ReadDotNumber(value, &consumed);
  if (consumed != value.size() || !std::isfinite(s.value)) return LineClass::Malformed;
  s.parameterNumber = anyDigit ? number : 0;
  if (s.parameterNumber == 0) return LineClass::ZeroParameterNumber;
  return LineClass::ParameterValue;
}

}  // namespace

ProjectFileContent ContentOf(const Workspace& ws) {
  ProjectFileContent c;
  c.application = ws.project.application;
  c.powerUnitIsKw = ws.settings.powerUnitIsKw;
  c.currencySelection = ws.settings.currencySelection;
  c.customCurrency = ws.settings.customCurrency;
  for (int i = 0; i < 10; ++i) c.info[i] = ws.customer[i];
  c.info[10] = ws.configFields.customTitle1;
  c.info[11] = ws.configFields.customTitle2;
  c.driveModel = ws.driveModel;
  return c;
}

std::string FormatParameterLine(const Parameter& p, int position) {
  char number[16];
  std::snprintf(number, sizeof number, "P%03d=", position);
  std::string line = number;
  line += p.listLetter;
  line += p.listDigit;
  char code[16];
  std::snprintf(code, sizeof code, "-%02u=", static_cast<unsigned>(p.codeNumber));
  line += code;
  line += PadTo(FormatFixed(p.value, p.Decimals(), Separators{".", ""}) + ";", 15);
  line += PadTo(p.unitText, 7);
  line += p.name;
  return line;
}

std::string FormatProjectFile(const ParameterTable& table, const ProjectFileContent& content,
                              const std::string& date) {
  std::string out;
  const auto line = [&out](const std::string& text) {
    out += text;
    out += "\r\n";
  };
  line("[FILE INFO]");
  line("");
  line(std::string("FILE TYPE  : ") + kFileMarker + " " + kProgramVersion);
  line("DATE       : " + date);
  if (!content.driveModel.IsDefault()) {
    line(std::string(kStaticHeadLine) + std::to_string(content.driveModel.staticHeadPercent));
    line(std::string(kPartLoadLine) + std::string(content.driveModel.partLoad ? "1" : "0"));
  }
  line("");
  line("[APPLICATION]");
  line("");
  line(ApplicationName(content.application));
  line("");
  line("[POWER]");
  line("");
  line(content.powerUnitIsKw ? "KW" : "HP");
  line("");
  line("[CURRENCY MODE]");
  line("");
  line(std::to_string(content.currencySelection));
  line("");
  line("[CUSTOM CURRENCY]");
  line("");
  line(content.customCurrency);
  line("");
  line("[DATA ENERGY SAVER]");
  line("");
  for (int n = 1; n <= table.Count(); ++n) line(FormatParameterLine(table[n], n));
  line("");
  line("[INFO]");
  for (const std::string& text : content.info) {
    // A line break inside a field would split the record; keep it on one line.
    std::string flat = text;
    for (char& c : flat)
      if (c == '\r' || c == '\n') c = ' ';
    line(flat);
  }
  return out;
}

std::string TodayShortDate() {
  return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
}

LineClass ClassifyProjectLine(std::string_view line, ProjectReaderState& s) {
  // Every word the format knows is ASCII: the bytes are compared as they are, and only the
  // texts kept (custom currency, information) are converted from Windows-1252.
  const std::string_view t = TrimSpaces(line);
  static constexpr std::pair<std::string_view, ProjectSection> kHeaders[] = {
      {"[DATA ENERGY SAVER]", ProjectSection::DataEnergySaver},
      {"[APPLICATION]", ProjectSection::Application},
      {"[FILE INFO]", ProjectSection::FileInfo},
      {"[INFO]", ProjectSection::Info},
      {"[POWER]", ProjectSection::Power},
      {"[CURRENCY MODE]", ProjectSection::CurrencyMode},
      {"[CUSTOM CURRENCY]", ProjectSection::CustomCurrency}};
  if (!t.empty() && t.front() == '[')
    for (const auto& [name, section] : kHeaders) {
      if (SameUpper(t, name)) {
        s.section = section;
        return LineClass::Header;
      }
    }
  switch (s.section) {
    case ProjectSection::Power:
      if (SameUpper(t, "KW")) return LineClass::PowerKw;
      if (SameUpper(t, "HP")) return LineClass::PowerHp;
      return LineClass::Ignore;
    case ProjectSection::CurrencyMode:
      if (t.size() == 1 && t[0] >= '0' && t[0] <= '3')
        return static_cast<LineClass>(int(LineClass::Currency0) + (t[0] - '0'));
      return LineClass::Ignore;
    case ProjectSection::CustomCurrency:
      if (t.empty()) return LineClass::Ignore;
      s.remembered = CutCharacters(Cp1252ToUtf8(line), 60);
      return LineClass::CustomCurrency;
    case ProjectSection::Application:
      if (SameUpper(t, "FAN")) return LineClass::ApplicationFan;
      if (SameUpper(t, "PUMP")) return LineClass::ApplicationPump;
      if (SameUpper(t, "COOLING TOWER")) return LineClass::ApplicationCoolingTower;
      return LineClass::Ignore;
    case ProjectSection::DataEnergySaver:
      // The layout's positions count characters, one byte each in the file's code page.
      return ClassifyParameterLine(t, s);
    case ProjectSection::FileInfo: {
      // A value that is not a whole number in range is no model: the line is ignored.
      const auto whole = [&t, &s](std::string_view prefix, int most) {
        const std::string_view rest = t.substr(prefix.size());
        if (rest.empty() || rest.size() > 2) return false;
        int v = 0;
        for (char c : rest) {
          if (c < '0' || c > '9') return false;
          v = v * 10 + (c - '0');
        }
        if (v > most) return false;
        s.number = v;
        return true;
      };
      if (StartsUpper(t, kStaticHeadLine))
        return whole(kStaticHeadLine, DriveModel::kMaxStaticHeadPercent) ? LineClass::StaticHead
                                                                         : LineClass::Ignore;
      if (StartsUpper(t, kPartLoadLine))
        return whole(kPartLoadLine, 1) ? LineClass::PartLoad : LineClass::Ignore;
      return LineClass::Ignore;
    }
    case ProjectSection::Info:
      if (s.informationLines >= 14) return LineClass::Ignore;
      s.remembered = CutCharacters(CutCharacters(Cp1252ToUtf8(line), 80), 60);
      ++s.informationLines;
      return LineClass::Information;
    default:
      return LineClass::Ignore;
  }
}

}  // namespace wattora

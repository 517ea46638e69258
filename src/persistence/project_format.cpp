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

std::string TrimSpacesUpper(const std::string& line) {
  const size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const size_t last = line.find_last_not_of(' ');
  std::string t = line.substr(first, last - first + 1);
  for (char& c : t)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return t;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

LineClass ClassifyParameterLine(const std::string& t, ProjectReaderState& s) {
  if (t.empty()) return LineClass::Ignore;
  if (t.size() < 12) return LineClass::NotAParameter;
  // 1-based positions as in the file layout.
  const auto at = [&](size_t pos) { return t[pos - 1]; };
  if (at(1) != 'P' || at(6) != 'A' || at(7) != '1' || at(8) != '-' || !IsDigit(at(9)) ||
      !IsDigit(at(10)))
    return LineClass::NotAParameter;
  s.listLetter = at(6);
  s.listDigit = at(7);
  s.codeText = t.substr(8, 2);
  s.codeNumber = std::atoi(s.codeText.c_str());

  std::string number;
  for (size_t pos = 2;; ++pos) {
    if (pos > 5) return LineClass::Malformed;
    const char c = at(pos);
    if (IsDigit(c)) {
      number += c;
      continue;
    }
    if (c == ',' || c == ':' || c == '=') break;
    return LineClass::Malformed;
  }
  std::string value;
  for (size_t pos = 12;; ++pos) {
    if (pos > 20 || pos > t.size()) return LineClass::Malformed;
    const char c = at(pos);
    if (IsDigit(c) || c == '-' || c == '.') {
      value += c;
      continue;
    }
    if (c != ';' || value.empty()) return LineClass::Malformed;
    break;
  }
  // A value such as "1-2" or "." is no number: malformed rather than a crash.
  size_t consumed = 0;
  s.value = ReadDotNumber(value, &consumed);
  if (consumed != value.size() || !std::isfinite(s.value)) return LineClass::Malformed;
  s.parameterNumber = number.empty() ? 0 : std::atoi(number.c_str());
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
    line(kStaticHeadLine + std::to_string(content.driveModel.staticHeadPercent));
    line(kPartLoadLine + std::string(content.driveModel.partLoad ? "1" : "0"));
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

LineClass ClassifyProjectLine(const std::string& line, ProjectReaderState& s) {
  const std::string t = TrimSpacesUpper(line);
  static const std::pair<const char*, ProjectSection> kHeaders[] = {
      {"[DATA ENERGY SAVER]", ProjectSection::DataEnergySaver},
      {"[APPLICATION]", ProjectSection::Application},
      {"[FILE INFO]", ProjectSection::FileInfo},
      {"[INFO]", ProjectSection::Info},
      {"[POWER]", ProjectSection::Power},
      {"[CURRENCY MODE]", ProjectSection::CurrencyMode},
      {"[CUSTOM CURRENCY]", ProjectSection::CustomCurrency}};
  for (const auto& [name, section] : kHeaders) {
    if (t == name) {
      s.section = section;
      return LineClass::Header;
    }
  }
  switch (s.section) {
    case ProjectSection::Power:
      if (t == "KW") return LineClass::PowerKw;
      if (t == "HP") return LineClass::PowerHp;
      return LineClass::Ignore;
    case ProjectSection::CurrencyMode:
      if (t == "0") return LineClass::Currency0;
      if (t == "1") return LineClass::Currency1;
      if (t == "2") return LineClass::Currency2;
      if (t == "3") return LineClass::Currency3;
      return LineClass::Ignore;
    case ProjectSection::CustomCurrency:
      s.remembered = CutCharacters(line, 60);
      return t.empty() ? LineClass::Ignore : LineClass::CustomCurrency;
    case ProjectSection::Application:
      if (t == "FAN") return LineClass::ApplicationFan;
      if (t == "PUMP") return LineClass::ApplicationPump;
      if (t == "COOLING TOWER") return LineClass::ApplicationCoolingTower;
      return LineClass::Ignore;
    case ProjectSection::DataEnergySaver:
      // The layout's positions count characters, one byte each in the file's code page.
      return ClassifyParameterLine(Utf8ToCp1252(t), s);
    case ProjectSection::FileInfo: {
      // A value that is not a whole number in range is no model: the line is ignored.
      const auto whole = [&t, &s](const char* prefix, int most) {
        const std::string_view rest = std::string_view(t).substr(std::strlen(prefix));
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
      if (t.starts_with(kStaticHeadLine))
        return whole(kStaticHeadLine, DriveModel::kMaxStaticHeadPercent) ? LineClass::StaticHead
                                                                         : LineClass::Ignore;
      if (t.starts_with(kPartLoadLine))
        return whole(kPartLoadLine, 1) ? LineClass::PartLoad : LineClass::Ignore;
      return LineClass::Ignore;
    }
    case ProjectSection::Info:
      if (s.informationLines >= 14) return LineClass::Ignore;
      s.remembered = CutCharacters(CutCharacters(line, 80), 60);
      ++s.informationLines;
      return LineClass::Information;
    default:
      return LineClass::Ignore;
  }
}

}  // namespace wattora

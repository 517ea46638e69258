// The commands that paint (the report and the site summary): the painting libraries are
// needed only for them, so the program that estimates can start without loading them.
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <charconv>
#include <sstream>

#include "cli.h"
#include "cli_parts.h"
#include "core/duty_log.h"
#include "core/site_summary.h"
#include "persistence/private_folder.h"
#include "persistence/user_file.h"
#include "report/headless_report.h"
#include "report/report_writers.h"
#include "summary/site_files.h"
#include "summary/summary_writers.h"

namespace wattora {

namespace {

using namespace cli;

// The format named by --format, or else by the output file's extension.
ReportFormat ChosenFormat(const std::string& named, const std::string& output) {
  std::string format = named;
  if (format.empty()) {
    const size_t dot = output.rfind('.');
    const size_t slash = output.rfind('/');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
      format = output.substr(dot + 1);
  }
  if (const auto known = FormatFromName(format)) return *known;
  throw UsageError{T("BAD_FORMAT") + format};
}

// The same file under two names (a link, a relative path): the report never replaces its input.
bool SameFile(const std::string& a, const std::string& b) {
  struct stat first {
  }, second{};
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

int WholeOption(const std::string& value, int low, int high, const char* error) {
  int number = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (ec != std::errc() || end != value.data() + value.size() || number < low || number > high)
    throw UsageError{T(error) + value};
  return number;
}

int Report(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const Separators& separators) {
  std::string format, output, file;
  ExportSettings settings;
  int style = 1;
  bool economicsPage = false;
  EconomicsOverrides overrides;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (TakeEconomicsOption(args, i, overrides, separators)) continue;
    if (a == "--economics") {
      economicsPage = true;
    } else if (a == "-o") {
      output = ValueAfter(args, i);
    } else if (a == "--format") {
      format = ValueAfter(args, i);
    } else if (a == "--dpi") {
      settings.dpi = WholeOption(ValueAfter(args, i), kMinExportDpi, kMaxExportDpi, "BAD_DPI");
    } else if (a == "--quality") {
      settings.jpgQuality = WholeOption(ValueAfter(args, i), 1, 100, "BAD_QUALITY");
    } else if (a == "--per-page") {
      settings.filePerPage = true;
    } else if (a == "--style") {
      const std::string value = ValueAfter(args, i);
      if (value.size() != 1 || value[0] < '1' || value[0] > '6')
        throw UsageError{T("BAD_STYLE") + value};
      style = value[0] - '0';
    } else if (a.starts_with("--")) {
      throw UsageError{T("UNKNOWN_OPTION") + a};
    } else if (file.empty()) {
      file = a;
    } else {
      throw UsageError{T("ONE_FILE")};
    }
  }
  if (file.empty()) throw UsageError{T("NO_FILES")};
  if (output.empty()) throw UsageError{T("NO_REPORT_OUTPUT")};
  const bool toStdout = output == "-" || output == "/dev/stdout";
  if (toStdout && format.empty()) throw UsageError{T("STDOUT_FORMAT")};
  const ReportFormat chosen = ChosenFormat(format, output);
  if (toStdout && settings.filePerPage) throw UsageError{T("STDOUT_PER_PAGE")};
  if (!toStdout)
    for (const std::string& target : ExportTargets(chosen, output, settings, kMaxReportPages))
      if (SameFile(target, file)) throw UsageError{T("SAME_AS_INPUT") + target};

  CliMessages messages(err, false);
  StderrSink sink(err);
  Workspace ws(sink);
  ws.separators = separators;
  const FileResult r = EstimateFile(file, ws, messages, overrides);
  if (!r.ok) {
    err << file << ": " << r.error << "\n";
    return 1;
  }
  if (economicsPage) ws.settings.economics.reportPage = true;
  // The graph pictures live only as long as the command, in a folder of this run inside the
  // private folder; a killed run's folder is removed by the next one.
  PrivateFolder privateFolder;
  const RunFolder pictures(privateFolder.Path(), "cli");
  const std::optional<PreparedReport> report =
      pictures.Path().empty()
          ? std::nullopt
          : PrepareHeadlessReport(ws, static_cast<ChartStyle>(style), pictures.Path());
  if (!report || sink.Failed()) {
    err << file << ": " << TextTable::ForWindow("TFANFORM").GetText("IDS_256") << "\n";
    return 1;
  }
  if (toStdout) {
    out.flush();
    QFile stream;
    if (!stream.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered,
                     QFileDevice::DontCloseHandle) ||
        !WriteReport(*report, chosen, stream, settings)) {
      err << output << ": " << stream.errorString().toStdString() << "\n";
      return 1;
    }
    return 0;
  }
  std::string error;
  if (!ExportReport(*report, chosen, output, settings, &error)) {
    err << output << ": " << error << "\n";
    return 1;
  }
  for (const std::string& written : ExportTargets(chosen, output, settings, report->PageCount()))
    out << T("WRITTEN") << written << "\n";
  return 0;
}

// ---- the site summary

const TextTable& SummaryTexts() {
  return TextTable::ForWindow("TSUMMARY");
}

ControlMethod BaselineOption(const std::string& name) {
  const std::optional<ControlMethod> m = BaselineFromName(name);
  if (!m) throw UsageError{SummaryTexts().GetText("BAD_BASELINE") + name};
  return *m;
}

// "file;method" or "file,method" a line; the file as given or its base name.
std::vector<std::pair<std::string, ControlMethod>> ReadBaselines(const std::string& path) {
  const UserFileRead read = ReadUserFile(path, 16 * 1024 * 1024);
  if (!read.ok()) throw UsageError{SummaryTexts().GetText("BAD_BASELINES_FILE") + path};
  std::vector<std::pair<std::string, ControlMethod>> out;
  std::istringstream in(read.bytes);
  std::string line;
  bool first = true;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    const std::vector<std::string> fields =
        dutylog::SplitFields(line, dutylog::DetectDelimiter(line));
    if (fields.size() < 2) throw UsageError{SummaryTexts().GetText("BAD_BASELINES_FILE") + line};
    const std::optional<ControlMethod> m = BaselineFromName(fields[1]);
    if (!m) {
      if (first) {  // a header line
        first = false;
        continue;
      }
      throw UsageError{SummaryTexts().GetText("BAD_BASELINE") + fields[1]};
    }
    first = false;
    out.push_back({fields[0], *m});
  }
  return out;
}

int Summary(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
            const Separators& separators) {
  ControlMethod baseline = ControlMethod::NoSpeedControl;
  std::string output, baselinesFile;
  bool json = false;
  std::vector<std::string> files;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--baseline")
      baseline = BaselineOption(ValueAfter(args, i));
    else if (a == "--baselines")
      baselinesFile = ValueAfter(args, i);
    else if (a == "-o")
      output = ValueAfter(args, i);
    else if (a == "--json")
      json = true;
    else if (a.starts_with("--"))
      throw UsageError{T("UNKNOWN_OPTION") + a};
    else
      files.push_back(a);
  }
  if (files.empty()) throw UsageError{T("NO_FILES")};
  if (!json && output.empty()) throw UsageError{T("NO_REPORT_OUTPUT")};
  std::optional<SummaryFormat> format;
  if (!output.empty()) {
    const size_t dot = output.rfind('.');
    format = SummaryFormatFromName(dot == std::string::npos ? "" : output.substr(dot + 1));
    if (!format) throw UsageError{SummaryTexts().GetText("BAD_FORMAT") + output};
  }
  const auto perFile = baselinesFile.empty() ? std::vector<std::pair<std::string, ControlMethod>>{}
                                             : ReadBaselines(baselinesFile);
  std::vector<SiteFile> site;
  for (const std::string& file : files) {
    SiteFile f{file, baseline};
    const std::string base = QFileInfo(QString::fromStdString(file)).fileName().toStdString();
    for (const auto& [name, method] : perFile)
      if (name == file || name == base) f.baseline = method;
    site.push_back(f);
  }
  const SiteSummary summary = SummarizeSite(SummarizeFiles(site, separators));
  int code = 0;
  for (const SummaryRow& row : summary.rows)
    if (!row.Loaded()) {
      err << row.file << ": " << row.error << "\n";
      code = 1;
    }
  if (json) out << SummaryJson(summary);
  if (format) {
    std::string error;
    if (!WriteSummary(summary, *format, output, separators, &error)) {
      err << output << ": " << error << "\n";
      return 1;
    }
    out << T("WRITTEN") << output << "\n";
  }
  return code;
}

}  // namespace

int RunDocumentCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       const Separators& separators) {
  return args.at(0) == "report" ? Report(args, out, err, separators)
                                : Summary(args, out, err, separators);
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const Separators& separators) {
  return RunCliWith(args, out, err, separators, RunDocumentCommand);
}

}  // namespace wattora

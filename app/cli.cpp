/*
 * Runs the command-line commands: the first argument picks estimate, new, duty, curves or the
 * report and summary, which go to a function passed in. Estimate runs project files on several
 * threads and writes summary, JSON or CSV output in the order the files were given. New fills a
 * fresh workspace from options and a measured log, then saves it. Duty turns a measured log into a
 * duty cycle. A bad option throws UsageError, which RunCommand turns into exit code 2, and
 * RunCliWith then makes a failed write a failing exit.
 */
#include "cli.h"

#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>

#include "cli_parts.h"
#include "core/comparison.h"
#include "core/drive_model.h"
#include "core/duty_log_file.h"
#include "core/economics.h"
#include "core/services.h"
#include "core/texttable.h"
#include "core/workspace.h"
#include "persistence/json_text.h"
#include "persistence/private_folder.h"
#include "persistence/project_file.h"
#include "persistence/settings_operations.h"
#include "persistence/user_file.h"
#include "session/estimated_project.h"
#include "session/project_session.h"

namespace wattora {

namespace cli {

const TextTable& CliTexts() {
  return TextTable::ForWindow("WattoraCli");
}
// Looks up `key` in the program's text table, so messages follow its language.
std::string T(const char* key) {
  return CliTexts().GetText(key);
}

// Accepts a plain dot decimal first, so "2.5" works in any locale, then the locale's own form:
// under a comma locale "2,5" fails the first parse and passes the second. The range test is
// written negated so a NaN fails it too.
double RangeOption(const std::string& option, const std::string& value, double low, double high,
                   const Separators& separators) {
  ParsedNumber number = ParseLocaleNumber(value, Separators{".", ""});
  if (!number.valid) number = ParseLocaleNumber(value, separators);
  if (!number.valid) throw UsageError{T("BAD_NUMBER") + value};
  if (!(number.value >= low && number.value <= high))
    throw UsageError{option + T("OUT_OF_RANGE") + FormatFixed(low, 0, separators) + " - " +
                     FormatFixed(high, 0, separators)};
  return number.value;
}

// Consumes an economics option and its value, leaving `i` on the value; returns false with `i`
// unchanged for any other argument, so the caller can try its own options.
bool TakeEconomicsOption(const std::vector<std::string>& args, size_t& i, EconomicsOverrides& o,
                         const Separators& separators) {
  const std::string& a = args[i];
  if (a != "--period" && a != "--discount" && a != "--escalation" && a != "--emission-factor")
    return false;
  if (i + 1 >= args.size()) throw UsageError{T("MISSING_VALUE") + a};
  const std::string& value = args[++i];
  if (a == "--period") {
    const double years = RangeOption(a, value, 1, 40, separators);
    // Whole years only: "12.5" passes the range but fails here.
    if (years != std::floor(years)) throw UsageError{T("BAD_NUMBER") + value};
    o.periodYears = int(years);
  } else if (a == "--discount") {
    o.discountPercent = RangeOption(a, value, 0, 30, separators);
  } else if (a == "--escalation") {
    o.escalationPercent = RangeOption(a, value, -10, 20, separators);
  } else {
    o.emissionFactor = RangeOption(a, value, 0, 2, separators);
  }
  return true;
}

// Fills the estimated part of the result and turns its failure kind into `ok` or one error text;
// the overrides are applied to the economics settings through the callback.
FileResult EstimateFile(const std::string& file, Workspace& ws, CliMessages& messages,
                        const EconomicsOverrides& overrides, const SettingsSnapshot* snapshot) {
  messages.SetFile(file);
  FileResult r;
  static_cast<EstimatedProject&>(r) = EstimateProjectFile(
      file, ws, messages, [&overrides](EconomicsSettings& e) { overrides.Apply(e); }, snapshot);
  switch (r.failure) {
    case EstimatedProject::Failure::None:
      r.ok = true;
      break;
    case EstimatedProject::Failure::Load:
      // A load failure carries the last message the loader gave, when there was one.
      r.error =
          messages.Last().empty() ? T("LOAD_FAILED") : T("LOAD_FAILED") + " : " + messages.Last();
      break;
    case EstimatedProject::Failure::CoolingTower:
      r.error = T("COOLING_TOWER");
      break;
    case EstimatedProject::Failure::DutyCycle:
      r.error = r.dutyMessage;
      break;
  }
  return r;
}

// Returns the value after option `args[i]` and moves `i` onto it, so the caller's loop skips it.
std::string ValueAfter(const std::vector<std::string>& args, size_t& i) {
  if (i + 1 >= args.size()) throw UsageError{T("MISSING_VALUE") + args[i]};
  return args[++i];
}

}  // namespace cli

namespace {

using namespace cli;

// ---- JSON

std::string Quote(const std::string& text) {
  return JsonString(text);
}
std::string Number(double v) {
  return JsonNumber(v);
}

// Joins each item's text with ", " inside brackets; an empty range gives "[]".
template <typename Range, typename F>
std::string Array(const Range& range, F item) {
  std::string out = "[";
  bool first = true;
  for (const auto& v : range) {
    if (!first) out += ", ";
    first = false;
    out += item(v);
  }
  return out + "]";
}

// Writes into one buffer through a cursor: a batch of thousands of files builds no temporary
// strings, and fixed pieces are copied inline instead of one library call each.
class JsonOut {
 public:
  // Appends after what `out` already holds. The destructor cuts off the room grown ahead, so the
  // buffer must not be read until this object is gone.
  explicit JsonOut(std::string& out) : out_(out), used_(out.size()) {}
  ~JsonOut() { out_.resize(used_); }
  JsonOut(const JsonOut&) = delete;
  JsonOut& operator=(const JsonOut&) = delete;

  // Inlined, so that a fixed piece's copy is a few moves.
  [[gnu::always_inline]] JsonOut& operator<<(std::string_view raw) {
    std::memcpy(Room(raw.size()), raw.data(), raw.size());
    used_ += raw.size();
    return *this;
  }
  JsonOut& Text(std::string_view text) {
    // Reserves the worst case of the escaped text, then keeps only what the writer used.
    return Wrote(WriteJsonString(Room(JsonStringRoom(text.size())), text));
  }
  JsonOut& Int(long long v) {
    // 24 bytes hold any long long: at most 19 digits and a sign.
    char* at = Room(24);
    return Wrote(std::to_chars(at, at + 24, v).ptr);
  }
  JsonOut& Num(double v) { return Wrote(WriteJsonNumber(Room(kJsonNumberRoom), v)); }
  // Writes "null" when the value is absent, so a reader can tell a missing figure from zero.
  JsonOut& NumOrNull(bool present, double v) { return present ? Num(v) : *this << "null"; }
  JsonOut& NumOrNull(const std::optional<double>& v, bool present = true) {
    // Takes the optional first and the flag second; null when either the flag is off or the
    // optional is empty.
    return NumOrNull(present && v, v.value_or(0));
  }
  template <typename Range, typename F>
  JsonOut& Array(const Range& range, F item) {
    *this << "[";
    bool first = true;
    for (const auto& v : range) {
      if (!first) *this << ", ";
      first = false;
      item(v);
    }
    return *this << "]";
  }
  JsonOut& Numbers(const std::array<double, kFlowPoints>& values, bool available) {
    // An unavailable series still has all its entries, each null, so arrays keep their length.
    return Array(values, [&](double v) { NumOrNull(available, v); });
  }

 private:
  // Where `bytes` more can be written; the buffer grows ahead, so most pieces find room.
  [[gnu::always_inline]] char* Room(size_t bytes) {
    // Returns the position after the written part; writers must not write more than `bytes` there.
    if (out_.size() - used_ < bytes) Grow(bytes);
    return out_.data() + used_;
  }
  // Apart, so that the pieces' copies stay small enough to be inlined.
  [[gnu::noinline]] void Grow(size_t bytes) {
    // Doubles the buffer or grows it by the need plus 4096, whichever is more: from empty, 24
    // bytes make it 4120.
    out_.resize(std::max(2 * out_.size(), used_ + bytes + 4096));
  }
  JsonOut& Wrote(const char* end) {
    // Moves the cursor to the end pointer a writer returned.
    used_ = size_t(end - out_.data());
    return *this;
  }

  std::string& out_;
  size_t used_;  // what is written; the rest of out_ is room
};

// ---- one estimated file

const char* ApplicationJson(ApplicationType a) {
  // Any type other than pump or cooling tower is written as a fan.
  switch (a) {
    case ApplicationType::Pump:
      return "pump";
    case ApplicationType::CoolingTower:
      return "cooling tower";
    default:
      return "fan";
  }
}

// Appends one file's object to `buffer`; a failed file gets only its name, "ok": false and the
// error.
void Json(const FileResult& r, std::string& buffer) {
  JsonOut o(buffer);
  o << "{\"file\": ";
  o.Text(r.file);
  if (!r.ok) {
    o << ", \"ok\": false, \"error\": ";
    o.Text(r.error) << "}";
    return;
  }
  const EnergyEstimate& e = r.estimate;
  o << ", \"ok\": true, \"application\": ";
  o.Text(ApplicationJson(r.application)) << ", \"driveModel\": {\"staticHeadPercent\": ";
  o.Int(r.driveModel.staticHeadPercent)
      << ", \"partLoad\": " << (r.driveModel.partLoad ? "true" : "false") << "}";
  o << ", \"powerUnit\": ";
  o.Text(r.settings.powerUnitIsKw ? "kW" : "HP") << ", \"currency\": {\"selection\": ";
  o.Int(r.settings.currencySelection) << ", \"symbol\": ";
  o.Text(r.settings.currencySymbol) << ", \"subUnit\": ";
  o.Text(r.settings.subUnitLabel) << "}, \"title\": ";
  o.Text(r.comparison.title) << ", \"entries\": {";
  for (int n = 1; n <= 19; ++n) {
    // Builds the key without a terminating zero, 8 characters: n = 7 gives "A107", n = 13 gives
    // "A113"; entry n − 1 is its value.
    const char key[] = {'"', 'A', '1', char('0' + n / 10), char('0' + n % 10), '"', ':', ' '};
    if (n > 1) o << ", ";
    o << std::string_view(key, sizeof key);
    o.Text(r.inputs.entries[n - 1]);
  }
  o << "}, \"info\": ";
  o.Array(r.info, [&](const std::string& s) { o.Text(s); });
  o << ", \"annualHours\": ";
  o.Int(e.annualHours) << ", \"dutyPercent\": ";
  o.Array(e.dutyPercent, [&](int v) { o.Int(v); });
  o << ", \"flowHours\": ";
  o.Numbers(e.flowHours, true) << ", \"totalFlowHours\": ";
  o.Num(e.totalFlowHours) << ", \"noControlAnnualCost\": ";
  o.NumOrNull(e.noControlAvailable, e.noControlAnnualCost) << ", \"methods\": {";
  int count = 0;
  // Only the methods computed for this application get an object, each keyed by its method name.
  const auto& methods = ComputedMethods(r.application, &count);
  for (int k = 0; k < count; ++k) {
    const ControlMethod m = methods[k];
    const int mi = Index(m);
    const bool a = e.available[mi];
    if (k > 0) o << ", ";
    o.Text(MethodKey(m)) << ": {\"power\": ";
    o.Numbers(e.power[mi], a) << ", \"hourlyCost\": ";
    o.Numbers(e.hourlyCost[mi], a) << ", \"annualCost\": ";
    o.Numbers(e.annualCost[mi], a) << ", \"annualTotal\": ";
    o.NumOrNull(a, e.annualTotal[mi]) << "}";
  }
  o << "}, \"costRows\": ";
  // Pairs the n-th cost row with the n-th economics entry, so both lists must hold the same
  // methods in the same order.
  size_t n = 0;
  o.Array(r.comparison.costRows, [&](const CostRow& row) {
    const MethodEnergy& energy = r.economics.methods[n++];
    o << "{\"method\": ";
    o.Text(MethodKey(row.method)) << ", \"annualCost\": ";
    o.NumOrNull(row.available, row.annualCost) << ", \"name\": ";
    o.Text(row.name) << ", \"amount\": ";
    o.Text(row.amount) << ", \"annualKWh\": ";
    o.NumOrNull(energy.available, energy.annualKWh) << ", \"peakKW\": ";
    o.NumOrNull(energy.available, energy.peakKW) << ", \"annualCO2Tonnes\": ";
    o.NumOrNull(energy.available, energy.annualCO2Tonnes) << "}";
  });
  o << ", \"savingsRows\": ";
  n = 0;
  o.Array(r.comparison.savingsRows, [&](const SavingsRow& row) {
    const SavingsEconomics& x = r.economics.savings[n++];
    o << "{\"method\": ";
    o.Text(MethodKey(row.method)) << ", \"savings\": ";
    o.NumOrNull(row.available, row.savings) << ", \"name\": ";
    o.Text(row.name) << ", \"amount\": ";
    o.Text(row.amount) << ", \"savedKWh\": ";
    o.NumOrNull(x.available, x.savedKWh) << ", \"savedCO2Tonnes\": ";
    o.NumOrNull(x.available, x.savedCO2Tonnes) << ", \"npv\": ";
    o.NumOrNull(x.available, x.life.npv) << ", \"irr\": ";
    // The IRR and discounted payback are null when the saving is unavailable or they have no
    // value.
    o.NumOrNull(x.life.irr, x.available) << ", \"discountedPaybackYears\": ";
    o.NumOrNull(x.life.discountedPaybackYears, x.available) << ", \"cumulativeNet\": ";
    if (x.available)
      o.Array(x.life.cumulativeNet, [&](double v) { o.Num(v); });
    else
      o << "null";
    o << "}";
  });
  o << ", \"paybackRows\": ";
  o.Array(r.comparison.paybackRows, [&](const PaybackRow& row) {
    o << "{\"method\": ";
    o.Text(MethodKey(row.method)) << ", \"years\": ";
    o.NumOrNull(row.paybackYears) << ", \"name\": ";
    o.Text(row.name) << ", \"value\": ";
    o.Text(row.value) << "}";
  });
  const EconomicsSettings& es = r.economics.settings;
  o << ", \"economics\": {\"periodYears\": ";
  o.Int(es.periodYears) << ", \"discountRatePercent\": ";
  o.Num(es.discountPercent) << ", \"escalationPercent\": ";
  o.Num(es.escalationPercent) << ", \"emissionFactorKgPerKWh\": ";
  o.Num(es.emissionFactor) << ", \"investment\": ";
  o.Num(r.economics.investment) << "}}";
}

// Quotes a field only when it holds a comma, quote or line break, doubling inner quotes: a"b
// becomes "a""b".
std::string CsvField(const std::string& s) {
  if (s.find_first_of(",\"\n\r") == std::string::npos) return s;
  std::string out = "\"";
  for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// The comparison rows of the results page, by method: a method the page does not show has
// empty columns, so the CSV and the window can never disagree.
std::string Csv(const FileResult& r) {
  // A failed file gives three columns only: name, "error", message. A good one has a fixed layout:
  // application, cost per method, then savings and payback per method but Drive, then kWh and CO2
  // per method, then NPV and IRR per method but Drive.
  std::string line = CsvField(r.file);
  if (!r.ok) return line + ",error," + CsvField(r.error);
  line += std::string(",") + ApplicationJson(r.application);
  std::array<std::string, kMethodCount> costs, savings, years;
  for (const CostRow& row : r.comparison.costRows)
    if (row.available) costs[Index(row.method)] = Number(row.annualCost);
  for (const SavingsRow& row : r.comparison.savingsRows)
    if (row.available) savings[Index(row.method)] = Number(row.savings);
  for (const PaybackRow& row : r.comparison.paybackRows)
    if (row.paybackYears) years[Index(row.method)] = Number(*row.paybackYears);
  for (int m = 0; m < kMethodCount; ++m) line += "," + costs[m];
  std::string paybacks;
  for (int m = 0; m < kMethodCount; ++m) {
    // Drive gets no savings or payback column.
    if (static_cast<ControlMethod>(m) == ControlMethod::Drive) continue;
    line += "," + savings[m];
    paybacks += "," + years[m];
  }
  // After today's columns: kWh and CO2 of every method, then NPV and IRR against each.
  std::array<std::string, kMethodCount> kwh, co2, npv, irr;
  for (const MethodEnergy& m : r.economics.methods)
    if (m.available) {
      kwh[Index(m.method)] = Number(m.annualKWh);
      co2[Index(m.method)] = Number(m.annualCO2Tonnes);
    }
  for (const SavingsEconomics& x : r.economics.savings)
    if (x.available) {
      npv[Index(x.method)] = Number(x.life.npv);
      if (x.life.irr) irr[Index(x.method)] = Number(*x.life.irr);
    }
  std::string economics;
  for (int m = 0; m < kMethodCount; ++m) economics += "," + kwh[m];
  for (int m = 0; m < kMethodCount; ++m) economics += "," + co2[m];
  std::string rates;
  for (int m = 0; m < kMethodCount; ++m) {
    if (static_cast<ControlMethod>(m) == ControlMethod::Drive) continue;
    economics += "," + npv[m];
    rates += "," + irr[m];
  }
  return line + paybacks + economics + rates;
}

// Three sections of the comparison rows, each under its heading, as names and formatted amounts.
std::string Summary(const FileResult& r) {
  if (!r.ok) return r.file + ": " + r.error + "\n";
  std::ostringstream s;
  s << r.file << "\n" << r.comparison.title << "\n\n" << T("COSTS") << "\n";
  for (const CostRow& row : r.comparison.costRows)
    s << "  " << row.name << "  " << row.amount << "\n";
  s << "\n" << T("SAVINGS") << "\n";
  for (const SavingsRow& row : r.comparison.savingsRows)
    s << "  " << row.name << "  " << row.amount << "\n";
  s << "\n" << T("PAYBACK") << "\n";
  for (const PaybackRow& row : r.comparison.paybackRows)
    s << "  " << row.name << "  " << row.value << "\n";
  return s.str();
}

// Whether `out` and `err` end in the same place: one stream, or standard output and error on
// the same terminal, file or pipe.
bool SharedTarget(const std::ostream& out, const std::ostream& err) {
  if (&out == &err) return true;
  if (&out != &std::cout || &err != &std::cerr) return false;
  struct stat a {};
  struct stat b {};
  if (fstat(STDOUT_FILENO, &a) != 0 || fstat(STDERR_FILENO, &b) != 0) return true;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The cores this process may run on (taskset, cgroups), at least one.
size_t UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

// Parses options and file names in any order, estimates every file, writes outputs in argument
// order; returns 1 when any file failed.
int Estimate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             const Separators& separators) {
  enum class Format { Summary, Json, Csv } format = Format::Summary;
  bool strict = false;
  std::vector<std::string> files;
  EconomicsOverrides overrides;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (TakeEconomicsOption(args, i, overrides, separators)) continue;
    if (a == "--json")
      format = Format::Json;
    else if (a == "--csv")
      format = Format::Csv;
    else if (a == "--strict")
      strict = true;
    else if (a.starts_with("--"))
      throw UsageError{T("UNKNOWN_OPTION") + a};
    else
      files.push_back(a);
  }
  if (files.empty()) throw UsageError{T("NO_FILES")};

  StderrSink sink(err);
  // Read once and handed to every file's estimate instead of reloading settings per file.
  const SettingsSnapshot settings(sink, separators);
  // Each file is estimated on its own, so several go at once; what they print is written in
  // the order of the arguments.
  struct Slot {
    std::string text, messages;
    bool ok = false;
    // Set with release once text, messages and ok are final; the writer reads them only after
    // acquiring it.
    std::atomic<bool> done{false};
  };
  std::vector<Slot> outputs(files.size());
  // What each thread keeps from file to file: the workspace is refilled from the snapshot for
  // every file, and what a file makes the program say is collected for its turn.
  struct Desk {
    // Declared in this order because members are built in order: the sink writes to `said`, the
    // workspace to the sink.
    std::ostringstream said;
    StderrSink sink{said};
    Workspace ws{sink};
  };
  const auto estimateOne = [&](size_t i, Desk& desk) {
    Slot& slot = outputs[i];
    std::ostringstream& said = desk.said;
    // Empties the text and resets the error flags left by the previous file.
    said.str({});
    said.clear();
    CliMessages messages(said, strict);
    const FileResult r = EstimateFile(files[i], desk.ws, messages, overrides, &settings);
    slot.ok = r.ok;
    switch (format) {
      case Format::Json:
        slot.text.reserve(8 * 1024);  // one project's output, without regrowing
        // Every file after the first starts with the separator, so the pieces join into one array.
        slot.text = i ? ",\n " : "";
        Json(r, slot.text);
        break;
      case Format::Csv:
        slot.text = Csv(r) + "\n";
        break;
      case Format::Summary:
        // A blank line separates summaries only when there are several files.
        slot.text = Summary(r) + (files.size() > 1 ? "\n" : "");
        break;
    }
    slot.messages = said.str();
    slot.done.store(true, std::memory_order_release);
    // Wakes the writer if it waits on this slot.
    slot.done.notify_one();
  };
  // Workers take the next file to estimate; this thread writes the outputs in order and,
  // while the one it waits for is not ready, estimates files too. One worker fewer than the
  // cores this process may use, so none is shared.
  std::atomic<size_t> next{0};
  const auto work = [&] {
    Desk desk;
    // fetch_add hands each index to exactly one thread, workers and writer alike.
    for (size_t i; (i = next.fetch_add(1)) < files.size();) estimateOne(i, desk);
  };
  // Under 64 files everything runs on this thread. Otherwise cores − 1, at most 15: 8 usable cores
  // and 100 files give 7 workers plus this thread; one core gives none.
  const size_t workers = files.size() < 64 ? 0 : std::min<size_t>(UsableCores() - 1, 15);
  // Declared after everything the workers use, so the jthreads are joined before those are
  // destroyed, even on an exception.
  std::vector<std::jthread> threads;
  try {
    for (size_t t = 0; t < workers; ++t) threads.emplace_back(work);
  } catch (const std::system_error&) {
    // No more threads to be had: the ones started and this one do the work.
  }

  int code = 0;
  Desk desk;
  // When both streams end in the same place (a terminal, 2>&1), the JSON array is written
  // whole at the end, after every message, so the two never interleave, and other formats go
  // out file by file after their messages. Otherwise the output goes out in large pieces.
  const bool shared = SharedTarget(out, err);
  std::string pending = format == Format::Json ? "[" : "";
  for (size_t i = 0; i < outputs.size(); ++i) {
    Slot& slot = outputs[i];
    // While slot i is not ready, this thread takes unclaimed files; once none are left it sleeps
    // until the slot's flag changes, and the loop checks again.
    while (!slot.done.load(std::memory_order_acquire)) {
      const size_t mine = next.fetch_add(1);
      if (mine < files.size())
        estimateOne(mine, desk);
      else
        slot.done.wait(false, std::memory_order_acquire);
    }
    // A file's messages go out before its output.
    err << slot.messages;
    pending += slot.text;
    // Shared streams: other formats are written per file, JSON only at the end. Separate streams:
    // written once 64 KiB has gathered.
    if (shared ? format != Format::Json : pending.size() >= 64 * 1024) {
      out << pending;
      pending.clear();
    }
    if (!slot.ok) code = 1;
    // Frees the slot's text instead of keeping it until the end.
    std::string().swap(slot.text);
  }
  // At least one file exists, so the array is never left as just "[]" from an empty run.
  if (format == Format::Json) pending += "]\n";
  out << pending;
  return code;
}

// ---- the duty cycle from a measured log

const TextTable& LogTexts() {
  return TextTable::ForWindow("DutyLog");
}

// Takes one of the log's options at args[i]; false when it is not one.
bool TakeLogOption(const std::vector<std::string>& args, size_t& i, DutyLogOptions& o,
                   const Separators& separators) {
  // Consumes a log option and its value, advancing `i`; false leaves `i` for the caller.
  const std::string& a = args[i];
  if (a == "--column") {
    o.column = ValueAfter(args, i);
  } else if (a == "--time-column") {
    o.timeColumn = ValueAfter(args, i);
  } else if (a == "--unit") {
    const std::string v = ValueAfter(args, i);
    if (v == "percent")
      o.unit = LogUnit::Percent;
    else if (v == "speed")
      o.unit = LogUnit::Speed;
    else if (v == "flow")
      o.unit = LogUnit::Flow;
    else
      throw UsageError{LogTexts().GetText("BAD_UNIT") + v};
  } else if (a == "--full-scale") {
    // Full scale must be above zero, so the lowest bound is a tiny positive number.
    o.fullScale = RangeOption(a, ValueAfter(args, i), 1e-9, 1e12, separators);
  } else if (a == "--stopped") {
    o.stoppedPercent = RangeOption(a, ValueAfter(args, i), 0, 100, separators);
  } else {
    return false;
  }
  return true;
}

// Reads the log; a failure is reported on `err` with the file's name.
std::optional<DutyLogResult> ReadLogFor(const std::string& file, const DutyLogOptions& options,
                                        std::ostream& err) {
  // A log with some bad lines still counts; only the first of them are listed, each with its line
  // number.
  DutyLogResult r = ReadDutyLogFile(file, options);
  if (!r.ok) {
    err << file << ": " << DutyLogErrorText(r) << "\n";
    return std::nullopt;
  }
  for (const BadLine& bad : r.firstBadLines)
    err << file << ": " << LogTexts().GetText("LINE") << bad.line << ": " << bad.text << "\n";
  return r;
}

// Takes exactly one log file; a second name is a usage error. Returns 1 when the log cannot be
// read.
int Duty(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
         const Separators& separators) {
  DutyLogOptions options;
  bool json = false;
  std::string file;
  for (size_t i = 1; i < args.size(); ++i) {
    if (TakeLogOption(args, i, options, separators)) continue;
    const std::string& a = args[i];
    if (a == "--json")
      json = true;
    else if (a.starts_with("--"))
      throw UsageError{T("UNKNOWN_OPTION") + a};
    else if (file.empty())
      file = a;
    else
      throw UsageError{T("ONE_FILE")};
  }
  if (file.empty()) throw UsageError{T("NO_FILES")};
  const std::optional<DutyLogResult> r = ReadLogFor(file, options, err);
  if (!r) return 1;
  if (json) {
    out << "{\"file\": " << Quote(file)
        << ", \"dutyPercent\": " << Array(r->dutyPercent, [](int v) { return std::to_string(v); })
        << ", \"runningHours\": " << (r->timed ? Number(r->RunningHours()) : std::string("null"))
        << ", \"stoppedHours\": " << (r->timed ? Number(r->StoppedHours()) : std::string("null"))
        << ", \"runningShare\": " << Number(r->RunningShare())
        << ", \"suggestedAnnualHours\": " << r->SuggestedAnnualHours()
        << ", \"samples\": " << r->samples << ", \"badLines\": " << r->badLines << "}\n";
    return 0;
  }
  for (int i = 0; i < kFlowPoints; ++i)
    out << (100 - 10 * i) << " %\t" << r->dutyPercent[size_t(i)] << " %\n";
  const TextTable& t = LogTexts();
  // Running and stopped hours exist only for a log with times.
  if (r->timed)
    out << t.GetText("RUNNING_HOURS") << FormatFixed(r->RunningHours(), 1, separators) << " ; "
        << t.GetText("STOPPED_HOURS") << FormatFixed(r->StoppedHours(), 1, separators) << "\n";
  out << t.GetText("SAMPLES") << r->samples << " ; " << t.GetText("BAD_LINES") << r->badLines
      << "\n";
  out << t.GetText("SUGGESTED_HOURS") << r->SuggestedAnnualHours() << "\n";
  return 0;
}

// --curve METHOD=NAME: a published curve into one control's ten curve parameters; a custom
// control is also selected and takes the curve's short name as its title.
void UsePublishedCurve(const std::string& v, Workspace& ws) {
  static const std::pair<const char*, Curve> kMethods[] = {{"damper", Curve::DE},
                                                           {"inlet-vanes", Curve::IVE},
                                                           {"valve", Curve::VAE},
                                                           {"custom1", Curve::C1E},
                                                           {"custom2", Curve::C2E}};
  const size_t eq = v.find('=');
  const std::string method = v.substr(0, eq);
  const Curve* curve = nullptr;
  for (const auto& [name, c] : kMethods)
    if (method == name) curve = &c;
  if (!curve || eq == std::string::npos) throw UsageError{T("BAD_CURVE_METHOD") + method};
  const PublishedCurve* published = Published().Curve(v.substr(eq + 1));
  if (!published) throw UsageError{T("UNKNOWN_CURVE") + v.substr(eq + 1)};
  // Copies each of the curve's flow-point values into that control's parameter, as floats.
  for (int i = 0; i < kFlowPoints; ++i)
    ws.parameters[CurveParameter{*curve, i}.Number()].value =
        static_cast<float>(published->values[size_t(i)]);
  // For a custom control it is also switched on and titled with the curve's short name.
  if (*curve == Curve::C1E || *curve == Curve::C2E) {
    const bool first = *curve == Curve::C1E;
    ws.parameters[first ? 71 : 72].value = 1;
    (first ? ws.configFields.customTitle1 : ws.configFields.customTitle2) = published->shortName;
  }
}

// The published curves: key, names, source and the ten values the program keeps.
int Curves(std::ostream& out, const Separators& separators) {
  for (const PublishedCurve& c : Published().curves) {
    out << c.key << "\t" << c.shortName << "\t" << c.name << "\n  " << c.source << "\n ";
    for (double v : c.values) out << " " << FormatFixed(v, 3, separators);
    out << "\n";
  }
  return 0;
}

// Starts from the read-only settings and a new fan or pump project, then applies options in order,
// a later one overwriting an earlier. Returns 1 when the log cannot be read or the save fails.
int New(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const Separators& separators) {
  if (args.size() < 2 || (args[1] != "fan" && args[1] != "pump"))
    throw UsageError{T("BAD_APPLICATION")};
  StderrSink sink(err);
  Workspace ws(sink);
  ws.separators = separators;
  ws.parameters.DefineAllParameters();
  SettingsStore store(SettingsStore::DefaultPath(), /*readOnly=*/true);
  SettingsOperations operations(store, ws);
  operations.Load_OPT2();
  CliMessages messages(err, false);
  NullPlatform platform;
  ProjectSession session(ws, store, operations, messages, platform);
  session.New(args[1] == "pump" ? ApplicationType::Pump : ApplicationType::Fan);

  std::string output, dutyLog;
  DutyLogOptions logOptions;
  // `dutySet` marks a --set of parameters 10 to 19, which --duty-from may not join.
  bool dutySet = false;  // a --set of a duty entry, which --duty-from would replace
  for (size_t i = 2; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (TakeLogOption(args, i, logOptions, separators)) continue;
    if (a == "--duty-from") {
      dutyLog = ValueAfter(args, i);
    } else if (a == "-o") {
      output = ValueAfter(args, i);
    } else if (a == "--set") {
      const std::string v = ValueAfter(args, i);
      const size_t eq = v.find('=');
      const std::string code = v.substr(0, eq);
      // A code that matches nothing gives 0.
      const int n = ws.parameters.FindByCode(code);
      if (n == 0 || eq == std::string::npos) throw UsageError{T("UNKNOWN_CODE") + code};
      ParsedNumber number = ParseLocaleNumber(v.substr(eq + 1), Separators{".", ""});
      if (!number.valid) number = ParseLocaleNumber(v.substr(eq + 1), separators);
      if (!number.valid) throw UsageError{T("BAD_NUMBER") + v.substr(eq + 1)};
      Parameter& p = ws.parameters[n];
      if (n >= 10 && n <= 19) dutySet = true;
      const float value = static_cast<float>(number.value);
      // Checked after the float conversion against the parameter's own limits, shown with its
      // decimals.
      if (!(value >= p.minimum && value <= p.maximum))
        throw UsageError{code + T("OUT_OF_RANGE") +
                         FormatFixed(p.minimum, p.Decimals(), separators) + " - " +
                         FormatFixed(p.maximum, p.Decimals(), separators)};
      p.value = value;
    } else if (a == "--static-head") {
      const std::string v = ValueAfter(args, i);
      const double percent = RangeOption(a, v, 0, DriveModel::kMaxStaticHeadPercent, separators);
      // Whole percents only, like --period.
      if (percent != std::floor(percent)) throw UsageError{T("BAD_NUMBER") + v};
      ws.driveModel.staticHeadPercent = int(percent);
    } else if (a == "--part-load") {
      const std::string v = ValueAfter(args, i);
      if (v != "0" && v != "1") throw UsageError{T("BAD_PART_LOAD") + v};
      ws.driveModel.partLoad = v == "1";
    } else if (a == "--curve") {
      UsePublishedCurve(ValueAfter(args, i), ws);
    } else if (a == "--power") {
      const std::string v = ValueAfter(args, i);
      // Accepts either case of the two units.
      if (v != "kW" && v != "HP" && v != "kw" && v != "hp") throw UsageError{T("BAD_POWER")};
      ws.settings.powerUnitIsKw = v == "kW" || v == "kw";
    } else if (a == "--currency") {
      const std::string v = ValueAfter(args, i);
      // One digit, 0 to 3, stored as the number.
      if (v.size() != 1 || v[0] < '0' || v[0] > '3') throw UsageError{T("BAD_CURRENCY")};
      ws.settings.currencySelection = v[0] - '0';
    } else if (a == "--custom-currency") {
      ws.settings.customCurrency =
          CutCharacters(ValueAfter(args, i), ProgramSettings::kCustomCurrencyLength);
    } else if (a == "--info") {
      const std::string v = ValueAfter(args, i);
      const size_t eq = v.find('=');
      int line = 0;
      bool whole = false;
      if (eq != std::string::npos) {
        const auto [end, ec] = std::from_chars(v.data(), v.data() + eq, line);
        whole = ec == std::errc() && end == v.data() + eq;
      }
      if (!whole || line < 1 || line > 12) throw UsageError{T("BAD_INFO") + v};
      const std::string text = CutCharacters(v.substr(eq + 1), 60);
      if (line <= 10)
        ws.customer[line - 1] = text;
      else
        (line == 11 ? ws.configFields.customTitle1 : ws.configFields.customTitle2) = text;
    } else {
      throw UsageError{T("UNKNOWN_OPTION") + a};
    }
  }
  // Checked after all options, so -o may come anywhere.
  if (output.empty()) throw UsageError{T("NO_OUTPUT")};
  if (!dutyLog.empty()) {
    // Rejected in either order of --set and --duty-from.
    if (dutySet) throw UsageError{T("DUTY_TWICE")};
    // Parameters 10 to 19: the duty at 100 % … 10 % flow, as the window's entries take them.
    const std::optional<DutyLogResult> r = ReadLogFor(dutyLog, logOptions, err);
    if (!r) return 1;
    for (int i = 0; i < kFlowPoints; ++i)
      ws.parameters[10 + i].value = float(r->dutyPercent[size_t(i)]);
  }
  messages.SetFile(output);
  // Saves without asking, since there is no one to confirm.
  if (!session.Save(output, /*confirm=*/false)) return 1;
  out << T("WRITTEN") << output << "\n";
  return 0;
}

// The first argument is the command; each command reads its own options from `args`. Any usage
// error, from any command, ends here with code 2.
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const Separators& separators, DocumentCommand documents) {
  try {
    if (args.empty()) throw UsageError{T("NO_FILES")};
    if (args[0] == "--version") {
      out << "wattora-cli " << kProgramVersion << "\n";
      return 0;
    }
    if (args[0] == "--help" || args[0] == "-h") {
      out << T("USAGE");
      return 0;
    }
    if (args[0] == "estimate") return Estimate(args, out, err, separators);
    if (args[0] == "new") return New(args, out, err, separators);
    if (args[0] == "report" || args[0] == "summary") return documents(args, out, err, separators);
    if (args[0] == "duty") return Duty(args, out, err, separators);
    if (args[0] == "curves") return Curves(out, separators);
    throw UsageError{T("UNKNOWN_COMMAND") + args[0]};
  } catch (const UsageError& e) {
    err << "wattora-cli: " << e.message << "\n";
    return 2;
  }
}

}  // namespace

int RunCliWith(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const Separators& separators, DocumentCommand documents) {
  const int code = RunCommand(args, out, err, separators, documents);
  // Output that could not be written (a full disk, a closed pipe) is a failure, never a
  // success.
  errno = 0;
  out.flush();
  if (!out.fail()) return code;
  // The reason is known only when this last flush failed; an earlier write may have.
  const int error = errno;
  err << "wattora-cli: " << T("OUTPUT_FAILED");
  if (error) err << " (" << std::strerror(error) << ")";
  err << "\n";
  // A success becomes 1; a failing code is kept.
  return code == 0 ? 1 : code;
}

int RunCliProcess(int argc, char** argv, DocumentCommand documents) {
  // A file-size limit makes a write fail with "File too large" instead of killing the program.
  std::signal(SIGXFSZ, SIG_IGN);
  // The system locale's separators serve both number parsing and formatting throughout.
  const QLocale locale = QLocale::system();
  const Separators separators = Separators::FromLocale(locale.decimalPoint().toStdString(),
                                                       locale.groupSeparator().toStdString());
  // Drops the program's name, so args[0] is the command.
  const std::vector<std::string> args(argv + 1, argv + argc);
  return RunCliWith(args, std::cout, std::cerr, separators, documents);
}

}  // namespace wattora

#pragma once
// What the command-line companion's commands share: their texts, usage errors, where messages
// go, the life-cycle options and one estimated file.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/economics.h"
#include "core/parameters.h"
#include "core/services.h"
#include "core/texttable.h"
#include "core/workspace.h"
#include "session/estimated_project.h"

namespace wattora::cli {

const TextTable& CliTexts();
std::string T(const char* key);

struct UsageError {
  std::string message;
};

class StderrSink : public FatalErrorSink {
 public:
  explicit StderrSink(std::ostream& err) : err_(err) {}
  void Fatal(const std::string& message) override {
    err_ << message << '\n';
    failed_ = true;
  }
  bool Failed() const { return failed_; }

 private:
  std::ostream& err_;
  bool failed_ = false;
};

// Load questions go to standard error; every question is answered OK, or Cancel when strict.
class CliMessages : public Messages {
 public:
  CliMessages(std::ostream& err, bool strict) : err_(err), strict_(strict) {}
  void SetFile(const std::string& file) {
    file_ = file;
    last_.clear();
  }
  // The last message about the current file: why a load failed.
  const std::string& Last() const { return last_; }
  MessageAnswer Show(const TextTable&, MessageKind, const std::string& text,
                     MessageButtons buttons) override {
    std::string flat = text;
    for (char& c : flat)
      if (c == '\r' || c == '\n') c = ' ';
    err_ << file_ << ": " << flat << '\n';
    last_ = flat;
    if (buttons == MessageButtons::OkCancel)
      return strict_ ? MessageAnswer::Cancel : MessageAnswer::Ok;
    if (buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel)
      return strict_ ? MessageAnswer::No : MessageAnswer::Yes;
    return MessageAnswer::Ok;
  }

 private:
  std::ostream& err_;
  bool strict_;
  std::string file_;
  std::string last_;
};

// --period, --discount, --escalation, --emission-factor: the settings for this run only.
struct EconomicsOverrides {
  std::optional<int> periodYears;
  std::optional<double> discountPercent, escalationPercent, emissionFactor;
  void Apply(EconomicsSettings& e) const {
    if (periodYears) e.periodYears = *periodYears;
    if (discountPercent) e.discountPercent = *discountPercent;
    if (escalationPercent) e.escalationPercent = *escalationPercent;
    if (emissionFactor) e.emissionFactor = *emissionFactor;
    e.Clamp();
  }
};

double RangeOption(const std::string& option, const std::string& value, double low, double high,
                   const Separators& separators);

// Takes the option at args[i] (and its value) when it is one of the study's; false otherwise.
bool TakeEconomicsOption(const std::vector<std::string>& args, size_t& i, EconomicsOverrides& o,
                         const Separators& separators);

struct FileResult : EstimatedProject {
  bool ok = false;
  std::string error;
};

// Loads and estimates `file` into `ws` (a fresh workspace with its separators), as the main
// window reopens a project and the results page computes it.
FileResult EstimateFile(const std::string& file, Workspace& ws, CliMessages& messages,
                        const EconomicsOverrides& overrides = {},
                        const SettingsSnapshot* snapshot = nullptr);

// The value after the option at args[i]; a usage error when there is none.
std::string ValueAfter(const std::vector<std::string>& args, size_t& i);

}  // namespace wattora::cli

#include "summary/site_files.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "core/texttable.h"
#include "session/estimated_project.h"

namespace wattora {

namespace {

const TextTable& Texts() {
  return TextTable::ForWindow("TSUMMARY");
}

// Questions while loading are answered OK, as the command line does; the last one tells why a
// load failed.
class QuietMessages : public Messages {
 public:
  MessageAnswer Show(const TextTable&, MessageKind, const std::string& text,
                     MessageButtons buttons) override {
    last = text;
    for (char& c : last)
      if (c == '\r' || c == '\n') c = ' ';
    if (buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel)
      return MessageAnswer::Yes;
    return MessageAnswer::Ok;
  }
  std::string last;
};

struct CollectingSink : FatalErrorSink {
  void Fatal(const std::string& message) override { text = message; }
  std::string text;
};

SummaryRow SummarizeOneFile(const SiteFile& file, const Separators& separators) {
  CollectingSink sink;
  Workspace ws(sink);
  ws.separators = separators;
  QuietMessages messages;
  const EstimatedProject p = EstimateProjectFile(file.path, ws, messages);
  SummaryRow row;
  row.file = file.path;
  row.baseline = file.baseline;
  switch (p.failure) {
    case EstimatedProject::Failure::None: {
      row = SummarizeProject(file.path, p.customer, p.application, p.settings, p.estimate,
                             p.comparison, p.economics, file.baseline,
                             Texts().GetText("NO_BASELINE"));
      for (size_t i = 0; i < row.inputs.size(); ++i)
        row.inputs[i] = ParseLocaleNumber(p.inputs.entries[i], separators).value;
      return row;
    }
    case EstimatedProject::Failure::Load:
      row.error =
          Texts().GetText("LOAD_FAILED") + (messages.last.empty() ? "" : " : " + messages.last);
      break;
    case EstimatedProject::Failure::CoolingTower:
      row.error = Texts().GetText("COOLING_TOWER");
      break;
    case EstimatedProject::Failure::DutyCycle:
      row.error = p.dutyMessage;
      break;
  }
  return row;
}

// A file that throws (out of memory on a hostile file) is a failed row, never the end of the
// program from a worker thread.
SummaryRow SummarizeOne(const SiteFile& file, const Separators& separators) {
  try {
    return SummarizeOneFile(file, separators);
  } catch (const std::exception& e) {
    SummaryRow row;
    row.file = file.path;
    row.baseline = file.baseline;
    row.error = Texts().GetText("LOAD_FAILED") + " : " + e.what();
    return row;
  }
}

}  // namespace

std::string ApplicationText(ApplicationType application) {
  return Texts().GetText(application == ApplicationType::Pump ? "PUMP" : "FAN");
}

std::vector<SummaryRow> SummarizeFiles(const std::vector<SiteFile>& files,
                                       const Separators& separators,
                                       const std::function<void(int, int)>& progress) {
  std::vector<SummaryRow> rows(files.size());
  std::atomic<size_t> next{0};
  std::atomic<int> done{0};
  const auto work = [&] {
    for (size_t i = next++; i < files.size(); i = next++) {
      rows[i] = SummarizeOne(files[i], separators);
      ++done;
    }
  };
  const unsigned helpers = std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()) - 1,
                                              unsigned(files.size() > 1 ? files.size() - 1 : 0));
  std::vector<std::jthread> threads;  // joined however this function ends
  for (unsigned t = 0; t < helpers; ++t) threads.emplace_back(work);
  // The calling thread works too, and reports the progress between its files.
  for (size_t i = next++; i < files.size(); i = next++) {
    rows[i] = SummarizeOne(files[i], separators);
    ++done;
    if (progress) progress(done, int(files.size()));
  }
  threads.clear();
  if (progress) progress(int(files.size()), int(files.size()));
  return rows;
}

}  // namespace wattora

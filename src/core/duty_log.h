#pragma once
// The duty cycle from a measured trend log: a CSV or TSV of timestamps and values (a building
// management system's, a drive's, a flow meter's) turned into the ten whole duty percentages
// of the estimation window. Streaming: a log of millions of lines is read in one pass with
// bounded memory.
#include <array>
#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/settings.h"

namespace wattora {

enum class LogUnit { Percent, Speed, Flow };

struct DutyLogOptions {
  std::string column;  // the value column: a number (1 = first) or a header name; empty: the first
                       // numeric one
  std::string timeColumn;  // the same for the timestamps; empty: found by content
  LogUnit unit = LogUnit::Percent;
  double fullScale = 0;       // speed at 100 % flow, or the design flow (speed, flow units)
  double stoppedPercent = 5;  // below it, a sample is stopped time
};

struct BadLine {
  long long line = 0;  // 1-based
  std::string text;    // cut for display
};

struct DutyLogResult {
  bool ok = false;
  std::string error;  // a key of the log texts when not ok (NO_LINES, NO_RUNNING, NO_COLUMN …)
  std::string errorDetail;
  char delimiter = ',';
  bool hasHeader = false;
  std::vector<std::string> header;
  int valueColumn = 0;  // 0-based
  int timeColumn = -1;  // -1: none
  long long samples = 0;
  long long badLines = 0;
  std::vector<BadLine> firstBadLines;             // at most five
  std::array<double, kFlowPoints> levelWeight{};  // index 0 = 100 % flow; seconds, or samples
  double runningWeight = 0, stoppedWeight = 0, gapWeight = 0;
  bool timed = false;                          // weights are seconds
  double medianInterval = 0;                   // seconds
  std::array<int, kFlowPoints> dutyPercent{};  // index 0 = 100 % flow, totalling 100
  double RunningHours() const { return timed ? runningWeight / 3600 : 0; }
  double StoppedHours() const { return timed ? stoppedWeight / 3600 : 0; }
  double RunningShare() const;
  int SuggestedAnnualHours() const;  // running share of 8 760
};

// The rules, one by one, for the reader and for tests.
namespace dutylog {
char DetectDelimiter(const std::string& line);
std::vector<std::string> SplitFields(const std::string& line, char delimiter);
// A number with a decimal point or a decimal comma (one comma, no point).
std::optional<double> ReadValue(const std::string& field, char delimiter);
// Seconds since 1970 of "2026-03-01T08:15:00", "2026-03-01 08:15" or "01/03/2026 08:15[:30]".
std::optional<long long> ReadTimestamp(const std::string& field);
// 0 for stopped time, else the flow level 1..10 (10 % … 100 %).
int LevelOf(double percent, double stoppedPercent);
// Whole percentages totalling 100 from the levels' weights (index 0 = 100 % flow): floors,
// then the missing points to the largest remainders, the higher flow first on equal ones.
std::array<int, kFlowPoints> WholePercentages(const std::array<double, kFlowPoints>& weights);
}  // namespace dutylog

// `progress` hears of the bytes read so far now and then.
DutyLogResult ReadDutyLog(std::istream& in, const DutyLogOptions& options,
                          const std::function<void(long long bytes)>& progress = {});

}  // namespace wattora

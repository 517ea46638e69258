#include "core/duty_log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>

namespace wattora {

namespace dutylog {

namespace {

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '"' || s[b] == '\r' || s[b] == '\'')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '"' || s[e - 1] == '\r' ||
                   s[e - 1] == '\''))
    --e;
  return s.substr(b, e - b);
}

bool Digits(const std::string& s, size_t at, size_t count, int& value) {
  if (at + count > s.size()) return false;
  value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    value = value * 10 + (s[i] - '0');
  }
  return true;
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long long DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * unsigned(m + (m > 2 ? -3 : 9)) + 2) / 5 + unsigned(d) - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + (long long)doe - 719468;
}

}  // namespace

char DetectDelimiter(const std::string& line) {
  if (line.find('\t') != std::string::npos) return '\t';
  if (line.find(';') != std::string::npos) return ';';
  return ',';
}

std::vector<std::string> SplitFields(const std::string& line, char delimiter) {
  // A field in quotes keeps its delimiters ("45,5" in a comma file); "" is a quote.
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c != '"')
        field += c;
      else if (i + 1 < line.size() && line[i + 1] == '"')
        field += line[++i];
      else
        quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == delimiter) {
      fields.push_back(Trim(field));
      field.clear();
    } else {
      field += c;
    }
  }
  fields.push_back(Trim(field));
  return fields;
}

std::optional<double> ReadValue(const std::string& field, char delimiter) {
  // A field holds a comma only as its decimal separator: in a comma file it came in quotes.
  std::string text = field;
  if (text.find('.') == std::string::npos && std::count(text.begin(), text.end(), ',') == 1)
    std::replace(text.begin(), text.end(), ',', '.');
  if (text.empty()) return std::nullopt;
  const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
  double value = 0;
  const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<long long> ReadTimestamp(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  size_t timeAt = 0;
  if (text.size() >= 10 && text[4] == '-' && text[7] == '-') {
    if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, mo) || !Digits(text, 8, 2, d))
      return std::nullopt;
    timeAt = 10;
  } else if (text.size() >= 10 && text[2] == '/' && text[5] == '/') {
    if (!Digits(text, 0, 2, d) || !Digits(text, 3, 2, mo) || !Digits(text, 6, 4, y))
      return std::nullopt;
    timeAt = 10;
  } else {
    return std::nullopt;
  }
  if (text.size() > timeAt) {
    if (text[timeAt] != 'T' && text[timeAt] != ' ') return std::nullopt;
    const size_t t = timeAt + 1;
    if (!Digits(text, t, 2, h) || text.size() < t + 5 || text[t + 2] != ':' ||
        !Digits(text, t + 3, 2, mi))
      return std::nullopt;
    size_t end = t + 5;
    if (text.size() > end && text[end] == ':') {
      if (!Digits(text, end + 1, 2, s)) return std::nullopt;
      end += 3;
      // Fractions of a second are read past.
      if (text.size() > end && (text[end] == '.' || text[end] == ',')) {
        ++end;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
      }
    }
    if (end != text.size() && !(end + 1 == text.size() && text[end] == 'Z')) return std::nullopt;
  }
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return std::nullopt;
  return DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
}

int LevelOf(double percent, double stoppedPercent) {
  if (percent < stoppedPercent) return 0;
  const double level = std::floor(percent / 10 + 0.5);
  return int(std::clamp(level, 1.0, 10.0));
}

std::array<int, kFlowPoints> WholePercentages(const std::array<double, kFlowPoints>& weights) {
  std::array<int, kFlowPoints> out{};
  const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
  if (!(total > 0)) return out;
  std::array<double, kFlowPoints> remainder{};
  int given = 0;
  for (int i = 0; i < kFlowPoints; ++i) {
    const double share = weights[size_t(i)] / total * 100;
    out[size_t(i)] = int(std::floor(share));
    remainder[size_t(i)] = share - out[size_t(i)];
    given += out[size_t(i)];
  }
  // Index 0 is the highest flow: a stable order keeps it first on equal remainders.
  std::array<int, kFlowPoints> order{};
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return remainder[size_t(a)] > remainder[size_t(b)]; });
  for (int k = 0; given < 100 && k < kFlowPoints; ++k, ++given) ++out[size_t(order[size_t(k)])];
  return out;
}

}  // namespace dutylog

double DutyLogResult::RunningShare() const {
  const double total = runningWeight + stoppedWeight;
  return total > 0 ? runningWeight / total : 0;
}

int DutyLogResult::SuggestedAnnualHours() const {
  return int(std::lround(RunningShare() * 8760));
}

namespace {

using namespace dutylog;

// Lines longer than this are bad lines, read past without keeping them: a file without line
// breaks never fills the memory.
constexpr size_t kMaxLine = 64 * 1024;

// One line into `line`, through a buffer of kMaxLine characters; a longer line is read past and
// marked too long.
bool ReadLine(std::istream& in, std::vector<char>& buffer, std::string& line, bool& tooLong) {
  tooLong = false;
  in.getline(buffer.data(), std::streamsize(buffer.size()));
  const std::streamsize got = in.gcount();
  if (got == 0 && in.eof()) return false;
  if (in.fail() && !in.eof()) {  // the buffer filled before the line ended
    in.clear();
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    tooLong = true;
    line.assign(buffer.data(), size_t(got));
    return true;
  }
  // The count takes in the line break that ended the line, unless the file ended first.
  line.assign(buffer.data(), size_t(got) - (in.eof() ? 0 : 1));
  return true;
}

// A column named by number (1 = first) or by its header.
std::optional<int> FindColumn(const std::string& wanted, const std::vector<std::string>& header) {
  int number = 0;
  const auto [end, ec] = std::from_chars(wanted.data(), wanted.data() + wanted.size(), number);
  if (ec == std::errc() && end == wanted.data() + wanted.size()) {
    if (number >= 1) return number - 1;
    return std::nullopt;
  }
  const auto lower = [](std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  for (size_t i = 0; i < header.size(); ++i)
    if (lower(header[i]) == lower(wanted)) return int(i);
  return std::nullopt;
}

}  // namespace

DutyLogResult ReadDutyLog(std::istream& in, const DutyLogOptions& options,
                          const std::function<void(long long bytes)>& progress) {
  DutyLogResult r;
  const auto fail = [&r](const char* key, std::string detail = {}) {
    r.ok = false;
    r.error = key;
    r.errorDetail = std::move(detail);
    return r;
  };
  if ((options.unit == LogUnit::Speed || options.unit == LogUnit::Flow) && !(options.fullScale > 0))
    return fail("NO_FULL_SCALE");

  // Samples by level and by their interval to the next sample: bounded by the distinct
  // intervals, whatever the length of the log. Both orders are kept: a log may list the newest
  // sample first, and then a sample's time runs to the line before it.
  std::map<std::pair<int, long long>, long long> forward, backward;    // (level, seconds) -> count
  std::map<long long, long long> forwardIntervals, backwardIntervals;  // seconds -> count
  long long ascending = 0, descending = 0;
  std::optional<int> firstLevel;
  std::array<long long, kFlowPoints + 1> untimed{};  // level -> samples
  std::optional<int> previousLevel;
  std::optional<long long> previousTime;

  std::string line;
  long long number = 0, bytes = 0;
  bool configured = false;
  bool seenLine = false;  // a header can only be the first line
  const auto bad = [&r, &number](const std::string& text) {
    ++r.badLines;
    if (r.firstBadLines.size() < 5) r.firstBadLines.push_back({number, text.substr(0, 80)});
  };
  bool tooLong = false;
  std::vector<char> lineBuffer(kMaxLine + 1);
  while (ReadLine(in, lineBuffer, line, tooLong)) {
    ++number;
    bytes += (long long)line.size() + 1;
    if (tooLong) {
      bad(line.substr(0, 80));
      continue;
    }
    if (progress && (number & 0xffff) == 0) progress(bytes);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);  // a UTF-8 mark
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    if (!configured) {
      r.delimiter = DetectDelimiter(line);
      const std::vector<std::string> fields = SplitFields(line, r.delimiter);
      // A header: the first line where no field reads as a number or a time.
      bool anyData = false;
      for (const std::string& f : fields)
        if (ReadValue(f, r.delimiter) || ReadTimestamp(f)) anyData = true;
      if (!anyData && !seenLine) {
        seenLine = true;
        r.hasHeader = true;
        r.header = fields;
        if (!options.column.empty() && !FindColumn(options.column, r.header))
          return fail("NO_COLUMN", options.column);
        if (!options.timeColumn.empty() && !FindColumn(options.timeColumn, r.header))
          return fail("NO_COLUMN", options.timeColumn);
        continue;
      }
      seenLine = true;
      // The first data line decides the columns.
      if (!options.timeColumn.empty()) {
        const std::optional<int> column = FindColumn(options.timeColumn, r.header);
        if (!column) return fail("NO_COLUMN", options.timeColumn);
        r.timeColumn = *column;
      } else {
        for (size_t i = 0; i < fields.size(); ++i)
          if (ReadTimestamp(fields[i])) {
            r.timeColumn = int(i);
            break;
          }
      }
      if (!options.column.empty()) {
        const std::optional<int> column = FindColumn(options.column, r.header);
        if (!column) return fail("NO_COLUMN", options.column);
        r.valueColumn = *column;
      } else {
        r.valueColumn = -1;
        for (size_t i = 0; i < fields.size(); ++i)
          if (int(i) != r.timeColumn && ReadValue(fields[i], r.delimiter)) {
            r.valueColumn = int(i);
            break;
          }
        if (r.valueColumn < 0) {
          bad(line);  // no number on it: the next line may tell
          continue;
        }
      }
      r.timed = r.timeColumn >= 0;
      configured = true;
    }
    const std::vector<std::string> fields = SplitFields(line, r.delimiter);
    if (r.valueColumn >= int(fields.size()) || (r.timed && r.timeColumn >= int(fields.size()))) {
      bad(line);
      continue;
    }
    const std::optional<double> value = ReadValue(fields[size_t(r.valueColumn)], r.delimiter);
    std::optional<long long> time;
    if (r.timed) time = ReadTimestamp(fields[size_t(r.timeColumn)]);
    if (!value || (r.timed && !time)) {
      bad(line);
      continue;
    }
    const double percent =
        options.unit == LogUnit::Percent ? *value : *value / options.fullScale * 100;
    const int level = LevelOf(percent, options.stoppedPercent);
    ++r.samples;
    if (r.timed) {
      if (previousLevel) {
        const long long interval = *time - *previousTime;
        ++forward[{*previousLevel, interval}];
        ++backward[{level, -interval}];
        if (interval > 0) {
          ++forwardIntervals[interval];
          ++ascending;
        } else if (interval < 0) {
          ++backwardIntervals[-interval];
          ++descending;
        }
      }
      if (!firstLevel) firstLevel = level;
      previousLevel = level;
      previousTime = time;
    } else {
      ++untimed[size_t(level)];
    }
  }
  if (progress) progress(bytes);
  if (r.samples == 0) return fail("NO_LINES");

  std::array<double, kFlowPoints + 1> weight{};  // by level, 0 = stopped
  if (r.timed) {
    const bool newestFirst = descending > ascending;
    const auto& weighted = newestFirst ? backward : forward;
    const auto& intervals = newestFirst ? backwardIntervals : forwardIntervals;
    // The median interval: the weight of the last sample and the measure of a gap.
    long long total = 0;
    for (const auto& [seconds, count] : intervals) total += count;
    long long seen = 0;
    for (const auto& [seconds, count] : intervals) {
      seen += count;
      if (seen * 2 >= total) {
        r.medianInterval = double(seconds);
        break;
      }
    }
    if (total == 0) r.medianInterval = 0;
    for (const auto& [key, count] : weighted) {
      const auto [level, seconds] = key;
      // Longer than three medians: a gap, neither running nor stopped. Time going back too.
      if (seconds <= 0 || double(seconds) > 3 * r.medianInterval) {
        if (seconds > 0) r.gapWeight += double(seconds) * double(count);
        continue;
      }
      weight[size_t(level)] += double(seconds) * double(count);
    }
    // The sample latest in time: the last line, or the first of a newest-first log.
    weight[size_t(newestFirst ? *firstLevel : *previousLevel)] += r.medianInterval;
  } else {
    for (int level = 0; level <= kFlowPoints; ++level)
      weight[size_t(level)] = double(untimed[size_t(level)]);
  }
  r.stoppedWeight = weight[0];
  for (int level = 1; level <= kFlowPoints; ++level) {
    r.levelWeight[size_t(kFlowPoints - level)] = weight[size_t(level)];
    r.runningWeight += weight[size_t(level)];
  }
  if (!(r.runningWeight > 0)) return fail("NO_RUNNING");
  r.dutyPercent = WholePercentages(r.levelWeight);
  r.ok = true;
  return r;
}

}  // namespace wattora

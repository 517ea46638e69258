// The duty cycle from a measured log: each rule from a small log whose answer is worked out in
// the comment.
#include "core/duty_log.h"

#include <gtest/gtest.h>

#include <sstream>

namespace wattora {
namespace {

using Duty = std::array<int, kFlowPoints>;  // 100 % flow first

DutyLogResult Read(const std::string& text, DutyLogOptions options = {}) {
  std::istringstream in(text);
  return ReadDutyLog(in, options);
}

TEST(DutyLogRules, LevelsAndThreshold) {
  const struct {
    double percent;
    int level;
  } cases[] = {{4.99, 0}, {5, 1},   {14.99, 1}, {15, 2},   {24.999, 2},
               {25, 3},   {95, 10}, {100, 10},  {130, 10}, {-3, 0}};
  for (const auto& c : cases) EXPECT_EQ(dutylog::LevelOf(c.percent, 5), c.level) << c.percent;
  EXPECT_EQ(dutylog::LevelOf(7, 10), 0) << "a higher stopped threshold";
}

TEST(DutyLogRules, LargestRemaindersHigherFlowFirstOnTies) {
  const struct {
    std::array<double, kFlowPoints> weights;
    Duty duty;
  } cases[] = {
      // Thirds: 33.33 each, one point left, the higher flow (index 0) takes it.
      {{1, 1, 1, 0, 0, 0, 0, 0, 0, 0}, {34, 33, 33, 0, 0, 0, 0, 0, 0, 0}},
      // 1/6 and 5/6: 16.67 and 83.33; the larger remainder (0.67) takes the point.
      {{0, 0, 0, 0, 0, 0, 0, 0, 1, 5}, {0, 0, 0, 0, 0, 0, 0, 0, 17, 83}},
      // Seven equal parts: 14.28 each, 2 points left to the two highest flows.
      {{1, 1, 1, 1, 1, 1, 1, 0, 0, 0}, {15, 15, 14, 14, 14, 14, 14, 0, 0, 0}},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(dutylog::WholePercentages(c.weights), c.duty);
}

TEST(DutyLogRules, DatesNumbersAndDelimiters) {
  const long long base = 1772352900;  // 2026-03-01 08:15:00 UTC
  EXPECT_EQ(dutylog::ReadTimestamp("2026-03-01T08:15:00"), base);
  EXPECT_EQ(dutylog::ReadTimestamp("2026-03-01 08:15"), base);
  EXPECT_EQ(dutylog::ReadTimestamp("01/03/2026 08:15"), base);
  EXPECT_EQ(dutylog::ReadTimestamp("01/03/2026 08:15:30"), base + 30);
  EXPECT_EQ(dutylog::ReadTimestamp("2026-03-01T08:15:00.250Z"), base);
  for (const char* no : {"2026-13-01 08:15", "1/3/2026 8:15", "08:15", "72.5", "2026-03-01X08:15"})
    EXPECT_FALSE(dutylog::ReadTimestamp(no).has_value()) << no;
  EXPECT_EQ(dutylog::ReadValue("72,5", ';'), 72.5);
  EXPECT_EQ(dutylog::ReadValue("72.5", ';'), 72.5);
  EXPECT_EQ(dutylog::ReadValue("72,5", ','), 72.5) << "a quoted field of a comma file";
  EXPECT_FALSE(dutylog::ReadValue("1,234.5", ',').has_value());
  EXPECT_FALSE(dutylog::ReadValue("7 2", ';').has_value());
  EXPECT_EQ(dutylog::DetectDelimiter("a;b,c"), ';');
  EXPECT_EQ(dutylog::DetectDelimiter("a\tb;c"), '\t');
  EXPECT_EQ(dutylog::DetectDelimiter("a,b"), ',');
}

// Irregular intervals, a gap and the last sample. Samples (minutes): 0 at 100 %, 10 at 50 %,
// 15 at 50 %, 20 at 0 %, 25 at 50 %, then nothing until 120 (a gap: 95 min > 3 x 5-min
// median), 120 at 100 %. Weights: 100 %: 10 min + the last sample's median 5 min = 15;
// 50 %: 5 + 5 + (the 25-minute sample is followed by the gap: not counted) = 10;
// stopped: 5. Running 25 min: 60 % and 40 %.
TEST(DutyLog, IrregularIntervalsGapAndLastSample) {
  const DutyLogResult r = Read(
      "Horodatage;Débit (%)\n"
      "01/03/2026 08:00;100\n"
      "01/03/2026 08:10;50\n"
      "01/03/2026 08:15;50\n"
      "01/03/2026 08:20;0\n"
      "01/03/2026 08:25;50\n"
      "01/03/2026 10:00;100\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.hasHeader);
  EXPECT_EQ(r.delimiter, ';');
  EXPECT_EQ(r.timeColumn, 0);
  EXPECT_EQ(r.valueColumn, 1);
  EXPECT_EQ(r.medianInterval, 300);
  EXPECT_EQ(r.dutyPercent, (Duty{60, 0, 0, 0, 0, 40, 0, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(r.RunningHours(), 25.0 / 60);
  EXPECT_DOUBLE_EQ(r.StoppedHours(), 5.0 / 60);
  EXPECT_DOUBLE_EQ(r.gapWeight, 95 * 60);
  EXPECT_EQ(r.SuggestedAnnualHours(), 7300);  // 25 / 30 of 8 760
}

TEST(DutyLog, UnitsColumnsAndBadLines) {
  DutyLogOptions speed;
  speed.unit = LogUnit::Speed;
  speed.fullScale = 50;  // Hz at 100 % flow
  speed.column = "Hz";
  // 50 Hz -> 100 %, 25 Hz -> 50 %, 2 Hz -> 4 % stopped; equal weights without timestamps.
  const DutyLogResult r = Read("Temps,Hz,Amps\nx,50,10\ny,25,8\nz,2,1\nw,oops,1\n,,\n", speed);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_FALSE(r.timed);
  EXPECT_EQ(r.samples, 3);
  EXPECT_EQ(r.badLines, 2);
  ASSERT_EQ(r.firstBadLines.size(), 2u);
  EXPECT_EQ(r.firstBadLines[0].line, 5);
  EXPECT_EQ(r.dutyPercent, (Duty{50, 0, 0, 0, 0, 50, 0, 0, 0, 0}));

  DutyLogOptions flow;
  flow.unit = LogUnit::Flow;
  flow.fullScale = 1200;  // m3/h
  flow.column = "2";
  const DutyLogResult f =
      Read("2026-03-01T00:00:00\t600\n2026-03-01T01:00:00\t300\n2026-03-01T02:00:00\t300\n", flow);
  ASSERT_TRUE(f.ok) << f.error;
  // 50 % for 1 h, 25 % (level 3) for 1 h and the last sample's median hour.
  EXPECT_EQ(f.dutyPercent, (Duty{0, 0, 0, 0, 0, 33, 0, 67, 0, 0}));

  DutyLogOptions missing;
  missing.unit = LogUnit::Speed;
  EXPECT_EQ(Read("1,2\n", missing).error, "NO_FULL_SCALE");
  DutyLogOptions named;
  named.column = "Débit";
  EXPECT_EQ(Read("Temps;Vitesse\n1;2\n", named).error, "NO_COLUMN");
}

// Exports seen in the field: the newest sample first, quoted decimal commas in a comma file, a
// line without an end.
TEST(DutyLog, NewestFirstQuotedFieldsAndEndlessLines) {
  // The first test's log in reverse: the same duty cycle and hours.
  const DutyLogResult reversed = Read(
      "Horodatage;Débit (%)\n"
      "01/03/2026 10:00;100\n"
      "01/03/2026 08:25;50\n"
      "01/03/2026 08:20;0\n"
      "01/03/2026 08:15;50\n"
      "01/03/2026 08:10;50\n"
      "01/03/2026 08:00;100\n");
  ASSERT_TRUE(reversed.ok) << reversed.error;
  // Newest first, each sample runs to the line above: 100 % from 08:00 to 08:10 and (the
  // latest sample) a median 5 min; 50 % from 08:10, 08:15, 08:25-gap: 5 + 5 = 10; stopped 5.
  EXPECT_EQ(reversed.dutyPercent, (Duty{60, 0, 0, 0, 0, 40, 0, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(reversed.RunningHours(), 25.0 / 60);

  const DutyLogResult quoted =
      Read("\"Date\",\"Débit\"\n\"2026-03-01 00:00\",\"80,5\"\n\"2026-03-01 01:00\",\"40\"\n");
  ASSERT_TRUE(quoted.ok) << quoted.error;
  EXPECT_EQ(quoted.valueColumn, 1);
  EXPECT_EQ(dutylog::SplitFields("a,\"4,5\",\"say \"\"hi\"\"\"", ','),
            (std::vector<std::string>{"a", "4,5", "say \"hi"}));

  const DutyLogResult endless = Read("Date;Débit\n2026-03-01 00:00;50\n" +
                                     std::string(200000, '7') + "\n2026-03-01 01:00;50\n");
  ASSERT_TRUE(endless.ok) << endless.error;
  EXPECT_EQ(endless.badLines, 1);
  EXPECT_EQ(endless.firstBadLines[0].text.size(), 80u);
}

TEST(DutyLog, EmptyAndAllStoppedLogsAreErrors) {
  EXPECT_EQ(Read("").error, "NO_LINES");
  EXPECT_EQ(Read("Temps;Débit\n\n").error, "NO_LINES");
  EXPECT_EQ(Read("a;b\nx;y\n").error, "NO_LINES") << "a header, then a line without a number";
  EXPECT_EQ(Read("2026-03-01 00:00;0\n2026-03-01 00:15;2\n").error, "NO_RUNNING");
}

}  // namespace
}  // namespace wattora

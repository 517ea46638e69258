// The entry rules every numeric field shares, with the French separators (U+202F grouping).
#include "core/entryrules.h"

#include <gtest/gtest.h>

#include "support/fakes.h"

namespace wattora::testing {
namespace {

TEST(EntryRulesTest, KeyFilterTakesDigitsSeparatorsAndControlKeys) {
  const Separators fr = Separators::French();
  struct Case {
    const char* typed;
    bool accepted;
  } cases[] = {
      {"", true},   {"7", true},    {",", true},       {"\u202F", true},
      {"\b", true}, {"\x7f", true}, {"12,5", true},    {"1\u202F234,5", true},
      {".", false}, {"a", false},   {"-", false},      {" ", false},
      {"é", false}, {"1e3", false}, {"\u00A0", false},  // a no-break space is not U+202F
  };
  for (const Case& c : cases) EXPECT_EQ(KeyAccepted(c.typed, fr), c.accepted) << c.typed;
  // The separators in force decide, not a fixed set.
  EXPECT_TRUE(KeyAccepted(".", Separators::Dot()));
  EXPECT_FALSE(KeyAccepted("\u202F", Separators::Dot()));
}

TEST(EntryRulesTest, RangeCheckNormalisesOrClampsWithTheParameterDecimals) {
  RecordingSink sink;
  ParameterTable table(sink);
  ASSERT_TRUE(table.DefineAllParameters());
  const Separators fr = Separators::French();
  struct Case {
    int parameter;
    const char* text;
    const char* shown;
    bool beep;
  } cases[] = {
      {1, "25", "24", true},        // hours per day: at most 24
      {1, "7,6", "8", false},       // 0 decimals, half away from zero
      {20, "0,5", "0,500", false},  // multipliers keep 3 decimals
      {20, "0,15", "0,150", false},
      {20, "1\u202F000", "1,000", true},  // grouping is dropped before reading
      {20, "abc", "0,000", false},        // unreadable text reads as 0, inside 0..1
  };
  for (const Case& c : cases) {
    const auto result = CheckRangeText(c.text, table[c.parameter], fr);
    ASSERT_TRUE(result.has_value()) << c.text;
    EXPECT_EQ(result->text, c.shown) << c.parameter << " " << c.text;
    EXPECT_EQ(result->beep, c.beep) << c.parameter << " " << c.text;
  }
  EXPECT_FALSE(CheckRangeText("", table[1], fr).has_value()) << "an emptied field stays empty";
}

TEST(EntryRulesTest, OneDecimalsRuleForFieldsChecksAndFiles) {
  Parameter p;
  for (const auto& [steps, decimals] : std::initializer_list<std::pair<float, int>>{
           {1, 0}, {10, 1}, {100, 2}, {1000, 3}, {10000, 4}}) {
    p.stepsPerUnit = steps;
    EXPECT_EQ(p.Decimals(), decimals) << steps;
  }
}

}  // namespace
}  // namespace wattora::testing

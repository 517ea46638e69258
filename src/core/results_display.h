#pragma once
// What the results page shows in each of its slots: the one source of the page and of the
// report's results section, so the two can never disagree.
#include <array>
#include <optional>
#include <string>

#include "core/comparison.h"

namespace wattora {

struct ResultSlot {
  std::string name;   // the method's caption (button or label)
  std::string value;  // the amount or the payback text
  bool nameVisible = true;
  bool valueVisible = true;
  bool red = false;  // a payback that never comes
};

struct ResultsDisplay {
  std::string title;
  std::array<ResultSlot, 6> cost;     // LINE1..LINE4, LINECUSTOM1, LINECUSTOM2 with VAL..
  std::array<ResultSlot, 5> savings;  // CONTROL1..5 with VALUE1..5
  std::array<ResultSlot, 5> payback;  // PAYBACK1..5 with PAYBACKVALUE1..5
  // The method whose calculation overview each cost slot opens.
  std::array<std::optional<ControlMethod>, 6> costMethods;
};

// Cost rows cheapest first, savings largest first, paybacks in their fixed order. Slots past
// the rows are empty; a cost slot's amount stays in place (empty) where its caption is hidden,
// unused savings slots are hidden whole, payback slots stay visible and empty.
ResultsDisplay BuildResultsDisplay(const EstimateComparison& comparison);

}  // namespace wattora

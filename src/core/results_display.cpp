#include "core/results_display.h"

namespace wattora {

ResultsDisplay BuildResultsDisplay(const EstimateComparison& c) {
  ResultsDisplay d;
  d.title = c.title;
  for (size_t k = 0; k < d.cost.size(); ++k) {
    ResultSlot& slot = d.cost[k];
    if (k < c.costRows.size()) {
      slot.name = c.costRows[k].name;
      slot.value = c.costRows[k].amount;
      d.costMethods[k] = c.costRows[k].method;
    } else {
      slot.nameVisible = false;
    }
  }
  for (size_t k = 0; k < d.savings.size(); ++k) {
    ResultSlot& slot = d.savings[k];
    if (k < c.savingsRows.size()) {
      slot.name = c.savingsRows[k].name;
      slot.value = c.savingsRows[k].amount;
    } else {
      slot.nameVisible = slot.valueVisible = false;
    }
  }
  for (size_t k = 0; k < d.payback.size() && k < c.paybackRows.size(); ++k) {
    const PaybackRow& row = c.paybackRows[k];
    d.payback[k].name = row.name;
    d.payback[k].value = row.value;
    d.payback[k].red = row.never;
  }
  return d;
}

}  // namespace wattora

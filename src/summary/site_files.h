#pragma once
// The rows of a site summary from project files: each file loaded and estimated as the
// command line does, several at a time on all cores, in the order given.
#include <functional>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "core/site_summary.h"

namespace wattora {

struct SiteFile {
  std::string path;
  ControlMethod baseline = ControlMethod::NoSpeedControl;
};

// `progress` hears of each file done (from the calling thread).
std::vector<SummaryRow> SummarizeFiles(
    const std::vector<SiteFile>& files, const Separators& separators,
    const std::function<void(int done, int total)>& progress = {});

std::string ApplicationText(ApplicationType application);  // the summary table's word

}  // namespace wattora

#pragma once
// The worked fan example of a new project: defaults, the curves as the program reads them from
// an empty settings store (three decimals, as the configuration shows them), euro, French
// separators. The pictures of the help come from it, so they show what a user sees.
#include <cstdio>
#include <string>

#include "core/services.h"
#include "core/workspace.h"
#include "persistence/settings_operations.h"
#include "persistence/settings_store.h"

namespace wattora::tools {

struct SampleWorkspace {
  StderrFatalSink sink;
  Workspace ws{sink};
  SampleWorkspace() {
    ws.parameters.DefineAllParameters();
    SettingsStore store("/nonexistent/wattora-sample/SETUP.ini", /*readOnly=*/true);
    SettingsOperations(store, ws).Load_OPT2();
    ws.separators = Separators::French();
    ws.settings.currencySelection = 0;
    ws.settings.currencySymbol = "€";
    ws.settings.subUnitLabel = "Cents";
    ws.project.active = true;
    ws.project.application = ApplicationType::Fan;
  }
};

}  // namespace wattora::tools

#include "persistence/estimated_project.h"

#include "core/texttable.h"
#include "persistence/project_file.h"
#include "persistence/settings_operations.h"
#include "persistence/settings_store.h"

namespace wattora {

EstimatedProject EstimateProjectFile(const std::string& file, Workspace& ws, Messages& messages,
                                     const std::function<void(EconomicsSettings&)>& adjustEconomics) {
  EstimatedProject r;
  r.file = file;
  const Separators& separators = ws.separators;
  ws.parameters.DefineAllParameters();
  // A store of its own for every file: a project's units and currency stay in memory with it.
  SettingsStore store(SettingsStore::DefaultPath(), /*readOnly=*/true);
  SettingsOperations operations(store, ws);
  NullPlatform platform;
  operations.Load_OPT2();

  // As the main window reopens a recent project: one apply pass, then the reload.
  ProjectLoader loader(ws, store, messages, platform);
  if (!loader.LoadProjectFile(file, ws.parameters, ProjectLoader::Pass::Apply)) {
    r.failure = EstimatedProject::Failure::Load;
    return r;
  }
  operations.Load_OPT();
  r.application = loader.ApplicationRead();
  ws.project.application = r.application;
  for (int i = 0; i < 12; ++i) r.info[size_t(i)] = loader.InformationSlots()[size_t(i)];
  r.customer = ws.customer;
  r.settings = ws.settings;
  if (r.application == ApplicationType::CoolingTower) {
    r.failure = EstimatedProject::Failure::CoolingTower;
    return r;
  }
  r.inputs = InputsFromParameters(ws.parameters, ws.curves, ws.settings.KwPerPowerUnit(), separators);
  const TextTable& texts = TextTable::ForWindow("TFANFORM");
  const int total = DutyTotal(r.inputs);
  if (total != 100) {
    r.failure = EstimatedProject::Failure::DutyCycle;
    r.dutyMessage = DutyCycleMessage(total, texts);
    for (char& c : r.dutyMessage)
      if (c == '\r') c = ' ';
    return r;
  }
  ComputeEstimate(r.application, r.inputs, r.estimate);
  ws.estimate = r.estimate;
  r.comparison = CompareEstimate(r.application, r.estimate, ws.settings, texts, separators);
  if (adjustEconomics) adjustEconomics(ws.settings.economics);
  ws.settings.economics.Clamp();
  r.settings = ws.settings;
  r.economics = ComputeEconomics(r.estimate, r.comparison, ws.settings.KwPerPowerUnit(), ws.settings.economics);
  return r;
}

}  // namespace wattora

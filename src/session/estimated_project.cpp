#include "session/estimated_project.h"

#include "core/texttable.h"
#include "persistence/settings_operations.h"
#include "persistence/settings_store.h"
#include "session/project_session.h"

namespace wattora {

SettingsSnapshot::SettingsSnapshot(FatalErrorSink& sink, const Separators& separators)
    : base_(sink) {
  base_.separators = separators;
  base_.parameters.DefineAllParameters();
  SettingsStore store(SettingsStore::DefaultPath(), /*readOnly=*/true);
  SettingsOperations(store, base_).Load_OPT2();
  values_ = store.Snapshot();  // with what the reading wrote back, as a fresh store has it
}

EstimatedProject EstimateProjectFile(const std::string& file, Workspace& ws, Messages& messages,
                                     const std::function<void(EconomicsSettings&)>& adjustEconomics,
                                     const SettingsSnapshot* snapshot) {
  EstimatedProject r;
  r.file = file;
  // A store of its own for every file: a project's units and currency stay in memory with it.
  std::unique_ptr<SettingsStore> store;
  if (snapshot) {
    ws = snapshot->Base();
    store = std::make_unique<SettingsStore>(snapshot->Values());
  } else {
    ws.parameters.DefineAllParameters();
    store = std::make_unique<SettingsStore>(SettingsStore::DefaultPath(), /*readOnly=*/true);
  }
  SettingsOperations operations(*store, ws);
  NullPlatform platform;
  if (!snapshot) operations.Load_OPT2();

  // As the main window reopens a recent project.
  ProjectSession session(ws, *store, operations, messages, platform);
  if (!session.Open(file, ProjectSession::OpenMode::ApplyOnly)) {
    r.failure = EstimatedProject::Failure::Load;
    return r;
  }
  r.application = session.ApplicationRead();
  ws.project.application = r.application;
  for (int i = 0; i < 12; ++i) r.info[size_t(i)] = session.InformationSlots()[size_t(i)];
  r.customer = ws.customer;
  r.driveModel = ws.driveModel;
  r.settings = ws.settings;
  if (r.application == ApplicationType::CoolingTower) {
    r.failure = EstimatedProject::Failure::CoolingTower;
    return r;
  }
  r.inputs = InputsFromWorkspace(ws);
  const TextTable& texts = TextTable::ForWindow("TFANFORM");
  const int total = DutyTotal(r.inputs);
  if (total != 100) {
    r.failure = EstimatedProject::Failure::DutyCycle;
    r.dutyMessage = DutyCycleMessage(total, texts);
    for (char& c : r.dutyMessage)
      if (c == '\r') c = ' ';
    return r;
  }
  r.estimate = session.Estimate(r.inputs);
  r.comparison = session.Compare();
  if (adjustEconomics) adjustEconomics(ws.settings.economics);
  ws.settings.economics.Clamp();
  r.settings = ws.settings;
  r.economics = EconomicsInWorkspace(ws, r.estimate, r.comparison);
  return r;
}

}  // namespace wattora

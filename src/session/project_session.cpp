#include "session/project_session.h"

#include "core/texttable.h"
#include "persistence/settings_operations.h"

namespace wattora {

ProjectSession::ProjectSession(Workspace& ws, SettingsStore& store, SettingsOperations& operations,
                               Messages& messages, Platform& platform)
    : ws_(ws),
      operations_(operations),
      messages_(messages),
      loader_(ws, store, messages, platform) {}

void ProjectSession::New(ApplicationType application) {
  ws_.project.application = application;
  ws_.project.active = true;
  ws_.project.fileName.clear();
  ws_.parameters.ResetOperatingData();
  ws_.customer = {};
  ws_.driveModel = {};
  ws_.project.modified = false;
}

bool ProjectSession::Open(const std::string& path, OpenMode mode) {
  if (mode == OpenMode::CheckThenApply &&
      !loader_.LoadProjectFile(path, ws_.parameters, ProjectLoader::Pass::Check))
    return false;
  if (!loader_.LoadProjectFile(path, ws_.parameters, ProjectLoader::Pass::Apply)) return false;
  ws_.project.fileName = path;
  ws_.project.modified = false;
  ws_.project.active = true;
  // The file's power unit and currency stay with the project; the rest is the user's again.
  operations_.Load_OPT();
  return true;
}

bool ProjectSession::Save(const std::string& path, bool confirm) {
  if (!SaveProjectFile(ws_, path, messages_, confirm)) return false;
  ws_.project.fileName = path;
  ws_.project.modified = false;
  return true;
}

void ProjectSession::Close() {
  ws_.project.fileName.clear();
  ws_.project.active = false;
  ws_.project.modified = false;
}

const EnergyEstimate& ProjectSession::Estimate(const EstimateInputs& inputs) {
  EstimateInWorkspace(ws_.project.application, inputs, ws_.estimate);
  return ws_.estimate;
}

EstimateComparison ProjectSession::Compare() const {
  return CompareInWorkspace(ws_, ws_.estimate);
}

EstimateComparison CompareInWorkspace(const Workspace& ws, const EnergyEstimate& estimate) {
  return CompareEstimate(ws.project.application, estimate, ws.settings,
                         TextTable::ForWindow("TFANFORM"), ws.separators);
}

EnergyEconomics EconomicsInWorkspace(const Workspace& ws, const EnergyEstimate& estimate,
                                     const EstimateComparison& comparison) {
  return ComputeEconomics(estimate, comparison, ws.settings.KwPerPowerUnit(),
                          ws.settings.economics);
}

void EstimateInWorkspace(ApplicationType application, const EstimateInputs& inputs,
                         EnergyEstimate& estimate) {
  ComputeEstimate(application, inputs, estimate);
}

}  // namespace wattora

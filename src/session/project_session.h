#pragma once
// The life of the workspace's project, without any window: new, open (both passes, the
// loader's questions through Messages), save, close, estimate and compare. The windows and the
// command line both go through it, so they cannot drift apart.
#include <array>
#include <string>

#include "core/comparison.h"
#include "core/economics.h"
#include "core/estimate.h"
#include "core/workspace.h"
#include "persistence/project_file.h"

namespace wattora {

class Messages;
class Platform;
class SettingsOperations;
class SettingsStore;

class ProjectSession {
 public:
  ProjectSession(Workspace& ws, SettingsStore& store, SettingsOperations& operations,
                 Messages& messages, Platform& platform);

  Workspace& workspace() { return ws_; }
  const Workspace& workspace() const { return ws_; }

  // A project of `application` with the operating data at their defaults, no file and no
  // customer. Callers that fill in the user's default values clear `modified` after them.
  void New(ApplicationType application);

  // CheckThenApply reads the whole file and asks its questions before anything changes, as a
  // file the user picks; ApplyOnly is the reopening of a recent project.
  enum class OpenMode { CheckThenApply, ApplyOnly };
  bool Open(const std::string& path, OpenMode mode);
  ApplicationType ApplicationRead() const { return loader_.ApplicationRead(); }
  const std::array<std::string, 20>& InformationSlots() const { return loader_.InformationSlots(); }

  // Writes the project to `path`, which becomes its file; reports through Messages.
  bool Save(const std::string& path, bool confirm = true);
  // The project ends; its figures stay in memory for whatever shows them.
  void Close();

  // The estimate of `inputs` for the project's application, kept in the workspace.
  const EnergyEstimate& Estimate(const EstimateInputs& inputs);
  EstimateComparison Compare() const;

 private:
  Workspace& ws_;
  SettingsOperations& operations_;
  Messages& messages_;
  ProjectLoader loader_;
};

// The comparison and the life-cycle figures of an estimate under a workspace's settings, for
// readers that show a workspace without owning its project (the report, the summary window).
EstimateComparison CompareInWorkspace(const Workspace& ws, const EnergyEstimate& estimate);
EnergyEconomics EconomicsInWorkspace(const Workspace& ws, const EnergyEstimate& estimate,
                                     const EstimateComparison& comparison);

// The estimate of a workspace's current parameters, as the results page computes it.
void EstimateInWorkspace(ApplicationType application, const EstimateInputs& inputs,
                         EnergyEstimate& estimate);

}  // namespace wattora

#pragma once
// The report of an estimated workspace without any window: the command line and the
// benchmark prepare it with the same content, pictures and painter as the estimation window.
#include <optional>
#include <string>

#include "charts/chartmodel.h"
#include "core/workspace.h"
#include "report/report_content.h"
#include "report/report_document.h"

namespace wattora {

// What the report reads of `ws`: estimate, settings, customer fields, report blocks, and the
// results page's slots from the same comparison.
ReportSources SourcesFromWorkspace(const Workspace& ws, const std::string& pictureFolder);

// The report of `ws` (its estimate, settings, customer fields and report blocks) with the graph
// pictures found in `pictureFolder`. A broken template goes to ws.fatal.
PreparedReport PrepareWorkspaceReport(const Workspace& ws, const std::string& pictureFolder);

// `ws.estimate` must hold the computation of `ws.project.application`. Writes the graph
// pictures into `pictureFolder`; nullopt when they cannot be written.
std::optional<PreparedReport> PrepareHeadlessReport(const Workspace& ws, ChartStyle style,
                                                    const std::string& pictureFolder);

}  // namespace wattora

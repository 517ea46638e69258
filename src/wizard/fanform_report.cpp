// The report page: the graph pictures, the prepared report and its four outputs.
#include <QComboBox>
#include <QPushButton>

#include "charts/chartspage.h"
#include "core/results_display.h"
#include "core/texttable.h"
#include "report/headless_report.h"
#include "report/report_pictures.h"
#include "report/ui/report_actions.h"
#include "wizard/fanform.h"

namespace wattora {

bool TFANFORM::RenderReportPictures(PictureUse use) {
  // The pictures have the on-screen size of the chart; a window not yet laid out uses the
  // size the page is designed for.
  QSize size = Charts->currentView()->size();
  if (size.width() < 200 || size.height() < 100) size = QSize(771, 272);
  const bool written =
      WriteGraphPictures(ws_.temporaryFolder, [&](GraphKind kind, QIODevice& device) {
        if (kind == GraphKind::Cost)
          Charts->DrawCostGraph();
        else if (kind == GraphKind::AnnualHours)
          Charts->DrawHoursGraph();
        else
          Charts->DrawTimeGraph();
        return Charts->writePicture(&device, size);
      });
  Charts->DrawCostGraph();  // the screen shows the cost graph afterwards
  if (!written)
    messages_.Show(texts_, MessageKind::Error,
                   texts_.GetText(use == PictureUse::Mail ? "IDS_340" : "IDS_256"),
                   MessageButtons::Ok);
  return written;
}

PreparedReport TFANFORM::PrepareEnergyReport() const {
  return PrepareWorkspaceReport(ws_, ws_.temporaryFolder);
}

void TFANFORM::BitBtn28Click() {
  if (!RenderReportPictures()) return;
  report_->Preview(PrepareEnergyReport());
}

void TFANFORM::BitBtn25Click() {
  if (!RenderReportPictures()) return;
  report_->Print(PrepareEnergyReport());
}

void TFANFORM::BitBtn33Click() {
  if (!RenderReportPictures(PictureUse::Mail)) return;
  emit mailRequested();
}

void TFANFORM::BitBtn27Click() {
  if (!RenderReportPictures()) return;
  report_->Export(PrepareEnergyReport(), ExportSelection->currentIndex());
}

}  // namespace wattora

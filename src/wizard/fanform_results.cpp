// The energy-estimation page: cost, savings and payback slots, and the cost buttons' actions.
#include <QLabel>
#include <QPushButton>

#include "core/comparison.h"
#include "core/entryrules.h"
#include "core/results_display.h"
#include "qtext/qstrings.h"
#include "session/project_session.h"
#include "uikit/texts.h"
#include "uikit/widgets.h"
#include "wizard/calcrep.h"
#include "wizard/fanform.h"

namespace wattora {

namespace {

void ShowSlot(QWidget* name, QLabel* value, const ResultSlot& slot) {
  if (auto* button = qobject_cast<QPushButton*>(name))
    button->setText(Q8(slot.name));
  else
    static_cast<QLabel*>(name)->setText(Q8(slot.name));
  value->setText(Q8(slot.value));
  name->setVisible(slot.nameVisible);
  value->setVisible(slot.valueVisible);
}

}  // namespace

void TFANFORM::ShowEstimateResults(ApplicationType application) {
  // The results always show the project's own application.
  Q_ASSERT(application == ws_.project.application);
  const ResultsDisplay d = BuildResultsDisplay(CompareInWorkspace(ws_, ws_.estimate));
  FLOWM->setText(Q8(d.title));
  // Each cost button carries the action of the method it shows.
  costMethods_ = d.costMethods;
  for (size_t k = 0; k < d.cost.size(); ++k) ShowSlot(costButtons_[k], costValues_[k], d.cost[k]);
  for (size_t k = 0; k < d.savings.size(); ++k) ShowSlot(CONTROL[k], VALUE[k], d.savings[k]);
  for (size_t k = 0; k < d.payback.size(); ++k) {
    ShowSlot(PAYBACK[k], PAYBACKVALUE[k], d.payback[k]);
    SetTextColour(PAYBACKVALUE[k], d.payback[k].red ? QColor(Qt::red) : QColor(Qt::black));
  }
  // The computation divides by the motor efficiency: without one no amount exists.
  const bool noEfficiency = !(ws_.estimate.motorEfficiency > 0);
  EfficiencyNote->setText(noEfficiency ? QText(texts_, "NO_MOTOR_EFFICIENCY") : QString());
  EfficiencyNote->setVisible(noEfficiency);
  const QString hint = noEfficiency ? QText(texts_, "NO_MOTOR_EFFICIENCY") : QString();
  for (QLabel* value : costValues_) value->setToolTip(hint);
  for (QLabel* value : VALUE) value->setToolTip(hint);
  for (QLabel* value : PAYBACKVALUE) value->setToolTip(hint);
}

void TFANFORM::CostButtonClick(int slot) {
  const std::optional<ControlMethod> method = costMethods_.at(slot);
  if (!method) return;
  if (*method == ControlMethod::NoSpeedControl) {
    messages_.Show(texts_, MessageKind::Information, texts_.GetText("IDS_248"), MessageButtons::Ok);
    return;
  }
  OpenCalculationOverview(OverviewMethodCode(*method));
}

void TFANFORM::OpenCalculationOverview(int methodCode) {
  if (!CheckDutyCycle()) return;
  const ApplicationType application = ws_.project.application;
  EstimateInWorkspace(application, inputs_, ws_.estimate);
  calcrep_->SetRequest(static_cast<int>(application), methodCode, inputs_.dutyText,
                       Power_Label->text());
  calcrep_->exec();
}

}  // namespace wattora

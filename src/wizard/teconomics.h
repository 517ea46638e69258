#pragma once
// "Bilan énergétique et financier": the energy, carbon and life-cycle figures of an estimate,
// with the chart of the drive's cumulative net cash. Shows; computes nothing of its own.
#include <QDialog>

#include "charts/chartmodel.h"
#include "core/economics.h"
#include "core/economics_display.h"
#include "core/workspace.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace wattora {

class ChartView;

class TECONOMICS : public QDialog {
  Q_OBJECT

 public:
  explicit TECONOMICS(const Workspace& ws, QWidget* parent = nullptr);

  // Fills the window from `estimate` (computed for `application`) with the settings of `ws`.
  void Fill(ApplicationType application, const EnergyEstimate& estimate);
  const EconomicsDisplay& Display() const { return display_; }

  QLabel* TitleLabel;
  QLabel* Assumptions;
  QLabel* Investment;
  QTableWidget* EnergyTable;
  QTableWidget* LifeCycleTable;
  ChartView* CashChart;
  QPushButton* HelpButton;
  QPushButton* CloseButton;

 signals:
  void helpRequested(const QString& topic);

 private:
  const Workspace& ws_;
  ChartModel chart_;
  EconomicsDisplay display_;
};

}  // namespace wattora

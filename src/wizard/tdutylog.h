#pragma once
// "Importer un relevé": a measured trend log read into the ten duty percentages, with a
// preview, the column, unit and full scale, the stopped threshold and a histogram of the
// levels. "Appliquer" hands the percentages to the system-data page; "Annuler" changes nothing.
#include <QDialog>
#include <functional>
#include <optional>

#include "charts/chartmodel.h"
#include "core/duty_log.h"
#include "core/workspace.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace wattora {

class ChartView;

class TDUTYLOG : public QDialog {
  Q_OBJECT

 public:
  explicit TDUTYLOG(const Workspace& ws, QWidget* parent = nullptr);

  // Replaceable for tests: the file dialog (empty: cancelled).
  std::function<QString(QWidget* parent)> fileChooser;

  void SetFile(const QString& path);  // reads it with the options shown
  void Read();
  const std::optional<DutyLogResult>& Result() const { return result_; }

  QLineEdit* LogFile;
  QPushButton* BrowseButton;
  QPlainTextEdit* Preview;
  QComboBox* ValueColumn;
  QComboBox* Unit;
  QLineEdit* FullScale;
  QLineEdit* Stopped;
  ChartView* Histogram;
  QLabel* Percentages;
  QLabel* Summary;
  QPushButton* ApplyButton;
  QPushButton* CancelButton;

 private:
  void ShowPreview();
  void ShowResult();
  DutyLogOptions Options() const;

  const Workspace& ws_;
  ChartModel chart_;
  std::optional<DutyLogResult> result_;
  bool filling_ = false;
};

}  // namespace wattora

#pragma once
// "Synthèse de site": project files added one by one or by folder, a baseline per file, the
// table sorted by any column, the totals and the investment curve; a project opens from its
// row; the summary exports to PDF, HTML, CSV or XLSX.
#include <QDialog>
#include <functional>

#include "charts/chartmodel.h"
#include "core/site_summary.h"
#include "core/workspace.h"
#include "summary/site_files.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace wattora {

class ChartView;
class Messages;

class TSUMMARY : public QDialog {
  Q_OBJECT

 public:
  TSUMMARY(const Workspace& ws, Messages& messages, QWidget* parent = nullptr);

  // Replaceable for tests: the open dialogs (files, folder) and the export's save dialog.
  std::function<QStringList(QWidget*)> filesChooser;
  std::function<QString(QWidget*)> folderChooser;
  std::function<QString(QWidget*, QString* filter)> exportChooser;

  void AddFiles(const QStringList& paths);
  void SetBaseline(int row, ControlMethod baseline);  // a row of the table as shown
  bool Export(const QString& path);
  const SiteSummary& Summary() const { return summary_; }

  QTableWidget* Table;
  QComboBox* NewBaseline;
  QLabel* Totals;
  ChartView* Curve;
  QPushButton *AddFilesButton, *AddFolderButton, *RemoveButton, *OpenButton, *ExportButton,
      *CloseButton;

 signals:
  void openProjectRequested(const QString& path);

 private:
  void Recompute();
  void ShowSummary();
  QString FileOfRow(int row) const;
  void FillBaselines(QComboBox* list) const;  // the methods a file may have in place today

  const Workspace& ws_;
  Messages& messages_;
  std::vector<SiteFile> files_;
  SiteSummary summary_;
  ChartModel chart_;
};

}  // namespace wattora

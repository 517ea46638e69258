#pragma once
// Preview, print and export of a prepared report, with their dialogs; the export remembers
// the options chosen for the rest of the run.
#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <string>

#include "core/services.h"
#include "report/report_export.h"

class QCheckBox;
class QLabel;
class QPrinter;
class QRadioButton;
class QSpinBox;

namespace wattora {

class TextTable;

// What an export's options dialog holds; each format keeps its own for the rest of the run.
struct ExportOptions {
  ExportSettings settings;
  bool allPages = true;
  bool openAfterExport = false;
};

// The options dialog of an export: the page range for every format, the resolution and one
// file per page for pictures, the quality for JPG, "open after export" for documents.
class TReportExport : public QDialog {
  Q_OBJECT
 public:
  explicit TReportExport(QWidget* parent = nullptr);
  void Show(ReportFormat format, const ExportOptions& options);
  void SetPageCount(int pages);  // the report's pages, for the range
  ExportOptions Options() const;

  QRadioButton* AllPages;
  QRadioButton* PageRange;
  QSpinBox* PageFrom;
  QSpinBox* PageTo;
  QLabel* ResolutionLabel;
  QSpinBox* Resolution;
  QCheckBox* PerPage;
  QLabel* QualityLabel;
  QSpinBox* Quality;
  QCheckBox* OpenAfter;
};

class ReportActions {
 public:
  // `texts` is the estimation window's table (IDS_313 and the export list).
  ReportActions(QWidget* parent, Messages& messages, Platform& platform, const TextTable& texts);
  ~ReportActions();

  void Preview(const PreparedReport& report);
  void Print(const PreparedReport& report);
  // `format` is the item of the export list; true when a file was written.
  bool Export(const PreparedReport& report, int format);

  // Replaceable for tests: the options dialog (false: cancelled), the save dialog (empty:
  // cancelled) and the print dialog.
  std::function<bool(ReportFormat format, ExportOptions& options)> optionsDialog;
  std::function<QString(const QString& title, const QString& filter, const QString& proposed)>
      saveFileDialog;
  std::function<bool(QPrinter& printer)> printDialog;
  // Where a finished export or print is told (the main window's status bar).
  std::function<void(const QString& text)> statusLine;

 private:
  void ExportFailed(const std::string& why);
  // Per-page files that exist besides the name the save dialog confirmed: asked once for all.
  bool ConfirmReplacing(const std::vector<std::string>& targets, const std::string& chosen);

  QWidget* parent_;
  Messages& messages_;
  Platform& platform_;
  const TextTable& texts_;
  std::array<ExportOptions, kReportFormats> options_;
  int pageCount_ = kReportPages;  // of the report being printed
  TReportExport* optionsWindow_;
};

// Paints the pages of the printer's range on it (all pages when it has none).
bool PrintReport(QPrinter& printer, const PreparedReport& report);

}  // namespace wattora

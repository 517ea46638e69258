#include "report/ui/report_actions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

#include "core/texttable.h"
#include "uikit/uikit.h"

namespace wattora {

namespace {

const TextTable& ExportTexts() { return TextTable::ForWindow("TReportExport"); }

void SetUpLetter(QPrinter& printer) {
  printer.setFullPage(true);  // the report places itself from the paper's corner
  printer.setPageLayout(
      QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
}

}  // namespace

TReportExport::TReportExport(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TReportExport"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* grid = new QGridLayout(this);
  auto* pages = Named(new QLabel(this), "PagesBox");
  QFont bold = pages->font();
  bold.setBold(true);
  pages->setFont(bold);
  AllPages = Named(new QRadioButton(this), "AllPages");
  PageRange = Named(new QRadioButton(this), "PageRange");
  PageFrom = Named(new QSpinBox(this), "PageFrom");
  PageTo = Named(new QSpinBox(this), "PageToBox");
  for (QSpinBox* box : {PageFrom, PageTo}) box->setRange(1, kReportPages);
  auto* to = Named(new QLabel(this), "PageTo");
  OpenAfter = Named(new QCheckBox(this), "OpenAfter");
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = Named(buttons->addButton(QString(), QDialogButtonBox::AcceptRole), "OkButton");
  Named(buttons->addButton(QString(), QDialogButtonBox::RejectRole), "CancelButton");
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  grid->addWidget(pages, 0, 0, 1, 4);
  grid->addWidget(AllPages, 1, 0, 1, 4);
  grid->addWidget(PageRange, 2, 0);
  grid->addWidget(PageFrom, 2, 1);
  grid->addWidget(to, 2, 2);
  grid->addWidget(PageTo, 2, 3);
  grid->addWidget(OpenAfter, 3, 0, 1, 4);
  grid->addWidget(buttons, 4, 0, 1, 4);
  connect(PageRange, &QRadioButton::toggled, this, [this](bool on) {
    PageFrom->setEnabled(on);
    PageTo->setEnabled(on);
  });
  ApplyTextTable(this, ExportTexts());
  ScaleFormToScreen(this, 96);
}

void TReportExport::Show(const ExportOptions& o) {
  AllPages->setChecked(o.allPages);
  PageRange->setChecked(!o.allPages);
  PageFrom->setEnabled(!o.allPages);
  PageTo->setEnabled(!o.allPages);
  PageFrom->setValue(o.range.first);
  PageTo->setValue(o.range.last);
  OpenAfter->setChecked(o.openAfterExport);
}

ExportOptions TReportExport::Options() const {
  ExportOptions o;
  o.allPages = AllPages->isChecked();
  o.range = o.allPages ? wattora::PageRange{}
                       : wattora::PageRange{std::min(PageFrom->value(), PageTo->value()),
                                            std::max(PageFrom->value(), PageTo->value())};
  o.openAfterExport = OpenAfter->isChecked();
  return o;
}

ReportActions::ReportActions(QWidget* parent, Messages& messages, Platform& platform,
                             const TextTable& texts)
    : parent_(parent),
      messages_(messages),
      platform_(platform),
      texts_(texts),
      optionsWindow_(new TReportExport(parent)) {
  optionsDialog = [this](ExportOptions& options) {
    optionsWindow_->Show(options);
    if (optionsWindow_->exec() != QDialog::Accepted) return false;
    options = optionsWindow_->Options();
    return true;
  };
  saveFileDialog = [this](const QString& title, const QString& filter, const QString& proposed) {
    // Asked every time; the dialog adds the extension and confirms an overwrite.
    QFileDialog dialog(parent_, title, proposed, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QFileInfo(proposed).suffix());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
  };
  printDialog = [this](QPrinter& printer) {
    QPrintDialog dialog(&printer, parent_);
    dialog.setMinMax(1, kReportPages);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return dialog.exec() == QDialog::Accepted;
  };
}

ReportActions::~ReportActions() = default;

bool PrintReport(QPrinter& printer, const PreparedReport& report) {
  PageRange range;
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0)
    range = {printer.fromPage(), std::min(printer.toPage(), kReportPages)};
  return PaintReportPages(printer, report, range.first, range.last);
}

void ReportActions::Preview(const PreparedReport& report) {
  QPrinter printer(QPrinter::HighResolution);
  SetUpLetter(printer);
  QPrintPreviewDialog dialog(&printer, parent_);
  dialog.setObjectName(QStringLiteral("ReportPreview"));
  dialog.setWindowTitle(QText(ExportTexts(), "PREVIEW_TITLE"));
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [&report](QPrinter* target) { PrintReport(*target, report); });
  if (auto* preview = dialog.findChild<QPrintPreviewWidget*>()) preview->setZoomFactor(1.0);
  dialog.resize(900, 700);
  dialog.exec();
}

void ReportActions::Print(const PreparedReport& report) {
  QPrinter printer(QPrinter::HighResolution);
  SetUpLetter(printer);
  if (!printDialog(printer)) return;
  SetUpLetter(printer);
  PrintReport(printer, report);
}

bool ReportActions::Export(const PreparedReport& report, int format) {
  if (format == 0) return ExportPdf(report);
  ExportFailed();  // the other formats have no writer in this version
  return false;
}

bool ReportActions::ExportPdf(const PreparedReport& report) {
  ExportOptions options = pdf_;
  if (!optionsDialog(options)) return false;
  pdf_ = options;
  const TextTable& t = ExportTexts();
  const QString path = saveFileDialog(QText(t, "PDF_TITLE"), QText(t, "PDF_FILTER"),
                                      QText(t, "PROPOSED_NAME") + QStringLiteral(".pdf"));
  if (path.isEmpty()) return false;
  if (!ExportReportPdf(report, path.toStdString(), options.range)) {
    ExportFailed();
    return false;
  }
  if (options.openAfterExport) platform_.OpenUrl(QUrl::fromLocalFile(path).toString().toStdString());
  return true;
}

void ReportActions::ExportFailed() {
  messages_.Show(texts_, MessageKind::Error, texts_.GetText("IDS_313"), MessageButtons::Ok);
}

}  // namespace wattora

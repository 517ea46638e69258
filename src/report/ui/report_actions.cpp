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
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

#include "core/texttable.h"
#include "report/report_page.h"
#include "uikit/dialogs.h"
#include "uikit/scaling.h"
#include "uikit/texts.h"
#include "uikit/widgets.h"

namespace wattora {

namespace {

const TextTable& ExportTexts() {
  return TextTable::ForWindow("TReportExport");
}

void SetUpLetter(QPrinter& printer) {
  printer.setFullPage(true);  // the report places itself from the paper's corner
  printer.setPageLayout(ReportPageLayout());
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
  ResolutionLabel = Named(new QLabel(this), "ResolutionLabel");
  Resolution = Named(new QSpinBox(this), "Resolution");
  Resolution->setRange(kMinExportDpi, kMaxExportDpi);
  Resolution->setSingleStep(25);
  ResolutionLabel->setBuddy(Resolution);
  PerPage = Named(new QCheckBox(this), "PerPage");
  QualityLabel = Named(new QLabel(this), "QualityLabel");
  Quality = Named(new QSpinBox(this), "Quality");
  Quality->setRange(1, 100);
  QualityLabel->setBuddy(Quality);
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
  grid->addWidget(ResolutionLabel, 3, 0);
  grid->addWidget(Resolution, 3, 1);
  grid->addWidget(PerPage, 4, 0, 1, 4);
  grid->addWidget(QualityLabel, 5, 0);
  grid->addWidget(Quality, 5, 1);
  grid->addWidget(OpenAfter, 6, 0, 1, 4);
  grid->addWidget(buttons, 7, 0, 1, 4);
  connect(PageRange, &QRadioButton::toggled, this, [this](bool on) {
    PageFrom->setEnabled(on);
    PageTo->setEnabled(on);
  });
  ApplyTextTable(this, ExportTexts());
  ScaleFormToScreen(this, 96);
}

void TReportExport::Show(ReportFormat format, const ExportOptions& o) {
  AllPages->setChecked(o.allPages);
  PageRange->setChecked(!o.allPages);
  PageFrom->setEnabled(!o.allPages);
  PageTo->setEnabled(!o.allPages);
  PageFrom->setValue(o.settings.range.first);
  PageTo->setValue(o.settings.range.last);
  Resolution->setValue(o.settings.dpi);
  PerPage->setChecked(o.settings.filePerPage);
  Quality->setValue(o.settings.jpgQuality);
  OpenAfter->setChecked(o.openAfterExport);
  // Only what matters for the format shows.
  const bool picture = IsPictureFormat(format);
  ResolutionLabel->setVisible(picture);
  Resolution->setVisible(picture);
  PerPage->setVisible(CanSplitPages(format));
  QualityLabel->setVisible(FormatRow(format).quality);
  Quality->setVisible(FormatRow(format).quality);
  OpenAfter->setVisible(!picture);
  setWindowTitle(QCaption(ExportTexts(), "TReportExport") + QStringLiteral(" - ") +
                 QString::fromStdString(FormatExtension(format)).toUpper());
  adjustSize();
}

void TReportExport::SetPageCount(int pages) {
  for (QSpinBox* box : {PageFrom, PageTo}) box->setRange(1, pages);
}

ExportOptions TReportExport::Options() const {
  ExportOptions o;
  o.allPages = AllPages->isChecked();
  o.settings.range = o.allPages ? wattora::PageRange{}
                                : wattora::PageRange{std::min(PageFrom->value(), PageTo->value()),
                                                     std::max(PageFrom->value(), PageTo->value())};
  o.settings.dpi = Resolution->value();
  o.settings.filePerPage = PerPage->isChecked();
  o.settings.jpgQuality = Quality->value();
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
  // The RTF file opens with its program after the export, the other formats do not.
  options_[int(ReportFormat::Rtf)].openAfterExport = true;
  optionsDialog = [this](ReportFormat format, ExportOptions& options) {
    optionsWindow_->Show(format, options);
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
    dialog.setMinMax(1, pageCount_);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return dialog.exec() == QDialog::Accepted;
  };
}

ReportActions::~ReportActions() = default;

bool PrintReport(QPrinter& printer, const PreparedReport& report) {
  PageRange range;
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0)
    range = {printer.fromPage(), std::min(printer.toPage(), report.PageCount())};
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
  pageCount_ = report.PageCount();
  QPrinter printer(QPrinter::HighResolution);
  SetUpLetter(printer);
  if (!printDialog(printer)) return;
  SetUpLetter(printer);
  bool printed = false;
  {
    const BusyCursor busy;
    printed = PrintReport(printer, report);
  }
  if (!printed) {
    messages_.Show(texts_, MessageKind::Error, ExportTexts().GetText("PRINT_FAILED"),
                   MessageButtons::Ok);
    return;
  }
  if (statusLine) statusLine(QText(ExportTexts(), "PRINTED"));
}

bool ReportActions::Export(const PreparedReport& report, int item) {
  if (item < 0 || item >= kReportFormats) return false;
  const ReportFormatRow& row = ReportFormats()[size_t(item)];
  const ReportFormat format = row.format;
  optionsWindow_->SetPageCount(report.PageCount());
  ExportOptions options = options_[item];
  if (!optionsDialog(format, options)) return false;
  options_[item] = options;
  const TextTable& t = ExportTexts();
  const QString path =
      saveFileDialog(QText(t, "EXPORT_TITLE"), QText(t, row.filterKey),
                     QText(t, "PROPOSED_NAME") + "." + QString::fromLatin1(row.extension));
  if (path.isEmpty()) return false;
  // The save dialog asked about the name the user chose; the per-page files it does not know.
  const std::vector<std::string> targets =
      ExportTargets(format, path.toStdString(), options.settings, report.PageCount());
  if (!ConfirmReplacing(targets, path.toStdString())) return false;
  std::string error;
  bool written = false;
  {
    const BusyCursor busy;
    QProgressDialog progress(QText(t, "EXPORTING"), QString(), 0, int(targets.size()), parent_);
    progress.setObjectName(QStringLiteral("ExportProgress"));
    progress.setWindowTitle(QText(t, "EXPORT_TITLE"));
    progress.setMinimumDuration(300);
    progress.setAutoClose(true);
    written = ExportReport(report, format, path.toStdString(), options.settings, &error,
                           [&progress](int done, int) { progress.setValue(done); });
  }
  if (!written) {
    ExportFailed(error);
    return false;
  }
  if (statusLine) {
    QStringList names;
    for (const std::string& target : targets) names << QString::fromStdString(target);
    statusLine(QText(t, "EXPORTED") + names.join(QStringLiteral(", ")));
  }
  if (options.openAfterExport && !row.picture &&
      !platform_.OpenUrl(QUrl::fromLocalFile(path).toString().toStdString()))
    messages_.Show(texts_, MessageKind::Information, t.GetText("OPEN_FAILED") + path.toStdString(),
                   MessageButtons::Ok);
  return true;
}

bool ReportActions::ConfirmReplacing(const std::vector<std::string>& targets,
                                     const std::string& chosen) {
  std::string existing;
  for (const std::string& target : targets)
    if (target != chosen && QFileInfo::exists(QString::fromStdString(target)))
      existing += "\n" + target;
  if (existing.empty()) return true;
  return messages_.Show(texts_, MessageKind::Confirmation,
                        ExportTexts().GetText("REPLACE_PAGES") + existing,
                        MessageButtons::YesNo) == MessageAnswer::Yes;
}

void ReportActions::ExportFailed(const std::string& why) {
  // The export message, and under it what the system said, so the user can act on it.
  const std::string text = texts_.GetText("IDS_313") + (why.empty() ? std::string() : "\n\n" + why);
  messages_.Show(texts_, MessageKind::Error, text, MessageButtons::Ok);
}

}  // namespace wattora

#include "summary/ui/tsummary.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "charts/chartview.h"
#include "core/services.h"
#include "core/texttable.h"
#include "summary/summary_writers.h"
#include "uikit/dialogs.h"
#include "uikit/texts.h"

namespace wattora {

namespace {

const TextTable& Texts() {
  return TextTable::ForWindow("TSUMMARY");
}
QString Text(const char* key) {
  return QText(Texts(), key);
}

constexpr ControlMethod kBaselines[] = {
    ControlMethod::NoSpeedControl,  ControlMethod::OutletDamper, ControlMethod::InletVane,
    ControlMethod::ThrottlingValve, ControlMethod::Custom1,      ControlMethod::Custom2};

// The results page's names of the methods, for the baseline lists.
QString BaselineText(ControlMethod m, const ProgramSettings& settings) {
  return QString::fromStdString(MethodName(m, settings, TextTable::ForWindow("TFANFORM")));
}

// Sorts by the number behind a cell, not by its text.
class NumberItem : public QTableWidgetItem {
 public:
  NumberItem(const QString& text, double value) : QTableWidgetItem(text) {
    setData(Qt::UserRole, value);
  }
  bool operator<(const QTableWidgetItem& other) const override {
    return data(Qt::UserRole).toDouble() < other.data(Qt::UserRole).toDouble();
  }
};

QTableWidgetItem* Cell(const std::string& text) {
  auto* item = new QTableWidgetItem(QString::fromStdString(text));
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

QTableWidgetItem* NumberCell(const std::string& text, double value) {
  auto* item = new NumberItem(QString::fromStdString(text), value);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

}  // namespace

TSUMMARY::TSUMMARY(const Workspace& ws, Messages& messages, QWidget* parent)
    : QDialog(parent), ws_(ws), messages_(messages) {
  setObjectName("TSUMMARY");
  const auto button = [this](QPushButton*& b, const char* name) {
    b = new QPushButton(this);
    b->setObjectName(name);
    b->setAutoDefault(false);
  };
  button(AddFilesButton, "AddFilesButton");
  button(AddFolderButton, "AddFolderButton");
  button(RemoveButton, "RemoveButton");
  button(OpenButton, "OpenButton");
  button(ExportButton, "ExportButton");
  button(CloseButton, "CloseButton");
  NewBaseline = new QComboBox(this);
  NewBaseline->setObjectName("NewBaseline");
  FillBaselines(NewBaseline);
  auto* baselineLabel = new QLabel(this);
  baselineLabel->setObjectName("BaselineLabel");
  baselineLabel->setBuddy(NewBaseline);
  Table = new QTableWidget(this);
  Table->setObjectName("Table");
  Table->setSelectionBehavior(QAbstractItemView::SelectRows);
  Table->setSortingEnabled(true);
  Table->verticalHeader()->hide();
  Totals = new QLabel(this);
  Totals->setObjectName("Totals");
  Totals->setWordWrap(true);
  Curve = new ChartView(ChartStyle::Line, chart_, this);
  Curve->setObjectName("Curve");
  Curve->setMinimumHeight(220);
  ViewSettings flat;
  flat.view3D = false;
  Curve->setSettings(flat);

  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(AddFilesButton);
  top->addWidget(AddFolderButton);
  top->addWidget(RemoveButton);
  top->addStretch();
  top->addWidget(baselineLabel);
  top->addWidget(NewBaseline);
  layout->addLayout(top);
  layout->addWidget(Table, 2);
  layout->addWidget(Totals);
  layout->addWidget(Curve, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(OpenButton);
  bottom->addStretch();
  bottom->addWidget(ExportButton);
  bottom->addWidget(CloseButton);
  layout->addLayout(bottom);

  filesChooser = [](QWidget* parent) {
    return QFileDialog::getOpenFileNames(parent, Text("TITLE"), QString(),
                                         Text("CHOOSE_FILES") + " (*.KVE *.kve)");
  };
  folderChooser = [](QWidget* parent) {
    return QFileDialog::getExistingDirectory(parent, Text("TITLE"));
  };
  exportChooser = [](QWidget* parent, QString* filter) {
    return QFileDialog::getSaveFileName(parent, Text("TITLE"), Text("TITLE") + ".pdf",
                                        Text("EXPORT_FILTER"), filter);
  };
  connect(AddFilesButton, &QPushButton::clicked, this, [this] { AddFiles(filesChooser(this)); });
  connect(AddFolderButton, &QPushButton::clicked, this, [this] {
    const QString folder = folderChooser(this);
    if (folder.isEmpty()) return;
    QStringList found;
    QDirIterator it(folder, {"*.KVE", "*.kve"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) found << it.next();
    found.sort();
    AddFiles(found);
  });
  connect(RemoveButton, &QPushButton::clicked, this, [this] {
    const QString file = FileOfRow(Table->currentRow());
    std::erase_if(files_,
                  [&file](const SiteFile& f) { return QString::fromStdString(f.path) == file; });
    Recompute();
  });
  connect(OpenButton, &QPushButton::clicked, this, [this] {
    const QString file = FileOfRow(Table->currentRow());
    if (file.isEmpty()) return;
    accept();
    emit openProjectRequested(file);
  });
  connect(Table, &QTableWidget::cellDoubleClicked, this, [this](int row) {
    const QString file = FileOfRow(row);
    if (file.isEmpty()) return;
    accept();
    emit openProjectRequested(file);
  });
  connect(ExportButton, &QPushButton::clicked, this, [this] {
    QString filter;
    const QString path = exportChooser(this, &filter);
    if (!path.isEmpty()) Export(path);
  });
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
  ApplyTextTable(this, Texts());
  resize(1000, 640);
  ShowSummary();
}

void TSUMMARY::FillBaselines(QComboBox* list) const {
  for (ControlMethod m : kBaselines) list->addItem(BaselineText(m, ws_.settings), int(m));
}

QString TSUMMARY::FileOfRow(int row) const {
  if (row < 0 || row >= Table->rowCount() || !Table->item(row, 0)) return {};
  return Table->item(row, 0)->data(Qt::UserRole).toString();
}

void TSUMMARY::AddFiles(const QStringList& paths) {
  const ControlMethod baseline = ControlMethod(NewBaseline->currentData().toInt());
  for (const QString& path : paths) {
    const std::string file = QFileInfo(path).absoluteFilePath().toStdString();
    if (std::none_of(files_.begin(), files_.end(),
                     [&file](const SiteFile& f) { return f.path == file; }))
      files_.push_back({file, baseline});
  }
  Recompute();
}

void TSUMMARY::SetBaseline(int row, ControlMethod baseline) {
  const std::string file = FileOfRow(row).toStdString();
  for (SiteFile& f : files_)
    if (f.path == file) f.baseline = baseline;
  Recompute();
}

void TSUMMARY::Recompute() {
  std::unique_ptr<QProgressDialog> progress;
  if (files_.size() > 20) {
    progress =
        std::make_unique<QProgressDialog>(Text("READING"), QString(), 0, int(files_.size()), this);
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(300);
  }
  const BusyCursor busy;
  summary_ = SummarizeSite(SummarizeFiles(files_, ws_.separators, [&progress](int done, int) {
    if (!progress) return;
    progress->setValue(done);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }));
  ShowSummary();
}

void TSUMMARY::ShowSummary() {
  const Separators& sep = ws_.separators;
  QStringList headings;
  for (const std::string& h : SummaryHeadings()) headings << QString::fromStdString(h);
  headings << Text("H_ERROR");
  Table->setSortingEnabled(false);
  Table->clearSpans();
  Table->clear();
  Table->setColumnCount(int(headings.size()));
  Table->setHorizontalHeaderLabels(headings);
  Table->setRowCount(int(summary_.rows.size()));
  for (int r = 0; r < int(summary_.rows.size()); ++r) {
    const SummaryRow& row = summary_.rows[size_t(r)];
    const std::vector<std::string> texts = SummaryRowTexts(row, sep);
    QTableWidgetItem* file = Cell(texts[0]);
    file->setData(Qt::UserRole, QString::fromStdString(row.file));
    file->setToolTip(QString::fromStdString(row.file));
    Table->setItem(r, 0, file);
    // Every file gets its baseline list, even one that failed: another baseline may do.
    auto* baseline = new QComboBox;
    FillBaselines(baseline);
    baseline->setCurrentIndex(std::max(0, baseline->findData(int(row.baseline))));
    connect(baseline, &QComboBox::activated, this, [this, baseline, path = row.file] {
      for (SiteFile& f : files_)
        if (f.path == path) f.baseline = ControlMethod(baseline->currentData().toInt());
      Recompute();
    });
    Table->setCellWidget(r, 5, baseline);
    if (!row.Loaded()) {
      // Where it is seen: over the project's columns, and in its own column for sorting.
      QTableWidgetItem* shown = Cell(row.error);
      shown->setForeground(Qt::red);
      Table->setItem(r, 1, shown);
      Table->setSpan(r, 1, 1, 4);
      Table->setItem(r, 14, Cell(row.error));
      continue;
    }
    for (int c : {1, 2, 3}) Table->setItem(r, c, Cell(texts[size_t(c)]));
    // The shown texts, sorted by the numbers behind them ("never" last).
    const double values[] = {row.motorPower,
                             0,
                             row.baselineAnnualCost,
                             row.driveAnnualCost,
                             row.annualSavings,
                             row.investment,
                             row.paybackYears ? *row.paybackYears : 1e300,
                             row.savedKWh,
                             row.savedCO2Tonnes,
                             row.npv};
    for (int c = 4; c <= 13; ++c)
      if (c != 5) Table->setItem(r, c, NumberCell(texts[size_t(c)], values[c - 4]));
  }
  Table->setSortingEnabled(true);
  Table->resizeColumnsToContents();
  Table->setColumnWidth(5, 210);

  // The totals as one line each, with the table's headings.
  const std::vector<std::string> names = SummaryHeadings();
  QStringList totals;
  for (const std::vector<std::string>& t : SummaryTotalsTexts(summary_, sep)) {
    QString line = QStringLiteral("<b>%1</b>").arg(QString::fromStdString(t[0]).toHtmlEscaped());
    for (int c = 8; c <= 12; ++c)
      line += QStringLiteral("%1 %2 %3")
                  .arg(c == 8 ? QStringLiteral(" :") : QStringLiteral(" ;"),
                       QString::fromStdString(names[size_t(c)]).toHtmlEscaped(),
                       QString::fromStdString(t[size_t(c)]).toHtmlEscaped());
    totals << line;
  }
  if (summary_.mixedPowerUnits) totals << Text("MIXED_UNITS");
  if (summary_.totals.size() > 1) totals << Text("MIXED_CURRENCIES");
  Totals->setText(totals.join(QStringLiteral("<br/>")));

  chart_ = SiteCurveChart(summary_);
  RenderOptions options = Curve->options();
  options.separators = sep;
  options.legend = false;
  Curve->setOptions(options);
  Curve->update();
  RemoveButton->setEnabled(!files_.empty());
  OpenButton->setEnabled(!files_.empty());
  ExportButton->setEnabled(!files_.empty());
}

bool TSUMMARY::Export(const QString& path) {
  const std::string suffix = QFileInfo(path).suffix().toStdString();
  const std::optional<SummaryFormat> format = SummaryFormatFromName(suffix);
  std::string error;
  bool written = false;
  if (format) {
    const BusyCursor busy;
    written = WriteSummary(summary_, *format, path.toStdString(), ws_.separators, &error);
  } else {
    error = Texts().GetText("BAD_FORMAT") + suffix;
  }
  if (!written)
    messages_.Show(Texts(), MessageKind::Error, Texts().GetText("EXPORT_FAILED") + error,
                   MessageButtons::Ok);
  return written;
}

}  // namespace wattora

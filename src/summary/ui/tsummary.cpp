#include "summary/ui/tsummary.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QDir>
#include <QDirIterator>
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
#include "uikit/uikit.h"

namespace wattora {

namespace {

const TextTable& Texts() { return TextTable::ForWindow("TSUMMARY"); }
QString Text(const char* key) { return QString::fromStdString(Texts().GetText(key)); }

constexpr ControlMethod kBaselines[] = {ControlMethod::NoSpeedControl, ControlMethod::OutletDamper,
                                        ControlMethod::InletVane,      ControlMethod::ThrottlingValve,
                                        ControlMethod::Custom1,        ControlMethod::Custom2};

// The results page's names of the methods, for the baseline lists.
QString BaselineText(ControlMethod m, const ProgramSettings& settings) {
  return QString::fromStdString(MethodName(m, settings, TextTable::ForWindow("TFANFORM")));
}

// Sorts by the number behind a cell, not by its text.
class NumberItem : public QTableWidgetItem {
 public:
  NumberItem(const QString& text, double value) : QTableWidgetItem(text) { setData(Qt::UserRole, value); }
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
  for (ControlMethod m : kBaselines) NewBaseline->addItem(BaselineText(m, ws_.settings), int(m));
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
    return QFileDialog::getOpenFileNames(parent, Text("TITLE"), QString(), Text("CHOOSE_FILES") + " (*.KVE *.kve)");
  };
  folderChooser = [](QWidget* parent) { return QFileDialog::getExistingDirectory(parent, Text("TITLE")); };
  exportChooser = [](QWidget* parent, QString* filter) {
    return QFileDialog::getSaveFileName(parent, Text("TITLE"), Text("TITLE") + ".pdf", Text("EXPORT_FILTER"), filter);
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
    std::erase_if(files_, [&file](const SiteFile& f) { return QString::fromStdString(f.path) == file; });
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

QString TSUMMARY::FileOfRow(int row) const {
  if (row < 0 || row >= Table->rowCount() || !Table->item(row, 0)) return {};
  return Table->item(row, 0)->data(Qt::UserRole).toString();
}

void TSUMMARY::AddFiles(const QStringList& paths) {
  const ControlMethod baseline = ControlMethod(NewBaseline->currentData().toInt());
  for (const QString& path : paths) {
    const std::string file = QFileInfo(path).absoluteFilePath().toStdString();
    if (std::none_of(files_.begin(), files_.end(), [&file](const SiteFile& f) { return f.path == file; }))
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
    progress = std::make_unique<QProgressDialog>(Text("READING"), QString(), 0, int(files_.size()), this);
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
  const QStringList headings = {Text("H_FILE"),          Text("H_PROJECT"),    Text("H_CUSTOMER"),   Text("H_APPLICATION"),
                                Text("H_POWER"),         Text("H_BASELINE"),   Text("H_BASELINE_COST"), Text("H_DRIVE_COST"),
                                Text("H_SAVINGS"),       Text("H_INVESTMENT"), Text("H_PAYBACK"),    Text("H_KWH"),
                                Text("H_CO2"),           Text("H_NPV"),        Text("H_ERROR")};
  Table->setSortingEnabled(false);
  Table->clearSpans();
  Table->clear();
  Table->setColumnCount(int(headings.size()));
  Table->setHorizontalHeaderLabels(headings);
  Table->setRowCount(int(summary_.rows.size()));
  for (int r = 0; r < int(summary_.rows.size()); ++r) {
    const SummaryRow& row = summary_.rows[size_t(r)];
    QTableWidgetItem* file = Cell(QFileInfo(QString::fromStdString(row.file)).fileName().toStdString());
    file->setData(Qt::UserRole, QString::fromStdString(row.file));
    file->setToolTip(QString::fromStdString(row.file));
    Table->setItem(r, 0, file);
    // Every file gets its baseline list, even one that failed: another baseline may do.
    auto* baseline = new QComboBox;
    for (ControlMethod m : kBaselines) baseline->addItem(BaselineText(m, ws_.settings), int(m));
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
    const auto money = [&](double v) { return row.currency + " " + FormatFixed(v, 0, sep); };
    Table->setItem(r, 1, Cell(row.projectName));
    Table->setItem(r, 2, Cell(row.customer));
    Table->setItem(r, 3, Cell(ApplicationText(row.application)));
    Table->setItem(r, 4, NumberCell(FormatFixed(row.motorPower, 1, sep) + " " + row.powerUnit, row.motorPower));
    Table->setItem(r, 6, NumberCell(money(row.baselineAnnualCost), row.baselineAnnualCost));
    Table->setItem(r, 7, NumberCell(money(row.driveAnnualCost), row.driveAnnualCost));
    Table->setItem(r, 8, NumberCell(money(row.annualSavings), row.annualSavings));
    Table->setItem(r, 9, NumberCell(money(row.investment), row.investment));
    Table->setItem(r, 10, NumberCell(row.paybackYears ? FormatFixed(*row.paybackYears, 2, sep) : Texts().GetText("NEVER"),
                                     row.paybackYears ? *row.paybackYears : 1e300));
    Table->setItem(r, 11, NumberCell(FormatFixed(row.savedKWh, 0, sep), row.savedKWh));
    Table->setItem(r, 12, NumberCell(FormatFixed(row.savedCO2Tonnes, 1, sep), row.savedCO2Tonnes));
    Table->setItem(r, 13, NumberCell(money(row.npv), row.npv));
  }
  Table->setSortingEnabled(true);
  Table->resizeColumnsToContents();
  Table->setColumnWidth(5, 210);

  QStringList totals;
  for (const CurrencyTotals& t : summary_.totals) {
    const auto money = [&](double v) { return QString::fromStdString(t.currency + " " + FormatFixed(v, 0, sep)); };
    totals << QStringLiteral("<b>%1</b> : %2 %3 ; %4 %5 ; %6 %7 ; %8 %9 ; %10 %11")
                  .arg(QString::fromStdString(summary_.totals.size() > 1 ? Texts().GetText("TOTAL_IN") + t.currency
                                                                          : Texts().GetText("TOTAL")))
                  .arg(Text("H_SAVINGS"), money(t.annualSavings), Text("H_INVESTMENT"), money(t.investment),
                       Text("H_PAYBACK"),
                       QString::fromStdString(t.paybackYears ? FormatFixed(*t.paybackYears, 2, sep) : Texts().GetText("NEVER")),
                       Text("H_KWH"), QString::fromStdString(FormatFixed(t.savedKWh, 0, sep)))
                  .arg(Text("H_CO2"), QString::fromStdString(FormatFixed(t.savedCO2Tonnes, 1, sep)));
  }
  if (summary_.mixedPowerUnits) totals << Text("MIXED_UNITS");
  if (summary_.totals.size() > 1) totals << Text("MIXED_CURRENCIES");
  Totals->setText(totals.join(QStringLiteral("<br/>")));

  chart_ = ChartModel{};
  chart_.title = Texts().GetText("CURVE_TITLE");
  chart_.flowAxisTitle = Texts().GetText("CURVE_X");
  chart_.valueAxisTitle = Texts().GetText("CURVE_Y");
  chart_.pointViewValueAxisTitle = chart_.valueAxisTitle;
  chart_.series[0].title = Texts().GetText("CURVE_SERIES");
  chart_.series[0].inLegend = false;
  for (size_t i = 0; i < summary_.curve.size(); ++i) {
    if (i > 0) chart_.series[0].points.push_back({summary_.curve[i].first, summary_.curve[i - 1].second});
    chart_.series[0].points.push_back({summary_.curve[i].first, summary_.curve[i].second});
  }
  for (int k = 1; k < kSeriesSlots; ++k) chart_.series[size_t(k)].active = chart_.series[size_t(k)].inLegend = false;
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
    messages_.Show(Texts(), MessageKind::Error, Texts().GetText("EXPORT_FAILED") + error, MessageButtons::Ok);
  return written;
}

}  // namespace wattora

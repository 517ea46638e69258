#include "wizard/tdutylog.h"

#include <unistd.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <fstream>
#include <memory>

#include "charts/chartview.h"
#include "core/duty_log_file.h"
#include "core/texttable.h"
#include "uikit/dialogs.h"
#include "uikit/texts.h"
#include "uikit/widgets.h"

namespace wattora {

namespace {

const TextTable& Texts() {
  return TextTable::ForWindow("TDUTYLOG");
}
QString Text(const char* key) {
  return QText(Texts(), key);
}

// Logs larger than this show a progress dialog while they are read.
constexpr long long kProgressBytes = 4 * 1024 * 1024;

}  // namespace

TDUTYLOG::TDUTYLOG(const Workspace& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
  setObjectName("TDUTYLOG");
  LogFile = new QLineEdit(this);
  LogFile->setObjectName("LogFile");
  LogFile->setReadOnly(true);
  BrowseButton = NamedButton(this, "BrowseButton");
  Preview = new QPlainTextEdit(this);
  Preview->setObjectName("Preview");
  Preview->setReadOnly(true);
  Preview->setLineWrapMode(QPlainTextEdit::NoWrap);
  Preview->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  Preview->setFixedHeight(110);
  ValueColumn = new QComboBox(this);
  ValueColumn->setObjectName("ValueColumn");
  Unit = new QComboBox(this);
  Unit->setObjectName("Unit");
  Unit->addItems({Text("UNIT_PERCENT"), Text("UNIT_SPEED"), Text("UNIT_FLOW")});
  FullScale = new QLineEdit(this);
  FullScale->setObjectName("FullScale");
  Stopped = new QLineEdit(this);
  Stopped->setObjectName("Stopped");
  Stopped->setText(QString::fromStdString(FormatFixed(5, 0, ws_.separators)));
  for (QLineEdit* e : {FullScale, Stopped}) {
    e->setFixedWidth(80);
    e->setAlignment(Qt::AlignRight);
  }
  Histogram = new ChartView(ChartStyle::VerticalBar, chart_, this);
  Histogram->setObjectName("Histogram");
  Histogram->setMinimumHeight(200);
  ViewSettings flat;
  flat.view3D = false;
  Histogram->setSettings(flat);
  Percentages = NamedLabel(this, "Percentages");
  Summary = NamedLabel(this, "Summary");
  Summary->setWordWrap(true);
  ApplyButton = NamedButton(this, "ApplyButton");
  CancelButton = NamedButton(this, "CancelButton");
  ApplyButton->setEnabled(false);
  ApplyButton->setDefault(true);

  auto* layout = new QVBoxLayout(this);
  auto* fileRow = new QHBoxLayout;
  QLabel* fileLabel = NamedLabel(this, "FileLabel");
  fileLabel->setBuddy(BrowseButton);
  fileRow->addWidget(fileLabel);
  fileRow->addWidget(LogFile, 1);
  fileRow->addWidget(BrowseButton);
  layout->addLayout(fileRow);
  layout->addWidget(Preview);
  auto* grid = new QGridLayout;
  const struct {
    const char* label;
    QWidget* field;
  } rows[] = {{"ColumnLabel", ValueColumn},
              {"UnitLabel", Unit},
              {"FullScaleLabel", FullScale},
              {"StoppedLabel", Stopped}};
  int line = 0;
  for (const auto& r : rows) {
    QLabel* label = NamedLabel(this, r.label);
    label->setBuddy(r.field);
    grid->addWidget(label, line / 2, (line % 2) * 2);
    grid->addWidget(r.field, line / 2, (line % 2) * 2 + 1, Qt::AlignLeft);
    ++line;
  }
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  layout->addLayout(grid);
  layout->addWidget(Histogram, 1);
  layout->addWidget(Percentages);
  layout->addWidget(Summary);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ApplyButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);

  fileChooser = [](QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, Text("CHOOSE_TITLE"), QString(),
                                        Text("CHOOSE_FILTER"));
  };
  connect(BrowseButton, &QPushButton::clicked, this, [this] {
    const QString path = fileChooser(this);
    if (!path.isEmpty()) SetFile(path);
  });
  connect(ApplyButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(ValueColumn, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) Read();
  });
  connect(Unit, &QComboBox::currentIndexChanged, this, [this] { Read(); });
  for (QLineEdit* e : {FullScale, Stopped})
    connect(e, &QLineEdit::editingFinished, this, [this] { Read(); });
  ApplyTextTable(this, Texts());
  resize(640, 620);
}

DutyLogOptions TDUTYLOG::Options() const {
  DutyLogOptions o;
  if (ValueColumn->currentIndex() > 0) o.column = std::to_string(ValueColumn->currentIndex());
  o.unit = LogUnit(std::max(0, Unit->currentIndex()));
  o.fullScale = ParseLocaleNumber(FullScale->text().toStdString(), ws_.separators).value;
  const ParsedNumber stopped = ParseLocaleNumber(Stopped->text().toStdString(), ws_.separators);
  o.stoppedPercent = stopped.valid ? std::clamp(stopped.value, 0.0, 100.0) : 5.0;
  return o;
}

void TDUTYLOG::SetFile(const QString& path) {
  LogFile->setText(path);
  filling_ = true;
  ValueColumn->clear();
  ValueColumn->addItem(Text("COLUMN_AUTO"));
  filling_ = false;
  ShowPreview();
  Read();
}

// The first lines, read without blocking and without reading the whole log.
void TDUTYLOG::ShowPreview() {
  Preview->clear();
  const int fd = OpenRegularFile(LogFile->text().toStdString());
  if (fd < 0) return;
  std::string head(16 * 1024, '\0');
  const ssize_t n = ::read(fd, head.data(), head.size());
  ::close(fd);
  head.resize(n > 0 ? size_t(n) : 0);
  std::string preview;
  size_t start = 0;
  for (int line = 0; line < 8 && start < head.size(); ++line) {
    const size_t end = std::min(head.find('\n', start), head.size());
    preview += head.substr(start, std::min<size_t>(end - start, 200)) + "\n";
    start = end + 1;
  }
  Preview->setPlainText(QString::fromUtf8(preview.data(), qsizetype(preview.size())));
}

void TDUTYLOG::Read() {
  if (LogFile->text().isEmpty()) return;
  const std::string path = LogFile->text().toStdString();
  std::unique_ptr<QProgressDialog> progress;
  const BusyCursor busy;
  result_ = ReadDutyLogFile(path, Options(), [&](long long bytes, long long total) {
    if (total < kProgressBytes) return;
    if (!progress) {
      progress = std::make_unique<QProgressDialog>(Text("READING"), QString(), 0, 1000, this);
      progress->setWindowModality(Qt::WindowModal);
      progress->setMinimumDuration(0);
    }
    progress->setValue(int(bytes * 1000 / std::max(1LL, total)));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
  // The columns: the header's names, else their numbers.
  if (ValueColumn->count() <= 1 && result_) {
    filling_ = true;
    const std::vector<std::string>& header = result_->header;
    const int columns = int(header.size());
    for (int c = 0; c < columns; ++c)
      ValueColumn->addItem(QString::number(c + 1) + " – " +
                           QString::fromStdString(header[size_t(c)]));
    filling_ = false;
  }
  ShowResult();
}

void TDUTYLOG::ShowResult() {
  const bool ok = result_ && result_->ok;
  ApplyButton->setEnabled(ok);
  chart_ = ChartModel{};
  chart_.title = Texts().GetText("HISTOGRAM_TITLE");
  chart_.flowAxisTitle = Texts().GetText("HISTOGRAM_FLOW");
  chart_.valueAxisTitle = Texts().GetText("HISTOGRAM_SHARE");
  chart_.pointViewValueAxisTitle = chart_.valueAxisTitle;
  chart_.series[0].title = chart_.valueAxisTitle;
  chart_.series[0].inLegend = false;
  for (int s = 1; s < kSeriesSlots; ++s)
    chart_.series[size_t(s)].active = chart_.series[size_t(s)].inLegend = false;
  if (!ok) {
    Percentages->clear();
    Summary->setText(result_ ? QString::fromStdString(DutyLogErrorText(*result_)) : QString());
    SetTextColour(Summary, Qt::red);
    Histogram->update();
    return;
  }
  const DutyLogResult& r = *result_;
  QStringList shares;
  for (int i = 0; i < kFlowPoints; ++i) {
    chart_.series[0].points.push_back(
        {double(10 * (kFlowPoints - i)), double(r.dutyPercent[size_t(i)])});
    shares << QStringLiteral("%1 % : %2 %").arg(100 - 10 * i).arg(r.dutyPercent[size_t(i)]);
  }
  Percentages->setText(shares.join(QStringLiteral(" · ")));
  const TextTable& logTexts = TextTable::ForWindow("DutyLog");
  std::string summary;
  if (r.timed)
    summary += logTexts.GetText("RUNNING_HOURS") +
               FormatFixed(r.RunningHours(), 1, ws_.separators) + " ; " +
               logTexts.GetText("STOPPED_HOURS") +
               FormatFixed(r.StoppedHours(), 1, ws_.separators) + " ; ";
  summary += logTexts.GetText("SAMPLES") + FormatFixed(double(r.samples), 0, ws_.separators) +
             " ; " + logTexts.GetText("BAD_LINES") +
             FormatFixed(double(r.badLines), 0, ws_.separators);
  for (const BadLine& bad : r.firstBadLines)
    summary += "\n" + logTexts.GetText("LINE") + std::to_string(bad.line) + " : " + bad.text;
  summary += "\n" + logTexts.GetText("SUGGESTED_HOURS") +
             FormatFixed(r.SuggestedAnnualHours(), 0, ws_.separators);
  Summary->setText(QString::fromStdString(summary));
  SetTextColour(Summary, Qt::black);
  RenderOptions options = Histogram->options();
  options.separators = ws_.separators;
  Histogram->setOptions(options);
  Histogram->update();
}

}  // namespace wattora

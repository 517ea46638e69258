#include "wizard/teconomics.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "charts/cashflow_chart.h"
#include "charts/chartview.h"
#include "core/comparison.h"
#include "core/texttable.h"
#include "session/project_session.h"
#include "uikit/texts.h"
#include "uikit/widgets.h"

namespace wattora {

namespace {

const TextTable& Texts() {
  return TextTable::ForWindow("TECONOMICS");
}

QTableWidget* Table(QWidget* parent, const char* name) {
  auto* table = new QTableWidget(parent);
  table->setObjectName(name);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::NoSelection);
  table->setFocusPolicy(Qt::NoFocus);
  table->verticalHeader()->hide();
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return table;
}

void FillTable(QTableWidget* table, const std::vector<std::string>& headings,
               const std::vector<std::vector<std::string>>& rows) {
  table->clear();
  table->setColumnCount(int(headings.size()));
  table->setRowCount(int(rows.size()));
  QStringList labels;
  for (const std::string& h : headings) labels << QString::fromStdString(h);
  table->setHorizontalHeaderLabels(labels);
  for (int r = 0; r < int(rows.size()); ++r)
    for (int c = 0; c < int(rows[size_t(r)].size()); ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(rows[size_t(r)][size_t(c)]));
      item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                    : Qt::AlignRight | Qt::AlignVCenter);
      table->setItem(r, c, item);
    }
  // Every row and column shows without scrolling.
  table->resizeColumnsToContents();
  table->resizeRowsToContents();
  int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
  for (int r = 0; r < table->rowCount(); ++r) height += table->rowHeight(r);
  int width = 2 * table->frameWidth();
  for (int c = 0; c < table->columnCount(); ++c) width += table->columnWidth(c);
  table->setFixedHeight(height);
  table->setFixedWidth(width);
}

}  // namespace

TECONOMICS::TECONOMICS(const Workspace& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
  setObjectName("TECONOMICS");
  TitleLabel = NamedLabel(this, "TitleLabel");
  SetBold(TitleLabel);
  SetTextColour(TitleLabel, Qt::red);
  Assumptions = NamedLabel(this, "Assumptions");
  Investment = NamedLabel(this, "Investment");
  Investment->setWordWrap(true);
  EnergyTable = Table(this, "EnergyTable");
  LifeCycleTable = Table(this, "LifeCycleTable");
  CashChart = new ChartView(ChartStyle::Line, chart_, this);
  CashChart->setObjectName("CashChart");
  CashChart->setMinimumHeight(240);
  ViewSettings flat;
  flat.view3D = false;
  CashChart->setSettings(flat);
  HelpButton = NamedButton(this, "HelpButton");
  CloseButton = NamedButton(this, "CloseButton");
  CloseButton->setDefault(true);
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(HelpButton, &QPushButton::clicked, this,
          [this] { emit helpRequested(QStringLiteral("ECONOMICS")); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TitleLabel);
  layout->addWidget(Assumptions);
  layout->addWidget(Investment);
  for (const char* heading : {"EnergyHeading", "LifeCycleHeading", "CashHeading"}) {
    QLabel* label = NamedLabel(this, heading);
    SetBold(label);
    layout->addSpacing(4);
    layout->addWidget(label);
    if (std::string(heading) == "EnergyHeading")
      layout->addWidget(EnergyTable, 0, Qt::AlignLeft);
    else if (std::string(heading) == "LifeCycleHeading")
      layout->addWidget(LifeCycleTable, 0, Qt::AlignLeft);
    else
      layout->addWidget(CashChart, 1);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(HelpButton);
  buttons->addStretch();
  buttons->addWidget(CloseButton);
  layout->addLayout(buttons);
  ApplyTextTable(this, Texts());
  resize(860, 700);
}

void TECONOMICS::Fill(ApplicationType application, const EnergyEstimate& estimate) {
  Q_ASSERT(application == ws_.project.application);
  const EstimateComparison comparison = CompareInWorkspace(ws_, estimate);
  const EnergyEconomics economics = EconomicsInWorkspace(ws_, estimate, comparison);
  display_ = BuildEconomicsDisplay(economics, comparison, ws_.settings, Texts(), ws_.separators);
  TitleLabel->setText(QString::fromStdString(display_.title));
  Assumptions->setText(QString::fromStdString(display_.assumptions));
  Investment->setText(QString::fromStdString(display_.investment));
  std::vector<std::vector<std::string>> energy, life;
  for (const EnergyRowTexts& r : display_.energy)
    energy.push_back({r.name, r.kwh, r.peakKW, r.co2});
  for (const LifeCycleRowTexts& r : display_.lifeCycle)
    life.push_back({r.name, r.savedKWh, r.savedCO2, r.npv, r.irr, r.discountedPayback});
  FillTable(EnergyTable, display_.energyHeadings, energy);
  FillTable(LifeCycleTable, display_.lifeCycleHeadings, life);
  chart_ = CashFlowChart(economics, comparison, ws_.settings, Texts());
  RenderOptions options = CashChart->options();
  options.separators = ws_.separators;
  CashChart->setOptions(options);
  CashChart->update();
  adjustSize();
}

}  // namespace wattora

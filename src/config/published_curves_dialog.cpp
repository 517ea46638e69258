#include "config/published_curves_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/texttable.h"
#include "qtext/qstrings.h"
#include "uikit/scaling.h"
#include "uikit/texts.h"
#include "uikit/widgets.h"

namespace wattora {

namespace {

const TextTable& Texts() {
  return TextTable::ForWindow("TPUBCURVES");
}

const char* TargetKey(Curve c) {
  switch (c) {
    case Curve::DE:
      return "TARGET_DAMPER";
    case Curve::IVE:
      return "TARGET_INLETVANE";
    case Curve::VAE:
      return "TARGET_VALVE";
    case Curve::C1E:
      return "TARGET_CUSTOM1";
    default:
      return "TARGET_CUSTOM2";
  }
}

}  // namespace

TPUBCURVES::TPUBCURVES(const std::vector<Curve>& targets, const Separators& separators,
                       QWidget* parent)
    : QDialog(parent), targets_(targets), separators_(separators) {
  setObjectName("TPUBCURVES");
  UseDesignFont(this);
  CurveList = Named(new QListWidget(this), "CurveList");
  for (const PublishedCurve& c : Published().curves) {
    auto* item = new QListWidgetItem(Q8(c.shortName + "  —  " + c.name), CurveList);
    item->setToolTip(Q8(c.source));
  }
  CurveList->setMinimumSize(460, 220);
  Target = Named(new QComboBox(this), "Target");
  for (Curve c : targets_) Target->addItem(QText(Texts(), TargetKey(c)));
  Source = Named(new QLabel(this), "Source");
  Source->setWordWrap(true);
  Source->setTextFormat(Qt::PlainText);
  Values = Named(new QLabel(this), "Values");
  Values->setTextFormat(Qt::PlainText);
  OkButton = NamedPlainButton(this, "OkButton");
  OkButton->setDefault(true);
  CancelButton = NamedPlainButton(this, "CancelButton");

  auto* form = new QGridLayout;
  form->addWidget(NamedLabel(this, "TARGETLABEL"), 0, 0);
  form->addWidget(Target, 0, 1);
  form->addWidget(NamedLabel(this, "SOURCELABEL"), 1, 0, Qt::AlignTop);
  form->addWidget(Source, 1, 1);
  form->addWidget(NamedLabel(this, "VALUESLABEL"), 2, 0);
  form->addWidget(Values, 2, 1);
  form->setColumnStretch(1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NamedLabel(this, "CURVESLABEL"));
  layout->addWidget(CurveList, 1);
  layout->addLayout(form);
  layout->addLayout(buttons);

  connect(CurveList, &QListWidget::currentRowChanged, this, [this] { ShowCurve(); });
  connect(CurveList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  ApplyTextTable(this, Texts());
  CurveList->setCurrentRow(0);
  ShowCurve();
}

const PublishedCurve* TPUBCURVES::Chosen() const {
  const int row = CurveList->currentRow();
  const auto& curves = Published().curves;
  return row >= 0 && row < int(curves.size()) ? &curves[size_t(row)] : nullptr;
}

Curve TPUBCURVES::ChosenTarget() const {
  const int index = Target->currentIndex();
  return index >= 0 && index < int(targets_.size()) ? targets_[size_t(index)] : targets_.front();
}

void TPUBCURVES::ShowCurve() {
  const PublishedCurve* c = Chosen();
  OkButton->setEnabled(c != nullptr);
  if (!c) return;
  Source->setText(Q8(c->source));
  std::string values;
  for (double v : c->values)
    values += (values.empty() ? "" : "  ") + FormatFixed(v, 3, separators_);
  Values->setText(Q8(values));
}

}  // namespace wattora

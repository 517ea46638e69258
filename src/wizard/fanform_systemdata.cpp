// The system-data page: entries bound to parameters 1-19, key filter, range check, duty cycle.
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

#include "charts/chartspage.h"
#include "charts/dutychart.h"
#include "core/comparison.h"
#include "core/entryrules.h"
#include "session/project_session.h"
#include "uikit/texts.h"
#include "uikit/widgets.h"
#include "wizard/fanform.h"
#include "wizard/tdutylog.h"

namespace wattora {

namespace {

constexpr const char* kTag = "tag";
constexpr const char* kLeftText = "wattora_left";

bool IsDutyParameter(int number) {
  return number >= 10 && number <= 19;
}

// Leaving by Tab, click or a page change; a message box or a menu over the window is not.
bool LeavesEntry(Qt::FocusReason reason) {
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

void TFANFORM::BindParameterControls() {
  const ParameterTable& table = ws_.parameters;
  for (int n = 1; n <= table.Count() && n <= ParameterTable::kSlots; ++n) {
    if (!table.IsDefined(n)) continue;
    const Parameter& p = table[n];
    if (p.listLetter != 'A' || p.listDigit != '1') continue;
    if (p.codeNumber < 1 || p.codeNumber > ParameterTable::kProgramParameters) {
      Fatal(MessageKind::Error, texts_.GetText("IDS_239"), MessageButtons::Ok);
      return;
    }
    // 20..72 belong to the configuration dialog, which binds its own fields.
    if (p.codeNumber <= 19) entries_[p.codeNumber - 1]->setProperty(kTag, n);
  }
}

void TFANFORM::INITIALIZE_EDIT(QLineEdit* field, FieldDirection direction) {
  const int tag = field->property(kTag).toInt();
  if (tag == 0) {
    Fatal(MessageKind::Warning, "LIST TAG NUMBER = 0", MessageButtons::Yes);
    return;
  }
  Parameter& p = ws_.parameters[tag];
  if (direction == FieldDirection::ToFields) {
    field->setEnabled(true);
    SetEditText(field, QString::fromStdString(FormatFixed(p.value, p.Decimals(), ws_.separators)));
    field->update();
  } else {
    p.value =
        static_cast<float>(ParseLocaleNumber(field->text().toStdString(), ws_.separators).value);
  }
}

void TFANFORM::set_fields(FieldDirection direction) {
  for (QLineEdit* entry : entries_) INITIALIZE_EDIT(entry, direction);
  if (direction == FieldDirection::ToFields)
    ShowDriveModel();
  else if (STATICHEAD->isModified())
    StaticHeadExit();
}

void TFANFORM::ShowDriveModel() {
  STATICHEAD->setText(QString::number(ws_.driveModel.staticHeadPercent));
  const QSignalBlocker quiet(PARTLOAD);
  PARTLOAD->setChecked(ws_.driveModel.partLoad);
}

// A whole percent from 0 to 90; anything else is brought into the range with the beep.
void TFANFORM::StaticHeadExit() {
  STATICHEAD->setModified(false);
  const int typed = ParseLocaleWholeNumber(STATICHEAD->text().toStdString(), ws_.separators);
  const int percent = std::clamp(typed, 0, DriveModel::kMaxStaticHeadPercent);
  if (percent != typed) platform_.Beep();
  STATICHEAD->setText(QString::number(percent));
  if (percent == ws_.driveModel.staticHeadPercent) return;
  ws_.driveModel.staticHeadPercent = percent;
  MarkModified();
  if (DutySum() == 100) RefreshEstimate();
}

void TFANFORM::PARTLOADClick(bool checked) {
  ws_.driveModel.partLoad = checked;
  MarkModified();
  if (DutySum() == 100) RefreshEstimate();
}

bool TFANFORM::eventFilter(QObject* watched, QEvent* e) {
  auto* entry = qobject_cast<QLineEdit*>(watched);
  if (entry && e->type() == QEvent::FocusOut) {
    if (LeavesEntry(static_cast<QFocusEvent*>(e)->reason())) {
      // Enter or Esc already checked this text; leaving it now repeats nothing.
      const QVariant checked = entry->property(kLeftText);
      entry->setProperty(kLeftText, QVariant());
      // The entry the focus was put in on arriving at the page, left as it was: no change.
      const bool untouched = ArrivedUntouched(entry);
      if (entry == arrivedEntry_) arrivedEntry_ = nullptr;
      if (untouched) return QDialog::eventFilter(watched, e);
      if (!checked.isValid() || checked.toString() != entry->text()) CheckRange(entry);
    }
  }
  return QDialog::eventFilter(watched, e);
}

void TFANFORM::CheckRange(QLineEdit* field) {
  const int tag = field->property(kTag).toInt();
  if (tag == 0) {
    Fatal(MessageKind::Warning, "LIST TAG NUMBER = 0", MessageButtons::Yes);
    return;
  }
  const std::optional<RangeCheckResult> result =
      CheckRangeText(field->text().toStdString(), ws_.parameters[tag], ws_.separators);
  if (!result) return;
  if (result->beep) platform_.Beep();
  SetEditText(field, QString::fromStdString(result->text));
  MarkModified();
  if (IsDutyParameter(tag)) ShowDutyTotal();
}

int TFANFORM::DutySum() {
  for (int i = 0; i < 19; ++i) inputs_.entries[i] = entries_[i]->text().toStdString();
  inputs_.CopyDutyText();
  inputs_.curves = ws_.curves;
  inputs_.kwPerPowerUnit = ws_.kwPerPowerUnit;
  inputs_.separators = ws_.separators;
  inputs_.driveModel = ws_.driveModel;
  return DutyTotal(inputs_);
}

bool TFANFORM::CheckDutyCycle() {
  const int total = DutySum();
  if (total == 100) return true;
  messages_.Show(texts_, MessageKind::Error, DutyCycleMessage(total, texts_), MessageButtons::Ok);
  return false;
}

void TFANFORM::ShowDutyTotal() {
  const int total = DutySum();
  const QString amount = QString::number(total);  // as the duty-cycle message writes it
  if (total == 100) {
    DutyChart->setTotalValid(true);
    SetTextColour(Label50, Qt::black);
    Label50->setText(amount + QLatin1Char('%'));
    RefreshEstimate();
  } else {
    DutyChart->setTotalValid(false);
    SetTextColour(Label50, Qt::red);
    Label50->setText(amount + QText(texts_, "IDS_246"));
  }
}

void TFANFORM::RefreshEstimate() {
  const ApplicationType application = ws_.project.application;
  if (CheckDutyCycle()) {
    EstimateInWorkspace(application, inputs_, ws_.estimate);
    ShowEstimateResults(application);
    Charts->setEstimate(ws_.estimate, application, ws_.settings);
    Charts->refresh();
  }
  DutyChart->Redraw(ws_.estimate);
}

TDUTYLOG* TFANFORM::DutyLogDialog() {
  if (!dutyLog_) dutyLog_ = new TDUTYLOG(ws_, this);
  return dutyLog_;
}

void TFANFORM::DUTYLOGClick() {
  TDUTYLOG* dialog = DutyLogDialog();
  if (dialog->exec() != QDialog::Accepted || !dialog->Result() || !dialog->Result()->ok) return;
  ApplyDutyPercentages(dialog->Result()->dutyPercent);
}

void TFANFORM::ApplyDutyPercentages(const std::array<int, 10>& percentages) {
  // Whole percentages of 0 to 100 are in every duty entry's range: written as the entry shows
  // them, then the project is modified and the total and the estimate follow, once.
  for (int i = 0; i < 10; ++i)
    SetEditText(entries_[size_t(9 + i)],
                QString::fromStdString(FormatFixed(percentages[size_t(i)], 0, ws_.separators)));
  MarkModified();
  ShowDutyTotal();
}

void TFANFORM::BitBtn19Click() {
  for (int n = 10; n <= 19; ++n)
    SetEditText(entries_[n - 1],
                QString::fromStdString(FormatFixed(DefaultParameterValue(n), 0, ws_.separators)));
  MarkModified();
  ShowDutyTotal();
}

void TFANFORM::ShowUnitLabels() {
  const ProgramSettings& s = ws_.settings;
  Power_Label->setText(QText(texts_, s.powerUnitIsKw ? "IDS_234" : "IDS_235"));
  ws_.kwPerPowerUnit = s.KwPerPowerUnit();
  const QString symbol = QString::fromStdString(s.currencySymbol);
  Currency_label->setText(symbol);
  Currency_label2->setText(QString::fromStdString(s.subUnitLabel));
  CompanyIncentiveLabel->setText(symbol + QLatin1Char('/') + Power_Label->text());
}

}  // namespace wattora

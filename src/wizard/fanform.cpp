#include "wizard/fanform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "charts/chartspage.h"
#include "charts/dutychart.h"
#include "core/comparison.h"
#include "core/product.h"
#include "report/ui/report_actions.h"
#include "session/project_session.h"
#include "uikit/scaling.h"
#include "uikit/texts.h"
#include "uikit/widgets.h"
#include "wizard/calcrep.h"

namespace wattora {

TFANFORM::TFANFORM(Workspace& ws, Messages& messages, Platform& platform, QWidget* parent)
    : QDialog(parent),
      ws_(ws),
      messages_(messages),
      platform_(platform),
      texts_(TextTable::ForWindow("TFANFORM")) {
  setObjectName("TFANFORM");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);
  UseDesignFont(this);

  BuildPages();
  ApplyTextTable(this, texts_);
  BalanceNote();
  resize(775, 500);
  ScaleFormToScreen(this, 96);
  setFixedSize(size());

  calcrep_ = new TCALCREP(ws_, this);
  connect(calcrep_, &TCALCREP::helpRequested, this, &TFANFORM::helpRequested);
  report_ = std::make_unique<ReportActions>(this, messages_, platform_, texts_);
  report_->statusLine = [this](const QString& text) { emit reportWritten(text); };
  ConnectHandlers();

  // Creation: page 0, entries bound, charts in the bar style.
  GoToPage(0);
  BindParameterControls();
  ws_.chartStyle = static_cast<int>(chartStyle_);
  created_ = true;
}

TFANFORM::~TFANFORM() {
  // Children go after this object; their last focus events must not reach it.
  for (QLineEdit* entry : entries_) entry->removeEventFilter(this);
}

void TFANFORM::ConnectHandlers() {
  for (QPushButton* b : continueButtons_)
    if (b) connect(b, &QPushButton::clicked, this, &TFANFORM::CONTINUECLICK);
  for (QPushButton* b : backButtons_)
    if (b) connect(b, &QPushButton::clicked, this, &TFANFORM::GOBACKCLICK);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn15, &QPushButton::clicked, this, &QDialog::reject);

  connect(BitBtn4, &QPushButton::clicked, this, [this] { ShowHelp("STEP1"); });
  connect(Help, &QPushButton::clicked, this, [this] { ShowHelp("STEP2"); });
  connect(BitBtn7, &QPushButton::clicked, this, [this] { ShowHelp("STEP4"); });
  connect(BitBtn12, &QPushButton::clicked, this, [this] { ShowHelp("STEP5"); });
  connect(BitBtn10, &QPushButton::clicked, this, [this] { ShowHelp("STEP6"); });

  connect(BitBtn14, &QPushButton::clicked, this, &TFANFORM::BitBtn14Click);
  connect(BitBtn28, &QPushButton::clicked, this, &TFANFORM::BitBtn28Click);
  connect(BitBtn33, &QPushButton::clicked, this, &TFANFORM::BitBtn33Click);
  connect(BitBtn25, &QPushButton::clicked, this, &TFANFORM::BitBtn25Click);
  connect(BitBtn27, &QPushButton::clicked, this, &TFANFORM::BitBtn27Click);
  connect(BitBtn18, &QPushButton::clicked, this, &TFANFORM::BitBtn18Click);
  connect(BitBtn20, &QPushButton::clicked, this, &TFANFORM::BitBtn20Click);
  connect(NOTE3, &LinkLabel::clicked, this, &TFANFORM::NOTE3Click);
  connect(BitBtn19, &QPushButton::clicked, this, &TFANFORM::BitBtn19Click);
  connect(PageControl1, &QTabWidget::currentChanged, this, &TFANFORM::PageControl1Change);

  for (int slot = 0; slot < 6; ++slot)
    connect(costButtons_[slot], &QPushButton::clicked, this,
            [this, slot] { CostButtonClick(slot); });

  for (QLineEdit* entry : entries_) {
    entry->installEventFilter(this);
    MakeNumericEntry(entry, ws_.separators, platform_);
    connect(entry, &QLineEdit::textEdited, this, [this, entry] {
      entry->setProperty("wattora_left", QVariant());
      if (entry == arrivedEntry_) arrivedEntry_ = nullptr;
      // An emptied entry is no change the project keeps; anything typed is, even if the
      // window closes before the entry is left.
      if (!entry->text().isEmpty()) MarkModified();
    });
  }
  MakeNumericEntry(STATICHEAD, ws_.separators, platform_);
  connect(STATICHEAD, &QLineEdit::editingFinished, this, &TFANFORM::StaticHeadExit);
  connect(PARTLOAD, &QCheckBox::clicked, this, &TFANFORM::PARTLOADClick);
  for (int field = 0; field < 10; ++field)
    connect(customerFields_[field], &QLineEdit::textEdited, this,
            [this, field](const QString& text) { CustomerFieldEdited(field, text); });

  connect(Charts, &ChartsPage::chartStyleChanged, this,
          [this](ChartStyle style) { ws_.chartStyle = static_cast<int>(style); });
}

// --- Showing, activation, closing ---------------------------------------------------------

bool TFANFORM::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) FormActivate();
  if (e->type() == QEvent::WindowDeactivate) FormDeactivate();
  return QDialog::event(e);
}

void TFANFORM::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) FormShow();
}

void TFANFORM::hideEvent(QHideEvent* e) {
  // Closing is a deactivation too: the entries go back into the parameter table.
  if (!e->spontaneous()) set_fields(FieldDirection::ToParameters);
  QDialog::hideEvent(e);
}

void TFANFORM::FormShow() {
  // The order matters: the entries are filled before the duty check reads them, and the graphs
  // page is set up last, on whatever estimate the check left.
  ShowCustomerFields();
  DutyChart->applyTexts();
  DutyChart->setSeparators(ws_.separators);
  ExportSelection->setCurrentIndex(0);
  ShowUnitLabels();
  for (int index = 0; index < kChartStyleCount; ++index)
    Charts->view(StyleFromIndex(index))->setToolTip(QString());
  ShowCustomerNote();
  GoToPage(0);
  raise();
  activateWindow();

  set_fields(FieldDirection::ToFields);
  DRIVEEFF->setText(
      QString::fromStdString(FormatFixed(ws_.curves.DriveEfficiency() * 100.0, 2, ws_.separators)));
  ShowDutyTotal();
  const ApplicationType application = ws_.project.application;
  // A failed check has shown its message; caption and results stay from the last valid one.
  if (CheckDutyCycle()) {
    SetCaptionForApplication();
    EstimateInWorkspace(application, inputs_, ws_.estimate);
    ShowEstimateResults(application);
  }

  SyncChartStyle();
  Charts->setSeparators(ws_.separators);
  Charts->setEstimate(ws_.estimate, application, ws_.settings);
  Charts->windowShown();
}

void TFANFORM::FormActivate() {
  BindParameterControls();
}

void TFANFORM::FormDeactivate() {
  // A deactivation that arrives after the window was hidden would write stale entries over a
  // project opened since.
  if (isVisible()) set_fields(FieldDirection::ToParameters);
}

void TFANFORM::SetCaptionForApplication() {
  const char* key = ws_.project.application == ApplicationType::Pump ? "IDS_237" : "IDS_236";
  setWindowTitle(QString::fromLatin1(kProgramTitle) + QText(texts_, key));
}

void TFANFORM::SyncChartStyle() {
  const auto style = static_cast<ChartStyle>(ws_.chartStyle);
  if (IsValidStyle(style)) chartStyle_ = style;
  ws_.chartStyle = static_cast<int>(chartStyle_);
}

// --- Navigation -----------------------------------------------------------------------------

void TFANFORM::GoToPage(int index) {
  switching_ = true;
  PageControl1->setCurrentIndex(index);
  switching_ = false;
  SelectDefaultButton(index);
}

void TFANFORM::SelectDefaultButton(int index) {
  FocusPage(index);
  if (QPushButton* b = continueButtons_[index]) {
    b->setDefault(true);
    return;
  }
  for (QPushButton* other : continueButtons_)
    if (other) other->setDefault(false);
}

void TFANFORM::FocusPage(int index) {
  // The focus goes into the page shown, never stays on a button of another showing or of a
  // hidden page: Enter is Continue wherever the user arrives.
  QWidget* page = PageControl1->widget(index);
  // Arriving is not editing: leaving the entry untouched checks nothing and changes nothing.
  const auto arrive = [this](QWidget* w) {
    arrivedEntry_ = qobject_cast<QLineEdit*>(w);
    if (arrivedEntry_) arrivedText_ = arrivedEntry_->text();
  };
  // Qt may already have moved the focus from the hidden page into this one.
  auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  if (field && page->isAncestorOf(field) && field->isVisible()) {
    if (!field->isModified()) arrive(field);
    return;
  }
  if (QWidget* first = FocusFirstField(page)) {
    arrive(first);
    return;
  }
  if (QPushButton* next = continueButtons_[index])
    next->setFocus(Qt::OtherFocusReason);
  else
    PageControl1->setFocus(Qt::OtherFocusReason);
}

bool TFANFORM::ArrivedUntouched(const QLineEdit* entry) const {
  return entry == arrivedEntry_ && entry->text() == arrivedText_;
}

QPushButton* TFANFORM::CancelButtonOf(int index) const {
  // Page 4 has two cancel buttons; Esc goes back there as on every other page.
  return index == 0 ? BitBtn1 : backButtons_[index];
}

void TFANFORM::LeaveFocusedEntry() {
  // Enter and Esc act without moving the focus; the entry is left all the same, so the value
  // behind the page change is the checked one, as after a mouse click.
  auto* entry = qobject_cast<QLineEdit*>(focusWidget());
  if (!entry || std::find(entries_.begin(), entries_.end(), entry) == entries_.end()) return;
  if (!entry->isVisible()) return;
  if (ArrivedUntouched(entry)) return;
  CheckRange(entry);
  entry->setProperty("wattora_left", entry->text());
}

void TFANFORM::CONTINUECLICK() {
  LeaveFocusedEntry();
  if (!CheckDutyCycle()) return;
  RefreshEstimate();
  const int index = PageControl1->currentIndex();
  if (index < 4) GoToPage(index + 1);
}

void TFANFORM::GOBACKCLICK() {
  LeaveFocusedEntry();
  if (!CheckDutyCycle()) return;
  RefreshEstimate();
  const int index = PageControl1->currentIndex();
  if (index > 0) GoToPage(index - 1);
}

void TFANFORM::PageControl1Change(int index) {
  SelectDefaultButton(index);
  if (switching_ || !created_) return;
  if (CheckDutyCycle())
    RefreshEstimate();
  else
    GoToPage(1);
}

void TFANFORM::keyPressEvent(QKeyEvent* e) {
  if (e->matches(QKeySequence::Cancel)) {
    if (QPushButton* cancel = CancelButtonOf(PageControl1->currentIndex())) cancel->click();
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

void TFANFORM::ShowHelp(const char* topic) {
  emit helpRequested(QString::fromLatin1(topic));
}

// --- Customer information -------------------------------------------------------------------

void TFANFORM::MarkModified() {
  ws_.project.modified = true;
  emit modified();
}

void TFANFORM::CustomerFieldEdited(int field, const QString& text) {
  ws_.customer[field] = text.toStdString();
  MarkModified();
}

void TFANFORM::SetCustomerField(int field, const QString& text) {
  if (customerFields_[field]->text() != text) SetEditText(customerFields_[field], text);
  const std::string value = text.toStdString();
  if (ws_.customer[field] == value) return;
  ws_.customer[field] = value;
  MarkModified();
}

void TFANFORM::ShowCustomerFields() {
  for (int field = 0; field < 10; ++field)
    SetEditText(customerFields_[field], QString::fromStdString(ws_.customer[field]));
}

void TFANFORM::BitBtn20Click() {
  for (int field = 0; field < 10; ++field) SetCustomerField(field, QString());
}

void TFANFORM::set_default_values() {
  ws_.parameters.ResetOperatingData();
  for (int field = 0; field < 10; ++field) SetCustomerField(field, QString());
}

void TFANFORM::BalanceNote() {
  // The note, its text and the link "ici." read as one sentence: on one line when it fits,
  // else broken in two so that the second line is the longer one and the link, placed after
  // the label, follows its last word.
  const QString text = NOTE2->text().simplified();
  const QFontMetrics metrics = NOTE2->fontMetrics();
  const int room = 775 - 40 - NOTE1->sizeHint().width() - NOTE3->sizeHint().width();
  NOTE2->setWordWrap(false);
  if (metrics.horizontalAdvance(text) <= room) {
    NOTE2->setText(text);
    return;
  }
  const QStringList words = text.split(' ');
  QString first, second = text;
  for (int k = 1; k < words.size(); ++k) {
    const QString head = words.mid(0, k).join(' ');
    const QString tail = words.mid(k).join(' ');
    if (metrics.horizontalAdvance(head) > metrics.horizontalAdvance(tail)) break;
    first = head;
    second = tail;
  }
  NOTE2->setText(first.isEmpty() ? text : first + '\n' + second);
}

void TFANFORM::ShowCustomerNote() {
  const bool shown = !ws_.settings.reportFlags[0];  // L1: customer block on the report
  NOTE1->setVisible(shown);
  NOTE2->setVisible(shown);
  NOTE3->setVisible(shown);
}

void TFANFORM::NOTE3Click() {
  emit configurationRequested(1);
  ShowCustomerNote();
  // The dialog can change the power unit and the currency; the labels and the kW factor of
  // the next computation follow at once instead of at the next showing.
  ShowUnitLabels();
}

void TFANFORM::BitBtn18Click() {
  emit configurationRequested(4);
  ShowCustomerNote();
  ShowUnitLabels();
}

void TFANFORM::BitBtn14Click() {
  set_fields(FieldDirection::ToParameters);
  emit saveRequested();
}

void TFANFORM::Fatal(MessageKind kind, const std::string& text, MessageButtons buttons) {
  // Only a broken built-in table gets here.
  messages_.Show(texts_, kind, text, buttons);
  ws_.fatal.Fatal(text);
}

}  // namespace wattora

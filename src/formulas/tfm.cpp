#include "formulas/tfm.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <string>
#include <tuple>

#include "core/entryrules.h"
#include "core/numbers.h"
#include "qtext/qstrings.h"
#include "uikit/scaling.h"
#include "uikit/texts.h"
#include "uikit/widgets.h"

namespace wattora {

namespace {

constexpr QSize kClientSize(775, 500);
constexpr int kTabHeight = 30;
constexpr int kBottomBarHeight = 48;
constexpr int kFieldWidth = 64;
constexpr int kResultWidth = 130;
constexpr int kButtonWidth = 110;
constexpr const char* kHelpTopic = "FORMULAS";

// Switching windows or opening a context menu is not leaving the field.
bool LeavesField(Qt::FocusReason reason) {
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

QLabel* UnitLabel(QWidget* parent, const char* field) {
  return Named(new QLabel(parent), ("UNIT" + std::string(field)).c_str());
}

QGridLayout* GridOf(QWidget* widget) {
  return static_cast<QGridLayout*>(widget->layout());
}

}  // namespace

TFM::TFM(const UnitSystem& units, const Workspace& ws, Messages& messages, Platform& platform,
         QWidget* parent)
    : QDialog(parent), units_(units), ws_(ws), messages_(messages), platform_(platform) {
  setObjectName(Q8(std::string(units_.window)));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  resize(kClientSize);

  const PagedFrame frame = NewPagedFrame(this, kTabHeight, kBottomBarHeight);
  cxPageControl1 = frame.pages;

  BuildPowerPage();
  BuildTorquePage();
  BuildMotorPage();
  BuildOhmsLawPage();
  BuildThreePhasePage();
  BuildBottomBar(frame.bar, frame.buttons);

  // Lists get their items here, each on its first one.
  ApplyTextTable(this, Texts());
  // After the table's starting values, which are the program's and no typing.
  for (const Input& input : inputs_) MakeNumericEntry(input.field, ws_.separators, platform_);
  LBLSELAC->setText(QCaption(Texts(), "SELAC"));
  ScaleFormToScreen(this, 96);
  setFixedSize(size());

  connect(PRESSURE1, &QComboBox::currentIndexChanged, this, [this](int position) {
    pressure1_ = position;
    Calculate(Calculator::FanPower);
  });
  connect(PRESSURE2, &QComboBox::currentIndexChanged, this, [this](int position) {
    pressure2_ = position;
    Calculate(Calculator::PumpPower);
  });
  connect(SELAC, &QComboBox::currentIndexChanged, this, [this] { SELACChange(); });
  connect(GoBack_button, &QPushButton::clicked, this, &TFM::GoBack_buttonClick);
  connect(NextButton, &QPushButton::clicked, this, &TFM::NextButtonClick);
  connect(BitBtn1, &QPushButton::clicked, this, &TFM::BitBtn1Click);
  connect(close_button, &QPushButton::clicked, this, &QDialog::reject);
  ApplyThreePhaseEnabling();
  SetPage(1);
}

const TextTable& TFM::Texts() const {
  return TextTable::ForWindow(units_.window);
}

// --- Building ----------------------------------------------------------------------------

QWidget* TFM::NewPage(const char* name) {
  QWidget* page = Named(new QWidget, name);
  cxPageControl1->addTab(page, QString());
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(12, 10, 12, 8);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(10);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  return page;
}

QGroupBox* TFM::NewBox(QWidget* page, const char* heading) {
  auto* box = Named(new QGroupBox(page), heading);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(10, 6, 10, 8);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(5);
  grid->setColumnStretch(2, 1);
  return box;
}

QLineEdit* TFM::AddInput(QGroupBox* box, int row, const char* name, Calculator calculator,
                         QWidget* unit, int limit, FieldCheck check) {
  QGridLayout* grid = GridOf(box);
  grid->addWidget(Named(new QLabel(box), ("LBL" + std::string(name)).c_str()), row, 0);
  QLineEdit* field = NamedEdit(box, name, limit);
  field->setFixedWidth(kFieldWidth);
  field->setAlignment(Qt::AlignRight);
  field->installEventFilter(this);
  grid->addWidget(field, row, 1);
  if (unit) grid->addWidget(unit, row, 2);
  inputs_.push_back({field, calculator, check, 2, 0.0});
  return field;
}

void TFM::AddResultRow(QGroupBox* box, int row, Calculator calculator, QPushButton*& button,
                       const char* buttonName, QLabel*& result, const char* resultName, int span) {
  QGridLayout* grid = GridOf(box);
  button = NamedPlainButton(box, buttonName);
  grid->addWidget(button, row, 0);
  result = Named(new QLabel(box), resultName);
  result->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // A long result must not widen the fixed window: it takes the room there is.
  result->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  result->setMinimumSize(kResultWidth, 24);
  result->setIndent(4);
  grid->addWidget(result, row, 1, 1, span);
  results_[static_cast<size_t>(calculator)] = result;
  connect(button, &QPushButton::clicked, this, [this, calculator] { Calculate(calculator); });
}

void TFM::BuildPowerPage() {
  cxTabSheet1 = NewPage("cxTabSheet1");
  QGridLayout* page = GridOf(cxTabSheet1);

  QGroupBox* fan = NewBox(cxTabSheet1, "HDFAN");
  F1 = AddInput(fan, 0, "F1", Calculator::FanPower, UnitLabel(fan, "F1"));
  PRESSURE1 = Named(new QComboBox(fan), "PRESSURE1");
  FANPRESS = AddInput(fan, 1, "FANPRESS", Calculator::FanPower, PRESSURE1);
  FANEFF1 = AddInput(fan, 2, "FANEFF1", Calculator::FanPower, nullptr, kFieldLimit,
                     FieldCheck::Efficiency);
  AddResultRow(fan, 3, Calculator::FanPower, CALC1, "CALC1", FANHP, "FANHP", 2);
  page->addWidget(fan, 0, 0, Qt::AlignTop);

  QGroupBox* pump = NewBox(cxTabSheet1, "HDPUMP");
  GPM = AddInput(pump, 0, "GPM", Calculator::PumpPower, UnitLabel(pump, "GPM"));
  PRESSURE2 = Named(new QComboBox(pump), "PRESSURE2");
  PUMPPRES = AddInput(pump, 1, "PUMPPRES", Calculator::PumpPower, PRESSURE2);
  GRAVITY1 = AddInput(pump, 2, "GRAVITY1", Calculator::PumpPower, UnitLabel(pump, "GRAVITY1"));
  PUMPEFF1 = AddInput(pump, 3, "PUMPEFF1", Calculator::PumpPower, nullptr, kFieldLimit,
                      FieldCheck::Efficiency);
  AddResultRow(pump, 4, Calculator::PumpPower, CALC2, "CALC2", PUMPHP, "PUMPHP", 2);
  page->addWidget(pump, 0, 1, Qt::AlignTop);
  // Tab follows the reading order: each pressure field, then its unit list to its right.
  for (auto [field, unit, next] :
       {std::tuple{FANPRESS, PRESSURE1, FANEFF1}, std::tuple{PUMPPRES, PRESSURE2, GRAVITY1}}) {
    setTabOrder(field, unit);
    setTabOrder(unit, next);
  }

  QGroupBox* rotating = NewBox(cxTabSheet1, "HDROT");
  TRQ1 = AddInput(rotating, 0, "TRQ1", Calculator::RotatingLoad, UnitLabel(rotating, "TRQ1"));
  SPEED1 = AddInput(rotating, 1, "SPEED1", Calculator::RotatingLoad, UnitLabel(rotating, "SPEED1"));
  AddResultRow(rotating, 2, Calculator::RotatingLoad, CALC3, "CALC3", ROTHP, "ROTHP", 2);
  page->addWidget(rotating, 1, 0, Qt::AlignTop);

  QGroupBox* linear = NewBox(cxTabSheet1, "HDLIN");
  TRQ2 = AddInput(linear, 0, "TRQ2", Calculator::LinearLoad, UnitLabel(linear, "TRQ2"));
  VELO = AddInput(linear, 1, "VELO", Calculator::LinearLoad, UnitLabel(linear, "VELO"));
  AddResultRow(linear, 2, Calculator::LinearLoad, CALC4, "CALC4", LINEARHP, "LINEARHP", 2);
  page->addWidget(linear, 1, 1, Qt::AlignTop);
  page->setRowStretch(2, 1);
}

void TFM::BuildTorquePage() {
  cxTabSheet2 = NewPage("cxTabSheet2");
  QGridLayout* page = GridOf(cxTabSheet2);

  QGroupBox* fromPower = NewBox(cxTabSheet2, "HDTRQ1");
  HP1 = AddInput(fromPower, 0, "HP1", Calculator::TorqueFromPower, UnitLabel(fromPower, "HP1"));
  SPEED2 = AddInput(fromPower, 1, "SPEED2", Calculator::TorqueFromPower,
                    UnitLabel(fromPower, "SPEED2"), kFieldLimit, FieldCheck::Speed);
  AddResultRow(fromPower, 2, Calculator::TorqueFromPower, BitBtn3, "BitBtn3", TRQ1CALC, "TRQ1CALC",
               2);
  page->addWidget(fromPower, 0, 0, Qt::AlignTop);

  QGroupBox* fromForce = NewBox(cxTabSheet2, "HDTRQ2");
  FORCE1 =
      AddInput(fromForce, 0, "FORCE1", Calculator::TorqueFromForce, UnitLabel(fromForce, "FORCE1"));
  RAD = AddInput(fromForce, 1, "RAD", Calculator::TorqueFromForce, UnitLabel(fromForce, "RAD"));
  AddResultRow(fromForce, 2, Calculator::TorqueFromForce, BitBtn4, "BitBtn4", TRQCALC2, "TRQCALC2",
               2);
  page->addWidget(fromForce, 0, 1, Qt::AlignTop);

  QGroupBox* acceleration = NewBox(cxTabSheet2, "HDACCTRQ");
  FLT = AddInput(acceleration, 0, "FLT", Calculator::AccelerationTorque,
                 UnitLabel(acceleration, "FLT"));
  BDT = AddInput(acceleration, 1, "BDT", Calculator::AccelerationTorque,
                 UnitLabel(acceleration, "BDT"));
  LRT = AddInput(acceleration, 2, "LRT", Calculator::AccelerationTorque,
                 UnitLabel(acceleration, "LRT"));
  AddResultRow(acceleration, 3, Calculator::AccelerationTorque, BitBtn5, "BitBtn5", TRQCALC3,
               "TRQCALC3", 2);
  page->addWidget(acceleration, 1, 0, Qt::AlignTop);
  page->setRowStretch(2, 1);
}

void TFM::BuildMotorPage() {
  cxTabSheet3 = NewPage("cxTabSheet3");
  QGridLayout* page = GridOf(cxTabSheet3);

  QGroupBox* synchronous = NewBox(cxTabSheet3, "HDSYNC");
  FREQ = AddInput(synchronous, 0, "FREQ", Calculator::SynchronousSpeed,
                  UnitLabel(synchronous, "FREQ"), kShortFieldLimit);
  POLES = AddInput(synchronous, 1, "POLES", Calculator::SynchronousSpeed, nullptr, kPolesLimit);
  inputs_.back().decimals = 0;  // a count of poles is shown whole
  AddResultRow(synchronous, 2, Calculator::SynchronousSpeed, BitBtn6, "BitBtn6", SPD, "SPD", 2);
  page->addWidget(synchronous, 0, 0, Qt::AlignTop);

  QGroupBox* slip = NewBox(cxTabSheet3, "HDSLIP");
  SYNCSPEED = AddInput(slip, 0, "SYNCSPEED", Calculator::MotorSlip, UnitLabel(slip, "SYNCSPEED"));
  FULLSPEED = AddInput(slip, 1, "FULLSPEED", Calculator::MotorSlip, UnitLabel(slip, "FULLSPEED"));
  AddResultRow(slip, 2, Calculator::MotorSlip, BitBtn7, "BitBtn7", SLIP, "SLIP", 2);
  page->addWidget(slip, 0, 1, Qt::AlignTop);
  page->setRowStretch(1, 1);
}

void TFM::BuildOhmsLawPage() {
  cxTabSheet4 = NewPage("cxTabSheet4");
  QGridLayout* page = GridOf(cxTabSheet4);

  QGroupBox* resistance = NewBox(cxTabSheet4, "HDRES");
  VOLTS = AddInput(resistance, 0, "VOLTS", Calculator::Resistance, UnitLabel(resistance, "VOLTS"));
  AMPS = AddInput(resistance, 1, "AMPS", Calculator::Resistance, UnitLabel(resistance, "AMPS"));
  AddResultRow(resistance, 2, Calculator::Resistance, BitBtn8, "BitBtn8", O1, "O1", 2);
  page->addWidget(resistance, 0, 0, Qt::AlignTop);

  QGroupBox* current = NewBox(cxTabSheet4, "HDCUR");
  VOLTS2 = AddInput(current, 0, "VOLTS2", Calculator::Current, UnitLabel(current, "VOLTS2"));
  RES1 = AddInput(current, 1, "RES1", Calculator::Current, UnitLabel(current, "RES1"));
  AddResultRow(current, 2, Calculator::Current, BitBtn9, "BitBtn9", O2, "O2", 2);
  page->addWidget(current, 0, 1, Qt::AlignTop);

  QGroupBox* voltage = NewBox(cxTabSheet4, "HDVOLT");
  AMPS2 = AddInput(voltage, 0, "AMPS2", Calculator::Voltage, UnitLabel(voltage, "AMPS2"));
  RES2 = AddInput(voltage, 1, "RES2", Calculator::Voltage, UnitLabel(voltage, "RES2"));
  AddResultRow(voltage, 2, Calculator::Voltage, BitBtn10, "BitBtn10", O3, "O3", 2);
  page->addWidget(voltage, 1, 0, Qt::AlignTop);
  page->setRowStretch(2, 1);
}

void TFM::BuildThreePhasePage() {
  cxTabSheet5 = NewPage("cxTabSheet5");
  QGridLayout* page = GridOf(cxTabSheet5);

  QGroupBox* box = NewBox(cxTabSheet5, "HD3PH");
  constexpr Calculator kThree = Calculator::ThreePhase;
  VOLT5 = AddInput(box, 0, "VOLT5", kThree, UnitLabel(box, "VOLT5"));
  CURR5 = AddInput(box, 1, "CURR5", kThree, UnitLabel(box, "CURR5"));
  HP5 = AddInput(box, 2, "HP5", kThree, UnitLabel(box, "HP5"));
  PF5 = AddInput(box, 3, "PF5", kThree, nullptr, kShortFieldLimit, FieldCheck::Efficiency);
  EFF5 = AddInput(box, 4, "EFF5", kThree, nullptr, kShortFieldLimit, FieldCheck::Efficiency);

  QGridLayout* grid = GridOf(box);
  LBLSELAC = Named(new QLabel(box), "LBLSELAC");
  SELAC = Named(new QComboBox(box), "SELAC");
  SELAC->setMinimumWidth(200);
  grid->addWidget(LBLSELAC, 0, 3);
  grid->addWidget(SELAC, 1, 3, Qt::AlignLeft);
  grid->setColumnStretch(3, 1);
  AddResultRow(box, 5, kThree, BitBtn12, "BitBtn12", ACC, "ACC", 3);
  page->addWidget(box, 0, 0, 1, 2, Qt::AlignTop);
  page->setRowStretch(1, 1);
}

void TFM::BuildBottomBar(QWidget* bar, QHBoxLayout* row) {
  GoBack_button = NamedPlainButton(bar, "GoBack_button");
  NextButton = NamedPlainButton(bar, "NextButton");
  BitBtn1 = NamedPlainButton(bar, "BitBtn1");
  close_button = NamedPlainButton(bar, "close_button");
  for (QPushButton* b : {GoBack_button, NextButton, BitBtn1, close_button})
    b->setMinimumWidth(kButtonWidth);
  row->addWidget(GoBack_button);
  row->addWidget(NextButton);
  row->addWidget(BitBtn1);
  row->addStretch(1);
  row->addWidget(close_button);
}

// --- Showing and pages ---------------------------------------------------------------------

int TFM::ShowOnFirstPage() {
  SetPage(1);
  return exec();
}

int TFM::CurrentPage() const {
  return cxPageControl1->currentIndex() + 1;
}

void TFM::SetPage(int page) {
  cxPageControl1->setCurrentIndex(std::clamp(page, 1, kPageCount) - 1);
}

// Both stay visible on every page and do nothing at either end.
void TFM::GoBack_buttonClick() {
  if (CurrentPage() > 1) SetPage(CurrentPage() - 1);
}

void TFM::NextButtonClick() {
  if (CurrentPage() < kPageCount) SetPage(CurrentPage() + 1);
}

void TFM::BitBtn1Click() {
  emit helpRequested(QString::fromLatin1(kHelpTopic));
}

void TFM::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) FormShow();
  QDialog::showEvent(event);
}

void TFM::FormShow() {
  {
    // Restoring a choice is not the user changing it.
    const QSignalBlocker blockFan(PRESSURE1);
    const QSignalBlocker blockPump(PRESSURE2);
    PRESSURE1->setCurrentIndex(pressure1_);
    PRESSURE2->setCurrentIndex(pressure2_);
  }
  RefreshFields();
  for (int c = 0; c < kCalculatorCount; ++c) Calculate(static_cast<Calculator>(c));
  ApplyThreePhaseEnabling();
}

// --- Stored values -------------------------------------------------------------------------

TFM::Input* TFM::InputOf(const QObject* field) {
  const auto it = std::find_if(inputs_.begin(), inputs_.end(),
                               [field](const Input& in) { return in.field == field; });
  return it == inputs_.end() ? nullptr : &*it;
}

double TFM::Read(QLineEdit* field) {
  Input* input = InputOf(field);
  const double value = ParseLocaleNumber(field->text().toStdString(), ws_.separators).value;
  if (input) input->value = value;
  return value;
}

void TFM::ShowStored(const Input& input) {
  SetEditText(input.field, Q8(FormatFixed(input.value, input.decimals, ws_.separators)));
}

void TFM::RefreshFields() {
  for (const Input& input : inputs_) ShowStored(input);
}

// --- Calculators ---------------------------------------------------------------------------

void TFM::Calculate(Calculator calculator) {
  FormulaResult result;
  ThreePhaseChoice choice = ThreePhaseChoice::Amperes;
  switch (calculator) {
    case Calculator::FanPower: {
      const double flow = Read(F1);
      const double pressure = Read(FANPRESS);
      const double efficiency = Read(FANEFF1);
      pressure1_ = PRESSURE1->currentIndex();
      result = FanPower(units_, flow, pressure, pressure1_, efficiency);
      break;
    }
    case Calculator::PumpPower: {
      const double flow = Read(GPM);
      const double pressure = Read(PUMPPRES);
      const double gravity = Read(GRAVITY1);
      const double efficiency = Read(PUMPEFF1);
      pressure2_ = PRESSURE2->currentIndex();
      result = PumpPower(units_, flow, pressure, pressure2_, gravity, efficiency);
      break;
    }
    case Calculator::LinearLoad: {
      const double force = Read(TRQ2);
      const double velocity = Read(VELO);
      result = LinearLoadPower(units_, force, velocity);
      break;
    }
    case Calculator::RotatingLoad: {
      const double torque = Read(TRQ1);
      const double speed = Read(SPEED1);
      result = RotatingLoadPower(units_, torque, speed);
      break;
    }
    case Calculator::TorqueFromPower: {
      const double power = Read(HP1);
      const double speed = Read(SPEED2);
      result = TorqueFromPower(units_, power, speed);
      break;
    }
    case Calculator::TorqueFromForce: {
      const double force = Read(FORCE1);
      const double radius = Read(RAD);
      result = TorqueFromForce(units_, force, radius);
      break;
    }
    case Calculator::AccelerationTorque: {
      const double fullLoad = Read(FLT);
      const double breakdown = Read(BDT);
      const double lockedRotor = Read(LRT);
      result = AccelerationTorque(units_, fullLoad, breakdown, lockedRotor);
      break;
    }
    case Calculator::SynchronousSpeed: {
      const double frequency = Read(FREQ);
      const PolesNormalization poles = NormalizePoles(Read(POLES));
      Input& stored = *InputOf(POLES);
      stored.value = poles.poles;
      if (poles.rewritten) ShowStored(stored);
      result = SynchronousSpeed(frequency, poles.poles);
      break;
    }
    case Calculator::MotorSlip: {
      const double synchronous = Read(SYNCSPEED);
      const double fullLoad = Read(FULLSPEED);
      result = MotorSlip(synchronous, fullLoad);
      if (result.status == FormulaStatus::SlipWarning)
        messages_.Show(Texts(), MessageKind::Warning, Texts().GetText(units_.slipWarningKey),
                       MessageButtons::Ok);
      break;
    }
    case Calculator::Resistance: {
      const double volts = Read(VOLTS);
      const double amps = Read(AMPS);
      result = Resistance(volts, amps);
      break;
    }
    case Calculator::Current: {
      const double volts = Read(VOLTS2);
      const double ohms = Read(RES1);
      result = Current(volts, ohms);
      break;
    }
    case Calculator::Voltage: {
      const double amps = Read(AMPS2);
      const double ohms = Read(RES2);
      result = Voltage(amps, ohms);
      break;
    }
    case Calculator::ThreePhase: {
      choice = ThreePhaseChoiceAt(SELAC->currentIndex());
      const ThreePhaseInputs inputs{Read(VOLT5), Read(CURR5), Read(HP5), Read(PF5), Read(EFF5)};
      result = ThreePhase(choice, inputs);
      break;
    }
  }
  ShowResult(calculator, result, choice);
  RefreshFields();
}

void TFM::ShowResult(Calculator calculator, const FormulaResult& result, ThreePhaseChoice choice) {
  const std::optional<std::string> text =
      ResultText(result, units_.Label(calculator, choice), Texts(), ws_.separators);
  if (text) results_[static_cast<size_t>(calculator)]->setText(Q8(*text));
}

// --- Entry ---------------------------------------------------------------------------------

void TFM::FieldExit(QLineEdit* field) {
  const Input* input = InputOf(field);
  if (!input) return;
  if (input->check != FieldCheck::None) {
    const double typed = ParseLocaleNumber(field->text().toStdString(), ws_.separators).value;
    const ExitCheckResult checked =
        input->check == FieldCheck::Efficiency ? CheckEfficiencyExit(typed) : CheckSpeedExit(typed);
    if (checked.beep) platform_.Beep();
    SetEditText(field, Q8(ExitCheckText(checked.value, ws_.separators)));
  }
  Calculate(input->calculator);
}

void TFM::SELACChange() {
  ApplyThreePhaseEnabling();
}

void TFM::ApplyThreePhaseEnabling() {
  const ThreePhaseEnabling enabled =
      ThreePhaseInputsEnabled(ThreePhaseChoiceAt(SELAC->currentIndex()));
  VOLT5->setEnabled(enabled.volts);
  CURR5->setEnabled(enabled.amps);
  HP5->setEnabled(enabled.horsepower);
  PF5->setEnabled(enabled.powerFactor);
  EFF5->setEnabled(enabled.efficiency);
}

bool TFM::eventFilter(QObject* watched, QEvent* event) {
  auto* field = qobject_cast<QLineEdit*>(watched);
  if (field && InputOf(field)) {
    if (event->type() == QEvent::KeyPress) {
      // Enter calculates the field's box, as on a calculator, and stays in the field.
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        FieldExit(field);
        return true;
      }
    } else if (event->type() == QEvent::FocusOut &&
               LeavesField(static_cast<QFocusEvent*>(event)->reason())) {
      FieldExit(field);
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace wattora

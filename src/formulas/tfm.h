#pragma once
// The formula window: thirteen calculators on five pages. One class serves both unit systems;
// the imperial window is named TFM and the metric one TFM2, after their unit system's data.
// Stored values and list choices belong to the window and live as long as it does.
#include <QDialog>
#include <array>
#include <vector>

#include "core/services.h"
#include "core/texttable.h"
#include "core/workspace.h"
#include "formulas/formulas.h"

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace wattora {

class TFM : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kPageCount = 5;
  static constexpr int kFieldLimit = 6;
  static constexpr int kShortFieldLimit = 4;  // frequency, power factor, efficiency
  static constexpr int kPolesLimit = 2;

  // `ws` gives the locale separators; nothing else of it is read or written.
  TFM(const UnitSystem& units, const Workspace& ws, Messages& messages, Platform& platform,
      QWidget* parent = nullptr);

  // Modal, always on page 1 (the main window's two formula commands).
  int ShowOnFirstPage();
  int CurrentPage() const;  // 1..5
  void SetPage(int page);
  const UnitSystem& Units() const { return units_; }

  QTabWidget* cxPageControl1;
  QWidget *cxTabSheet1, *cxTabSheet2, *cxTabSheet3, *cxTabSheet4, *cxTabSheet5;
  QPushButton *GoBack_button, *NextButton, *BitBtn1, *close_button;

  // Page 1: fan, pump, rotating and linear loads.
  QLineEdit *F1, *FANPRESS, *FANEFF1;
  QComboBox* PRESSURE1;
  QPushButton* CALC1;
  QLabel* FANHP;
  QLineEdit *GPM, *PUMPPRES, *GRAVITY1, *PUMPEFF1;
  QComboBox* PRESSURE2;
  QPushButton* CALC2;
  QLabel* PUMPHP;
  QLineEdit *TRQ1, *SPEED1;
  QPushButton* CALC3;
  QLabel* ROTHP;
  QLineEdit *TRQ2, *VELO;
  QPushButton* CALC4;
  QLabel* LINEARHP;

  // Page 2: torque.
  QLineEdit *HP1, *SPEED2;
  QPushButton* BitBtn3;
  QLabel* TRQ1CALC;
  QLineEdit *FORCE1, *RAD;
  QPushButton* BitBtn4;
  QLabel* TRQCALC2;
  QLineEdit *FLT, *BDT, *LRT;
  QPushButton* BitBtn5;
  QLabel* TRQCALC3;

  // Page 3: AC motor.
  QLineEdit *FREQ, *POLES;
  QPushButton* BitBtn6;
  QLabel* SPD;
  QLineEdit *SYNCSPEED, *FULLSPEED;
  QPushButton* BitBtn7;
  QLabel* SLIP;

  // Page 4: Ohm's law.
  QLineEdit *VOLTS, *AMPS;
  QPushButton* BitBtn8;
  QLabel* O1;
  QLineEdit *VOLTS2, *RES1;
  QPushButton* BitBtn9;
  QLabel* O2;
  QLineEdit *AMPS2, *RES2;
  QPushButton* BitBtn10;
  QLabel* O3;

  // Page 5: three-phase AC.
  QLineEdit *VOLT5, *CURR5, *HP5, *PF5, *EFF5;
  QLabel* LBLSELAC;
  QComboBox* SELAC;
  QPushButton* BitBtn12;
  QLabel* ACC;

  // Handlers, public so the owning window and tests can run them as the controls do.
  void FormShow();
  // Reads the calculator's fields into the stored values, shows its result, then rewrites
  // every field from the stored values.
  void Calculate(Calculator calculator);
  // Leaving an input: its exit check, if it has one, then its calculator.
  void FieldExit(QLineEdit* field);
  void SELACChange();
  void GoBack_buttonClick();
  void NextButtonClick();
  void BitBtn1Click();

 signals:
  void helpRequested(const QString& topic);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class FieldCheck { None, Efficiency, Speed };
  struct Input {
    QLineEdit* field = nullptr;
    Calculator calculator = Calculator::FanPower;
    FieldCheck check = FieldCheck::None;
    int decimals = 2;
    double value = 0;
  };

  void BuildPowerPage();
  void BuildTorquePage();
  void BuildMotorPage();
  void BuildOhmsLawPage();
  void BuildThreePhasePage();
  void BuildBottomBar(QWidget* bar, QHBoxLayout* row);
  QWidget* NewPage(const char* name);
  QGroupBox* NewBox(QWidget* page, const char* heading);
  // One row of a calculator: label "LBL" + name, the field, and `unit` (may be null).
  QLineEdit* AddInput(QGroupBox* box, int row, const char* name, Calculator calculator,
                      QWidget* unit, int limit = kFieldLimit, FieldCheck check = FieldCheck::None);
  void AddResultRow(QGroupBox* box, int row, Calculator calculator, QPushButton*& button,
                    const char* buttonName, QLabel*& result, const char* resultName, int span);

  const TextTable& Texts() const;
  Input* InputOf(const QObject* field);
  double Read(QLineEdit* field);
  void ShowStored(const Input& input);
  void RefreshFields();
  void ShowResult(Calculator calculator, const FormulaResult& result, ThreePhaseChoice choice);
  void ApplyThreePhaseEnabling();

  const UnitSystem& units_;
  const Workspace& ws_;
  Messages& messages_;
  Platform& platform_;
  std::vector<Input> inputs_;
  std::array<QLabel*, kCalculatorCount> results_{};
  int pressure1_ = 0;
  int pressure2_ = 0;
};

}  // namespace wattora

// The formula windows as the user drives them: offscreen, French separators (U+202F grouping),
// fake message boxes and platform.
#include "formulas/tfm.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/fakes.h"
#include "support/modal_driver.h"

namespace wattora {
namespace {

using testing::FakeMessages;
using testing::FakePlatform;
using testing::ModalDriver;
using testing::RecordingSink;

QString S(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// QTest::keyClicks only knows ASCII; other characters go as key events carrying their text.
void TypeText(QWidget* widget, const QString& text) {
  for (const QChar ch : text) {
    if (ch.unicode() < 0x80)
      QTest::keyClick(widget, ch.toLatin1());
    else
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
}

using Typed = std::vector<std::pair<const char*, const char*>>;  // field, keys or text
using Choices = std::vector<std::pair<const char*, int>>;        // list, position

struct Example {
  const char* what;
  Choices lists;
  Typed typed;
  const char* button;
  const char* result;
  const char* shown;
  Typed fieldsAfter;
};

class FormulasWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ws.separators = Separators::French(); }

  // A new window, shown without a modal loop as the active window.
  TFM& Open(const UnitSystem& units, int page = 1) {
    window = std::make_unique<TFM>(units, ws, messages, platform);
    window->SetPage(page);
    Activate();
    return *window;
  }
  void Activate() {
    window->show();
    QApplication::setActiveWindow(window.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  void Reshow() {
    window->hide();
    Activate();
  }

  template <typename W>
  W* Find(const char* name) {
    W* widget = window->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QLineEdit* Field(const char* name) { return Find<QLineEdit>(name); }

  // Brings the field's page forward and types as the user does: focus, clear, keys.
  void Type(QLineEdit* field, const char* keys) {
    QTabWidget* pages = window->cxPageControl1;
    for (int i = 0; i < pages->count(); ++i)
      if (pages->widget(i)->isAncestorOf(field)) pages->setCurrentIndex(i);
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    TypeText(field, S(keys));
  }
  void Enter(QLineEdit* field, const char* keys) {
    Type(field, keys);
    QTest::keyClick(field, Qt::Key_Tab);
  }

  void RunExamples(const UnitSystem& units, const std::vector<Example>& examples) {
    for (const Example& e : examples) {
      SCOPED_TRACE(e.what);
      Open(units);
      for (const auto& [list, position] : e.lists) Find<QComboBox>(list)->setCurrentIndex(position);
      for (const auto& [field, keys] : e.typed) Enter(Field(field), keys);
      Find<QPushButton>(e.button)->click();
      EXPECT_EQ(Find<QLabel>(e.result)->text(), S(e.shown));
      for (const auto& [field, text] : e.fieldsAfter)
        EXPECT_EQ(Field(field)->text(), S(text)) << field;
    }
    EXPECT_TRUE(messages.shown.empty());
  }

  RecordingSink sink;
  Workspace ws{sink};
  FakeMessages messages;
  FakePlatform platform;
  std::unique_ptr<TFM> window;
};

// --- Worked examples through the window ------------------------------------------------------

TEST_F(FormulasWindowTest, ImperialWorkedExamples) {
  RunExamples(UnitSystem::Imperial(),
              {
                  {"fan, 1000 CFM at 1 in. wg.",
                   {{"PRESSURE1", 2}},
                   {{"F1", "1000"}, {"FANPRESS", "1"}, {"FANEFF1", "0,5"}},
                   "CALC1",
                   "FANHP",
                   "0.31 HP",
                   {{"F1", "1\u202F000,00"}, {"FANEFF1", "0,50"}}},
                  {"pump, 50 feet of head",
                   {},
                   {{"GPM", "100"}, {"PUMPPRES", "50"}, {"GRAVITY1", "1"}, {"PUMPEFF1", "0,7"}},
                   "CALC2",
                   "PUMPHP",
                   "1.80 HP",
                   {}},
                  {"pump, 21.7 PSI",
                   {{"PRESSURE2", 1}},
                   {{"GPM", "100"}, {"PUMPPRES", "21,7"}, {"GRAVITY1", "1"}, {"PUMPEFF1", "0,7"}},
                   "CALC2",
                   "PUMPHP",
                   "1.81 HP",
                   {{"PUMPPRES", "21,70"}}},
                  {"torque of 10 HP at 1750 rpm",
                   {},
                   {{"HP1", "10"}, {"SPEED2", "1750"}},
                   "BitBtn3",
                   "TRQ1CALC",
                   "30.01 LbFt",
                   {}},
                  {"60 Hz with 3 poles",
                   {},
                   {{"FREQ", "60"}, {"POLES", "3"}},
                   "BitBtn6",
                   "SPD",
                   "1\u202F800.00 rpm",
                   {{"POLES", "4"}}},
                  {"50 Hz with 99 poles",
                   {},
                   {{"FREQ", "50"}, {"POLES", "99"}},
                   "BitBtn6",
                   "SPD",
                   "61.22 rpm",
                   {{"POLES", "98"}}},
                  {"slip of 1750 rpm at 1800",
                   {},
                   {{"SYNCSPEED", "1800"}, {"FULLSPEED", "1750"}},
                   "BitBtn7",
                   "SLIP",
                   "2.78 %",
                   {}},
                  {"three-phase amperes",
                   {},
                   {{"HP5", "10"}, {"VOLT5", "460"}, {"PF5", "0,85"}, {"EFF5", "0,9"}},
                   "BitBtn12",
                   "ACC",
                   "12.24 A",
                   {}},
              });
}

TEST_F(FormulasWindowTest, MetricWorkedExamples) {
  RunExamples(UnitSystem::Metric(),
              {
                  {"fan, 100 m3/min at 1000 Pa",
                   {{"PRESSURE1", 1}},
                   {{"F1", "100"}, {"FANPRESS", "1000"}, {"FANEFF1", "0,7"}},
                   "CALC1",
                   "FANHP",
                   "2.38 kW",
                   {}},
                  {"pump, 1 m3/min at 100 kPa",
                   {{"PRESSURE2", 2}},
                   {{"GPM", "1"}, {"PUMPPRES", "100"}, {"GRAVITY1", "1"}, {"PUMPEFF1", "0,7"}},
                   "CALC2",
                   "PUMPHP",
                   "2.38 kW",
                   {}},
                  {"rotating load, 50 Nm at 1450 rpm",
                   {},
                   {{"TRQ1", "50"}, {"SPEED1", "1450"}},
                   "CALC3",
                   "ROTHP",
                   "7.59 kW",
                   {}},
                  {"linear load, 1000 N at 60 m/min",
                   {},
                   {{"TRQ2", "1000"}, {"VELO", "60"}},
                   "CALC4",
                   "LINEARHP",
                   "1.00 kW",
                   {}},
                  {"torque of 10 kW at 1450 rpm",
                   {},
                   {{"HP1", "10"}, {"SPEED2", "1450"}},
                   "BitBtn3",
                   "TRQ1CALC",
                   "65.86 Nm",
                   {}},
                  {"average acceleration torque",
                   {},
                   {{"FLT", "100"}, {"BDT", "250"}, {"LRT", "200"}},
                   "BitBtn5",
                   "TRQCALC3",
                   "208.33 Nm",
                   {}},
              });
}

TEST_F(FormulasWindowTest, FirstShowingWithEveryValueZero) {
  using Shown = std::vector<std::pair<const char*, const char*>>;
  const std::pair<const UnitSystem*, Shown> cases[] = {
      {&UnitSystem::Imperial(),
       {{"FANHP", ""},
        {"PUMPHP", ""},
        {"ROTHP", "0.00 HP"},
        {"LINEARHP", "0.00 HP"},
        {"TRQ1CALC", "Erreur !"},
        {"TRQCALC2", "0.00 LbFt"},
        {"TRQCALC3", "0.00 LbFt"},
        {"SPD", "0.00 rpm"},
        {"SLIP", "Erreur !"},
        {"O1", "Erreur"},
        {"O2", "Erreur"},
        {"O3", "0.00 Volt(s)"},
        {"ACC", " Erreur"}}},
      {&UnitSystem::Metric(),
       {{"FANHP", ""},
        {"PUMPHP", ""},
        {"ROTHP", "0.00 kW"},
        {"LINEARHP", "0.00 kW"},
        {"TRQ1CALC", "Erreur !"},
        {"TRQCALC2", "0.00 Nm"},
        {"TRQCALC3", "0.00 Nm"},
        {"SPD", "0.00 tr/min"},
        {"SLIP", "Erreur !"},
        {"O1", "Erreur"},
        {"O2", "Erreur"},
        {"O3", "0.00 Volt(s)"},
        {"ACC", " Erreur"}}},
  };
  for (const auto& [units, shown] : cases) {
    SCOPED_TRACE(std::string(units->window));
    Open(*units);
    for (const auto& [result, text] : shown)
      EXPECT_EQ(Find<QLabel>(result)->text(), S(text)) << result;
    for (QLineEdit* field : window->findChildren<QLineEdit*>())
      EXPECT_EQ(field->text(), field == window->POLES ? "2" : "0,00")
          << field->objectName().toStdString();
  }
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(platform.beeps, 0);
}

// --- Entry -----------------------------------------------------------------------------------

TEST_F(FormulasWindowTest, KeyFilterAndFieldLengths) {
  struct Case {
    const char* field;
    const char* typed;
    const char* shown;
  } cases[] = {
      {"F1", "a-1,5x.", "1,5"},             // only digits and the French separators
      {"HP5", "1\u202F000", "1\u202F000"},  // the narrow no-break space groups
      {"F1", "1234567", "123456"},          // six characters
      {"FREQ", "12345", "1234"},            // four
      {"PF5", "0,855", "0,85"},
      {"EFF5", "0,955", "0,95"},
      {"POLES", "123", "12"},  // two
  };
  Open(UnitSystem::Imperial());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    QLineEdit* field = Field(c.field);
    Type(field, c.typed);
    EXPECT_EQ(field->text(), S(c.shown));
  }
}

// Pasted text meets the key rule too; the dot the exit check writes is the program's own.
TEST_F(FormulasWindowTest, PastedTextFollowsTheKeyRule) {
  Open(UnitSystem::Imperial());
  QLineEdit* field = Field("F1");
  Type(field, "");
  for (const char* refused : {"12abc", "1.5"}) {
    const int before = platform.beeps;
    field->clear();
    QGuiApplication::clipboard()->setText(QString::fromUtf8(refused));
    field->paste();
    EXPECT_EQ(field->text(), "") << refused;
    EXPECT_EQ(platform.beeps - before, 1) << refused;
  }
  QGuiApplication::clipboard()->setText(QString::fromUtf8("1\u202F250"));
  field->paste();
  EXPECT_EQ(field->text(), S("1\u202F250"));
}

TEST_F(FormulasWindowTest, LeavingAnEfficiencyOrTheTorqueSpeedRepairsItWithABeep) {
  struct Case {
    const char* field;
    const char* typed;
    const char* shown;
    int beeps;
  } cases[] = {
      {"FANEFF1", "0,05", "0,10", 1}, {"PUMPEFF1", "1,5", "1,00", 1},
      {"PF5", "0,85", "0,85", 0},     {"EFF5", "2", "1,00", 1},
      {"SPEED2", "0", "1,00", 1},     {"SPEED2", "1750", "1\u202F750,00", 0},
      {"F1", "0", "0,00", 0},  // no check of its own
  };
  Open(UnitSystem::Imperial());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed);
    const int before = platform.beeps;
    Enter(Field(c.field), c.typed);
    EXPECT_EQ(Field(c.field)->text(), S(c.shown));
    EXPECT_EQ(platform.beeps - before, c.beeps);
  }
  EXPECT_TRUE(messages.shown.empty());

  // The fan calculator works with the repaired efficiency 0.1: 1000 ÷ (0.1 × 6356).
  window->PRESSURE1->setCurrentIndex(2);
  Enter(window->F1, "1000");
  Enter(window->FANPRESS, "1");
  EXPECT_EQ(window->FANHP->text(), "1.57 HP");
}

// Tab reads left to right, top to bottom; Enter in a field calculates its box.
TEST_F(FormulasWindowTest, TabFollowsTheRowsAndEnterCalculates) {
  for (const UnitSystem* units : {&UnitSystem::Imperial(), &UnitSystem::Metric()}) {
    TFM& w = Open(*units);
    const std::vector<QWidget*> fan = {w.F1, w.FANPRESS, w.PRESSURE1, w.FANEFF1};
    const std::vector<QWidget*> pump = {w.GPM, w.PUMPPRES, w.PRESSURE2, w.GRAVITY1, w.PUMPEFF1};
    for (const auto* order : {&fan, &pump}) {
      (*order)[0]->setFocus(Qt::TabFocusReason);
      for (size_t i = 1; i < order->size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), (*order)[i])
            << (*order)[i]->objectName().toStdString();
      }
    }
    w.PRESSURE1->setCurrentIndex(2);
    Type(w.F1, "1000");
    QTest::keyClick(w.F1, Qt::Key_Return);
    Type(w.FANPRESS, "1");
    QTest::keyClick(w.FANPRESS, Qt::Key_Enter);
    Type(w.FANEFF1, "0,5");
    QTest::keyClick(w.FANEFF1, Qt::Key_Return);
    EXPECT_FALSE(w.FANHP->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), w.FANEFF1) << "Enter stays in the field";
    EXPECT_TRUE(w.isVisible()) << "Enter does not close the window";
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FormulasWindowTest, FanAndPumpKeepTheirResultWhenTheEfficiencyIsZero) {
  TFM& w = Open(UnitSystem::Imperial());
  w.PRESSURE1->setCurrentIndex(2);
  Enter(w.F1, "1000");
  Enter(w.FANPRESS, "1");
  Enter(w.FANEFF1, "0,5");
  ASSERT_EQ(w.FANHP->text(), "0.31 HP");
  // Typed but not left, so not checked: the button reads 0.
  Type(w.FANEFF1, "0");
  w.CALC1->click();
  EXPECT_EQ(w.FANHP->text(), "0.31 HP");
  EXPECT_EQ(w.FANEFF1->text(), "0,00");
}

TEST_F(FormulasWindowTest, ChangingAPressureUnitRecalculatesAndIsKeptForTheNextShowing) {
  TFM& w = Open(UnitSystem::Imperial());
  Enter(w.F1, "1000");
  Enter(w.FANPRESS, "1");
  Enter(w.FANEFF1, "0,5");
  EXPECT_EQ(w.FANHP->text(), "0.06 HP");  // PSFt
  w.PRESSURE1->setCurrentIndex(2);
  EXPECT_EQ(w.FANHP->text(), "0.31 HP");

  Enter(w.GPM, "100");
  Enter(w.PUMPPRES, "21,7");
  Enter(w.GRAVITY1, "1");
  Enter(w.PUMPEFF1, "0,7");
  EXPECT_EQ(w.PUMPHP->text(), "0.78 HP");  // feet of head
  w.PRESSURE2->setCurrentIndex(1);
  EXPECT_EQ(w.PUMPHP->text(), "1.81 HP");

  Reshow();
  EXPECT_EQ(w.PRESSURE1->currentIndex(), 2);
  EXPECT_EQ(w.PRESSURE2->currentIndex(), 1);
  EXPECT_EQ(w.FANHP->text(), "0.31 HP");
  EXPECT_EQ(w.PUMPHP->text(), "1.81 HP");
  EXPECT_EQ(w.PUMPPRES->text(), "21,70");
}

TEST_F(FormulasWindowTest, SlipWarningComesBackAtEveryShowingUntilTheSpeedsChange) {
  const std::pair<const UnitSystem*, const char*> cases[] = {
      {&UnitSystem::Imperial(),
       "La vitesse nominale doit être supérieure ou égale au régime rpm à pleine charge !"},
      {&UnitSystem::Metric(),
       "La vitesse  nominale doit être supérieure ou égale au régime rpm à pleine charge !"},
  };
  for (const auto& [units, warning] : cases) {
    SCOPED_TRACE(std::string(units->window));
    messages.shown.clear();
    TFM& w = Open(*units, 3);
    Enter(w.SYNCSPEED, "1800");
    Enter(w.FULLSPEED, "1850");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].window, std::string(units->window));
    EXPECT_EQ(messages.shown[0].kind, MessageKind::Warning);
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(messages.shown[0].text, warning);
    EXPECT_EQ(w.SLIP->text(), "Erreur !");

    Reshow();
    EXPECT_EQ(messages.shown.size(), 2u);
    Reshow();
    EXPECT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(w.SLIP->text(), "Erreur !");

    Enter(w.FULLSPEED, "1750");
    EXPECT_EQ(w.SLIP->text(), "2.78 %");
    Reshow();
    EXPECT_EQ(messages.shown.size(), 3u);
  }
}

TEST_F(FormulasWindowTest, EveryFieldKeepsItsOwnStoredValue) {
  TFM& w = Open(UnitSystem::Imperial(), 4);
  Enter(w.AMPS2, "2");
  Enter(w.RES2, "5");
  EXPECT_EQ(w.O3->text(), "10.00 Volt(s)");
  Enter(w.VOLTS2, "14");
  Enter(w.RES1, "7");
  EXPECT_EQ(w.O2->text(), "2.00 Amp(s)");
  w.BitBtn8->click();
  EXPECT_EQ(w.RES2->text(), "5,00");
  EXPECT_EQ(w.RES1->text(), "7,00");

  Reshow();
  EXPECT_EQ(w.RES2->text(), "5,00");
  EXPECT_EQ(w.O3->text(), "10.00 Volt(s)");
  EXPECT_EQ(w.O2->text(), "2.00 Amp(s)");
}

TEST_F(FormulasWindowTest, ThreePhaseChoiceOnlyEnablesItsInputs) {
  TFM& w = Open(UnitSystem::Imperial(), 5);
  EXPECT_FALSE(w.CURR5->isEnabled());  // "Amperes" computes the current
  Enter(w.HP5, "10");
  Enter(w.VOLT5, "460");
  Enter(w.PF5, "0,85");
  Enter(w.EFF5, "0,9");
  ASSERT_EQ(w.ACC->text(), "12.24 A");

  w.SELAC->setCurrentIndex(3);  // horsepower
  EXPECT_EQ(w.ACC->text(), "12.24 A") << "a new choice computes nothing";
  EXPECT_FALSE(w.HP5->isEnabled());
  EXPECT_EQ(w.HP5->text(), "10,00");
  for (QLineEdit* field : {w.VOLT5, w.CURR5, w.PF5, w.EFF5}) EXPECT_TRUE(field->isEnabled());

  Enter(w.CURR5, "12,24");
  EXPECT_EQ(w.ACC->text(), "10.00 HP");
  Reshow();
  EXPECT_FALSE(w.HP5->isEnabled());
  EXPECT_EQ(w.ACC->text(), "10.00 HP");
}

// --- Window ----------------------------------------------------------------------------------

TEST_F(FormulasWindowTest, BackAndNextStepOnePageAndStayVisible) {
  TFM& w = Open(UnitSystem::Imperial());
  w.GoBack_button->click();
  EXPECT_EQ(w.CurrentPage(), 1);
  for (int page = 2; page <= TFM::kPageCount; ++page) {
    w.NextButton->click();
    EXPECT_EQ(w.CurrentPage(), page);
    EXPECT_TRUE(w.GoBack_button->isVisible());
    EXPECT_TRUE(w.NextButton->isVisible());
  }
  w.NextButton->click();
  EXPECT_EQ(w.CurrentPage(), TFM::kPageCount);
  w.GoBack_button->click();
  EXPECT_EQ(w.CurrentPage(), TFM::kPageCount - 1);
}

TEST_F(FormulasWindowTest, ShowsModallyOnPageOneAndCloses) {
  window = std::make_unique<TFM>(UnitSystem::Metric(), ws, messages, platform);
  window->SetPage(4);
  int seenPage = 0;
  ModalDriver driver;
  driver.Then(
      [&](QWidget*) {
        seenPage = window->CurrentPage();
        window->close_button->click();
      },
      "TFM2");
  window->ShowOnFirstPage();
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(seenPage, 1);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(FormulasWindowTest, HelpAsksForTheFormulasTopic) {
  TFM& w = Open(UnitSystem::Metric());
  QSignalSpy help(&w, &TFM::helpRequested);
  w.BitBtn1->click();
  ASSERT_EQ(help.count(), 1);
  EXPECT_EQ(help.at(0).at(0).toString(), "FORMULAS");
}

TEST_F(FormulasWindowTest, EveryTextOfItsTableReachesANamedControlAndEverythingFits) {
  struct Case {
    const UnitSystem* units;
    const char* title;
    const char* firstTab;
    const char* firstPressure;
    const char* flowUnit;
  } cases[] = {
      {&UnitSystem::Imperial(), "Formules utiles (Unités anglo-saxonnes)", "Puissance (HP)", "PSFt",
       "CFM"},
      {&UnitSystem::Metric(), "Formules utiles (Unités métriques)", "Puissance (kW)", "cm d'eau",
       "M^3/min"},
  };
  for (const Case& c : cases) {
    const std::string windowClass(c.units->window);
    SCOPED_TRACE(windowClass);
    TFM& w = Open(*c.units);
    EXPECT_EQ(w.objectName().toStdString(), windowClass);
    for (const TextEntry& e : TextTable::ForWindow(windowClass).Entries()) {
      if (e.section == "stStrings" || e.section == "stDlgsCaptions" || e.key == windowClass)
        continue;
      const std::string name = e.key.substr(0, e.key.find('.'));
      EXPECT_NE(w.findChild<QObject*>(QString::fromStdString(name)), nullptr)
          << e.section << " " << e.key;
    }
    EXPECT_EQ(w.windowTitle(), S(c.title));
    EXPECT_EQ(w.cxPageControl1->tabText(0), S(c.firstTab));
    EXPECT_EQ(w.PRESSURE1->itemText(0), S(c.firstPressure));
    EXPECT_EQ(Find<QLabel>("UNITF1")->text(), S(c.flowUnit));
    EXPECT_EQ(w.SELAC->count(), kThreePhaseChoiceCount);
    EXPECT_EQ(w.SELAC->itemText(2), S("Facteur de puissance"));
    EXPECT_EQ(w.LBLSELAC->text(), S("Sélectionner un calcul"));
    EXPECT_EQ(w.CALC1->toolTip(), S("Cliquez ici pour calculer"));

    // The fixed window holds every page without squeezing a control.
    const QSize needed = w.layout()->minimumSize();
    EXPECT_LE(needed.width(), w.width());
    EXPECT_LE(needed.height(), w.height());
  }
}

}  // namespace
}  // namespace wattora

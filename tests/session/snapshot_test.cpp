#include <gtest/gtest.h>
#include <stdlib.h>

#include <QDir>
#include <QFileInfo>
#include <sstream>

#include "persistence/settings_store.h"
#include "persistence/temp_config.h"
#include "session/estimated_project.h"
#include "support/fakes.h"

namespace wattora {
namespace {

using testing::FakeMessages;
using testing::RecordingSink;
using testing::TempFolder;
using testing::WriteBytes;

// What an estimated project shows, as text: equal texts, equal projects.
std::string Shown(const EstimatedProject& p) {
  std::ostringstream s;
  s.precision(17);
  s << int(p.failure) << '|' << p.settings.currencySymbol << '|' << p.settings.subUnitLabel << '|'
    << p.settings.powerUnitIsKw << '|' << p.settings.custom1Title << '|' << p.settings.custom2Title
    << '|' << p.settings.economics.periodYears << '|' << p.settings.economics.discountPercent << '|'
    << p.comparison.title << '\n';
  for (const auto& curve : p.inputs.curves.values)
    for (double v : curve) s << v << ' ';
  for (const auto& row : p.comparison.costRows) s << row.name << '=' << row.amount << ';';
  for (const auto& row : p.comparison.savingsRows) s << row.name << '=' << row.amount << ';';
  for (const auto& row : p.comparison.paybackRows) s << row.name << '=' << row.value << ';';
  for (const auto& m : p.economics.methods) s << m.annualKWh << ' ' << m.annualCO2Tonnes << ';';
  for (const auto& x : p.economics.savings) s << x.life.npv << ';';
  return s.str();
}

// Estimating from a snapshot of the settings gives what reading the settings file for each
// project gives, with settings far from the defaults.
TEST(SettingsSnapshotTest, EstimatesAsReadingTheSettingsForEveryFile) {
  TempFolder tmp;
  const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
  setenv("XDG_CONFIG_HOME", tmp.Path("cfg").c_str(), 1);
  const std::string settingsPath = SettingsStore::DefaultPath();
  ASSERT_TRUE(QDir().mkpath(QFileInfo(QString::fromStdString(settingsPath)).path()));
  WriteBytes(settingsPath,
             "[EFF]\nDE90=0.7\nDE80=oops\nC1E50=0.3\nCUSTOM1=1\nCUSTOM1TITLE=Registre neuf\n"
             "[PROGRAM]\nPS=0\nCS=3\nCC=CHF\n"
             "[ECONOMICS]\nPERIOD=12\nDISCOUNT=7.5\nEMISSION=@Invalid()\n");
  const std::string project =
      "[APPLICATION]\r\nFAN\r\n[POWER]\r\nHP\r\n[CURRENCY MODE]\r\n2\r\n"
      "[DATA ENERGY SAVER]\r\nP005=A1-05=75.0;\r\nP071=A1-71=1;\r\n";
  WriteBytes(tmp.Path("a.KVE"), project);
  WriteBytes(tmp.Path("b.KVE"),
             "[APPLICATION]\r\nPUMP\r\n[POWER]\r\nKW\r\n[CURRENCY MODE]\r\n0\r\n");

  RecordingSink sink;
  const SettingsSnapshot snapshot(sink, Separators::French());
  for (const char* name : {"a.KVE", "b.KVE", "missing.KVE"}) {
    FakeMessages m1, m2;
    Workspace fresh(sink), fromSnapshot(sink);
    fresh.separators = Separators::French();
    const EstimatedProject read = EstimateProjectFile(tmp.Path(name), fresh, m1);
    const EstimatedProject snap =
        EstimateProjectFile(tmp.Path(name), fromSnapshot, m2, {}, &snapshot);
    EXPECT_EQ(Shown(read), Shown(snap)) << name;
    EXPECT_EQ(m1.shown.size(), m2.shown.size()) << name;
  }
  if (previous.isNull())
    unsetenv("XDG_CONFIG_HOME");
  else
    setenv("XDG_CONFIG_HOME", previous.constData(), 1);
}

}  // namespace
}  // namespace wattora

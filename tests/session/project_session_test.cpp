#include "session/project_session.h"

#include <gtest/gtest.h>

#include "core/estimate.h"
#include "persistence/settings_operations.h"
#include "persistence/settings_store.h"
#include "persistence/temp_config.h"
#include "support/fakes.h"

namespace wattora {
namespace {

using testing::FakeMessages;
using testing::FakePlatform;
using testing::TempFolder;
using testing::TestWorkspace;
using testing::WriteBytes;

// The whole project life without any window or application object.
class ProjectSessionTest : public ::testing::Test {
 protected:
  ProjectSessionTest()
      : store(tmp.Path("SETUP.ini")),
        operations(store, t.ws),
        session(t.ws, store, operations, messages, platform) {
    operations.Load_OPT2();
  }
  Workspace& ws() { return t.ws; }
  EstimateInputs Inputs() {
    return InputsFromParameters(ws().parameters, ws().curves, ws().settings.KwPerPowerUnit(),
                                ws().separators);
  }

  TempFolder tmp;
  TestWorkspace t;
  SettingsStore store;
  SettingsOperations operations;
  FakeMessages messages;
  FakePlatform platform;
  ProjectSession session;
};

TEST_F(ProjectSessionTest, NewStartsFromTheDefaultsWithoutFileOrCustomer) {
  ws().project.fileName = "/old.KVE";
  ws().project.modified = true;
  ws().customer[0] = "Tour A";
  ws().parameters[9].value = 500;    // operating data
  ws().parameters[20].value = 0.9f;  // not operating data: kept
  session.New(ApplicationType::Pump);
  EXPECT_TRUE(ws().project.active);
  EXPECT_FALSE(ws().project.modified);
  EXPECT_EQ(ws().project.fileName, "");
  EXPECT_EQ(ws().project.application, ApplicationType::Pump);
  EXPECT_EQ(ws().customer[0], "");
  EXPECT_EQ(ws().parameters[9].value, 12000);
  EXPECT_FLOAT_EQ(ws().parameters[20].value, 0.9f);
}

TEST_F(ProjectSessionTest, SaveThenOpenBringsTheProjectBack) {
  session.New(ApplicationType::Pump);
  ws().parameters[9].value = 6000;
  ws().customer[0] = "Station Nord";
  ws().project.modified = true;
  const std::string path = tmp.Path("station.KVE");
  ASSERT_TRUE(session.Save(path, /*confirm=*/false));
  EXPECT_EQ(ws().project.fileName, path);
  EXPECT_FALSE(ws().project.modified);

  session.New(ApplicationType::Fan);
  ASSERT_EQ(ws().parameters[9].value, 12000);
  for (const auto mode :
       {ProjectSession::OpenMode::CheckThenApply, ProjectSession::OpenMode::ApplyOnly}) {
    ws().parameters[9].value = 1;
    ASSERT_TRUE(session.Open(path, mode));
    EXPECT_EQ(ws().parameters[9].value, 6000);
    EXPECT_EQ(ws().customer[0], "Station Nord");
    EXPECT_EQ(session.ApplicationRead(), ApplicationType::Pump);
    EXPECT_EQ(ws().project.fileName, path);
    EXPECT_TRUE(ws().project.active);
    EXPECT_FALSE(ws().project.modified);
  }
  EXPECT_TRUE(messages.shown.empty());

  session.Close();
  EXPECT_FALSE(ws().project.active);
  EXPECT_EQ(ws().project.fileName, "");
}

TEST_F(ProjectSessionTest, ACancelledOpenLeavesTheProjectAsItWas) {
  session.New(ApplicationType::Fan);
  ws().project.fileName = "/kept.KVE";
  ws().parameters[9].value = 7000;
  const std::string path = tmp.Path("bad.KVE");
  WriteBytes(path, "[APPLICATION]\r\nPUMP\r\n[DATA ENERGY SAVER]\r\nP009=A1-09=nonsense;\r\n");
  messages.answers = {MessageAnswer::No};
  EXPECT_FALSE(session.Open(path, ProjectSession::OpenMode::CheckThenApply));
  EXPECT_FALSE(messages.shown.empty());
  EXPECT_EQ(ws().parameters[9].value, 7000);
  EXPECT_EQ(ws().project.fileName, "/kept.KVE");

  EXPECT_FALSE(session.Open(tmp.Path("missing.KVE"), ProjectSession::OpenMode::ApplyOnly));
  EXPECT_EQ(ws().project.fileName, "/kept.KVE");
}

TEST_F(ProjectSessionTest, AFailedSaveKeepsTheFileNameAndTheModifiedMark) {
  session.New(ApplicationType::Fan);
  ws().project.fileName = tmp.Path("here.KVE");
  ws().project.modified = true;
  EXPECT_FALSE(session.Save(tmp.Path("no/such/folder/p.KVE"), /*confirm=*/false));
  EXPECT_EQ(ws().project.fileName, tmp.Path("here.KVE"));
  EXPECT_TRUE(ws().project.modified);
  EXPECT_FALSE(messages.shown.empty());
}

// The worked fan example: the default entries of a new fan project.
TEST_F(ProjectSessionTest, EstimateAndCompareTheWorkedFanExample) {
  session.New(ApplicationType::Fan);
  const EnergyEstimate& e = session.Estimate(Inputs());
  EXPECT_EQ(&e, &ws().estimate);
  const EstimateComparison c = session.Compare();
  EXPECT_EQ(c.title, "Estimation de la rentabilité : Application Ventilateur");
  ASSERT_EQ(c.savingsRows.size(), 3u);
  EXPECT_NEAR(c.savingsRows[0].savings, 107832.74, 0.01);
  EXPECT_EQ(c.savingsRows[0].sortKey, 107833);
  const EnergyEconomics economics = EconomicsInWorkspace(ws(), e, c);
  EXPECT_EQ(economics.methods.size(), c.costRows.size());
  EXPECT_EQ(economics.savings.size(), c.savingsRows.size());
}

}  // namespace
}  // namespace wattora

#include "cli.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/numbers.h"

namespace wattora {
namespace {

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override { qputenv("XDG_CONFIG_HOME", dir.path().toUtf8() + "/cfg"); }
  void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }

  int Run(std::vector<std::string> args) {
    out.str({});
    err.str({});
    return RunCli(args, out, err, Separators::Dot());
  }
  std::string Path(const std::string& name) const {
    return (dir.path() + "/" + QString::fromStdString(name)).toStdString();
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(Path(name), std::ios::binary) << text;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  QTemporaryDir dir;
  std::ostringstream out, err;
};

TEST_F(CliTest, NewThenEstimateGivesTheWindowNumbers) {
  ASSERT_EQ(
      Run({"new", "pump", "-o", Path("p.KVE"), "--set", "A1-08=10", "--power", "kW", "--currency",
           "3", "--custom-currency", "CHF", "--info", "1=Hélène", "--info", "11=Régulation"}),
      0)
      << err.str();
  EXPECT_NE(Read("p.KVE").find("P008=A1-08=10.0;"), std::string::npos);
  EXPECT_NE(Read("p.KVE").find("H\xE9l\xE8ne\r\n"), std::string::npos);

  ASSERT_EQ(Run({"estimate", "--json", Path("p.KVE")}), 0) << err.str();
  const std::string json = out.str();
  for (const char* piece :
       {"\"application\": \"pump\"", "\"powerUnit\": \"kW\"", "\"symbol\": \"CHF\"",
        "\"subUnit\": \"CHF/100\"", "\"A108\": \"10.0\"", "\"annualHours\": 8760",
        "\"totalFlowHours\": 8760", "\"ThrottlingValve\": {", "\"annualTotal\": 30483.048",
        "\"amount\": \"CHF 30,483\"", "\"info\": [\"Hélène\"", "\"Régulation\""})
    EXPECT_NE(json.find(piece), std::string::npos) << piece;
  EXPECT_EQ(json.find("OutletDamper"), std::string::npos);

  // The incentive enters the payback: 12 000 / (savings + 150 × 10).
  ASSERT_EQ(Run({"estimate", "--csv", Path("p.KVE")}), 0);
  const std::string csv = out.str();
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1);
  EXPECT_NE(csv.find(",pump,138315.7894736842,30483.048"), std::string::npos) << csv;
  EXPECT_NE(csv.find(",0.10975"), std::string::npos) << csv;

  // The settings store is read, never written.
  EXPECT_FALSE(QDir(dir.path() + "/cfg").exists());
}

TEST_F(CliTest, NewFanEstimatesTheWorkedExample) {
  ASSERT_EQ(Run({"new", "fan", "-o", Path("fan.KVE")}), 0);
  ASSERT_EQ(Run({"estimate", "--json", Path("fan.KVE")}), 0) << err.str();
  const std::string json = out.str();
  for (const char* piece :
       {"\"annualHours\": 8760", "788.4, 1489.2, 2102.4, 1489.2, 1138.8, 963.6, 525.6, 0]",
        "\"noControlAnnualCost\": 138315.78947368", "\"power\": [150, 109.35",
        "\"hourlyCost\": [16.28, 11.87, 8.33, 5.58, 3.52, 2.03, 1.04, 0.44, 0.13, 0.02]",
        "\"annualTotal\": 30483.048", "\"annualTotal\": 75313.224", "\"value\": \"0.111 Années\"",
        "\"value\": \"0.268 Années\"", "\"amount\": \"€ 138,316\"", "\"amount\": \"€ 107,833\""})
    EXPECT_NE(json.find(piece), std::string::npos) << piece;
  // The file carries the curves with the parameters' 3 decimals (0.7683 is written 0.768), so
  // the damper costs a little less than with the exact default curve (100 644.516).
  EXPECT_NE(json.find("\"annualTotal\": 100574.436"), std::string::npos);
  const size_t drive = json.find("\"costRows\": [{\"method\": \"Drive\"");
  const size_t vane = json.find("\"method\": \"InletVane\"", drive);
  const size_t damper = json.find("\"method\": \"OutletDamper\"", drive);
  EXPECT_NE(drive, std::string::npos);
  EXPECT_LT(vane, damper);
}

TEST_F(CliTest, FilesThatCannotBeEstimated) {
  Write("tower.KVE", "[APPLICATION]\r\nCOOLING TOWER\r\n[POWER]\r\nKW\r\n[CURRENCY MODE]\r\n0\r\n");
  ASSERT_EQ(Run({"new", "fan", "-o", Path("f.KVE"), "--set", "A1-10=0"}), 0);
  ASSERT_EQ(Run({"estimate", "--json", Path("tower.KVE"), Path("missing.KVE"), Path("f.KVE")}), 1);
  const std::string json = out.str();
  EXPECT_NE(json.find("\"ok\": false, \"error\": \"aucune estimation n'existe pour une tour"),
            std::string::npos);
  EXPECT_NE(json.find("missing.KVE\", \"ok\": false"), std::string::npos);
  EXPECT_NE(json.find("La somme des pourcentages du cycle d'utilisation doit être égale à 100 % "
                      "La somme des pourcentages saisis actuellement est égale à : 99%"),
            std::string::npos)
      << json;
  EXPECT_NE(err.str().find("missing.KVE: "), std::string::npos);
}

// One bad file never costs the others: a device among good files gives one error, the JSON
// stays valid (file names that are not UTF-8 included), and memory stays small.
TEST_F(CliTest, ADeviceAmongGoodFilesGivesOneErrorAndValidJson) {
  ASSERT_EQ(Run({"new", "fan", "-o", Path("ok.KVE")}), 0);
  const std::string latin1 = Path("caf\xE9.KVE");  // a name from an older system
  Write("caf\xE9.KVE", Read("ok.KVE"));
  const auto estimate = [&] {
    return Run({"estimate", "--json", Path("ok.KVE"), "/dev/zero", latin1});
  };
  int code = 0;
#if !defined(__SANITIZE_ADDRESS__)
  // In a child limited to 1 GB of address space, as a machine with little memory would be.
  int pipe_[2];
  ASSERT_EQ(pipe(pipe_), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    struct rlimit limit {
      1024L * 1024 * 1024, 1024L * 1024 * 1024
    };
    setrlimit(RLIMIT_AS, &limit);
    const int result = estimate();
    const std::string text = out.str();
    (void)!write(pipe_[1], text.data(), text.size());
    _exit(result);
  }
  close(pipe_[1]);
  std::string json;
  char buffer[4096];
  for (ssize_t n; (n = read(pipe_[0], buffer, sizeof buffer)) > 0;) json.append(buffer, size_t(n));
  close(pipe_[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  code = WEXITSTATUS(status);
#else
  code = estimate();
  const std::string json = out.str();
#endif
  EXPECT_EQ(code, 1);
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << json;
  ASSERT_TRUE(document.isArray());
  const QJsonArray results = document.array();
  ASSERT_EQ(results.size(), 3);
  EXPECT_TRUE(results[0].toObject()["ok"].toBool());
  EXPECT_FALSE(results[1].toObject()["ok"].toBool());
  EXPECT_TRUE(results[1].toObject()["error"].toString().contains("n'est pas un fichier de projet"));
  EXPECT_TRUE(results[2].toObject()["ok"].toBool());
  EXPECT_TRUE(results[2].toObject()["file"].toString().contains(QChar(0xFFFD)));
}

TEST_F(CliTest, NewWritesThroughLinksAndRefusesWhatItMayNotWrite) {
  QDir(dir.path()).mkdir("shared");
  Write("shared/p.KVE", "old");
  ASSERT_EQ(symlink(Path("shared/p.KVE").c_str(), Path("link.KVE").c_str()), 0);
  ASSERT_EQ(Run({"new", "pump", "-o", Path("link.KVE")}), 0) << err.str();
  EXPECT_TRUE(QFileInfo(QString::fromStdString(Path("link.KVE"))).isSymLink());
  EXPECT_NE(Read("shared/p.KVE").find("PUMP"), std::string::npos);

  EXPECT_EQ(Run({"new", "fan", "-o", Path("shared")}), 1);
  EXPECT_FALSE(err.str().empty());
}

TEST_F(CliTest, StrictAnswersCancel) {
  ASSERT_EQ(Run({"new", "fan", "-o", Path("f.KVE")}), 0);
  std::string text = Read("f.KVE");
  text.replace(text.find("P002=A1-02=7;"), 13, "P002=A1-02=7e;");
  Write("bad.KVE", text);
  EXPECT_EQ(Run({"estimate", Path("bad.KVE")}), 0);
  EXPECT_NE(err.str().find("bad.KVE: Erreur à la ligne :25 !"), std::string::npos) << err.str();
  EXPECT_NE(out.str().find("Variateur à vitesse variable  € 30,483"), std::string::npos)
      << out.str();
  EXPECT_EQ(Run({"estimate", "--strict", Path("bad.KVE")}), 1);
}

TEST_F(CliTest, UsageErrors) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"new", "fan", "-o", Path("x.KVE"), "--set", "A1-01=25"},
       "A1-01 est hors de sa plage 1 - 24"},
      {{"new", "fan", "-o", Path("x.KVE"), "--set", "A1-73=1"},
       "code de paramètre inconnu : A1-73"},
      {{"new", "fan", "-o", Path("x.KVE"), "--set", "A1-05=abc"}, "valeur non numérique : abc"},
      {{"new", "fan", "-o", Path("x.KVE"), "--power", "W"}, "kW ou HP"},
      {{"new", "fan", "-o", Path("x.KVE"), "--currency", "4"}, "0, 1, 2 ou 3"},
      {{"new", "fan", "-o", Path("x.KVE"), "--info", "13=x"}, "entre 1 et 12 : 13=x"},
      {{"new", "fan", "-o", Path("x.KVE"), "--info", "1abc=x"}, "entre 1 et 12 : 1abc=x"},
      {{"new", "tower", "-o", Path("x.KVE")}, "fan ou pump"},
      {{"new", "fan"}, "-o FICHIER.KVE"},
      {{"new", "fan", "-o"}, "valeur manquante après -o"},
      {{"estimate"}, "aucun fichier"},
      {{"estimate", "--xml", "a.KVE"}, "option inconnue : --xml"},
      {{"frobnicate"}, "commande inconnue : frobnicate"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), 2) << c.message;
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
  }
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("x.KVE"))));
  EXPECT_EQ(Run({"--version"}), 0);
  EXPECT_EQ(out.str(), "wattora-cli 1.01.03\n");
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_NE(out.str().find("wattora-cli estimate"), std::string::npos);
}

TEST_F(CliTest, WriteFailureExitsOne) {
  EXPECT_EQ(Run({"new", "fan", "-o", Path("no/such/folder/x.KVE")}), 1);
  EXPECT_NE(err.str().find("No such file"), std::string::npos);
}

}  // namespace
}  // namespace wattora

namespace wattora {
namespace {

// The energy, carbon and life-cycle fields of estimate --json and --csv, and their options.
TEST_F(CliTest, EnergyCarbonAndLifeCycleFields) {
  ASSERT_EQ(Run({"new", "fan", "-o", Path("f.KVE")}), 0) << err.str();
  ASSERT_EQ(Run({"estimate", "--json", "--period", "10", "--discount", "0", "--escalation", "0",
                 "--emission-factor", "0.5", Path("f.KVE")}),
            0)
      << err.str();
  const QJsonObject o =
      QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).array()[0].toObject();
  const QJsonObject economics = o["economics"].toObject();
  EXPECT_EQ(economics["periodYears"].toInt(), 10);
  EXPECT_EQ(economics["discountRatePercent"].toDouble(), 0);
  EXPECT_EQ(economics["escalationPercent"].toDouble(), 0);
  EXPECT_EQ(economics["emissionFactorKgPerKWh"].toDouble(), 0.5);
  for (const QJsonValue& v : o["costRows"].toArray()) {
    const QJsonObject row = v.toObject();
    for (const char* key : {"annualKWh", "peakKW", "annualCO2Tonnes"})
      EXPECT_TRUE(row[key].isDouble()) << key;
    EXPECT_DOUBLE_EQ(row["annualCO2Tonnes"].toDouble(), row["annualKWh"].toDouble() * 0.5 / 1000);
  }
  const QJsonArray savings = o["savingsRows"].toArray();
  ASSERT_FALSE(savings.isEmpty());
  for (const QJsonValue& v : savings) {
    const QJsonObject row = v.toObject();
    for (const char* key : {"savedKWh", "savedCO2Tonnes", "npv", "irr", "discountedPaybackYears"})
      EXPECT_TRUE(row[key].isDouble() || row[key].isNull()) << key;
    const QJsonArray cash = row["cumulativeNet"].toArray();
    ASSERT_EQ(cash.size(), 11) << "years 0 to 10";
    // No discount, no escalation: NPV = 10 x S - I, the cash at year 10.
    EXPECT_NEAR(row["npv"].toDouble(), cash[10].toDouble(), 1e-6);
    EXPECT_NEAR(cash[10].toDouble() - cash[0].toDouble(), 10 * row["savings"].toDouble(), 1e-6);
  }

  ASSERT_EQ(Run({"estimate", "--csv", Path("f.KVE")}), 0);
  const std::string line = out.str().substr(0, out.str().find('\n'));
  EXPECT_EQ(std::count(line.begin(), line.end(), ','), 46) << line;

  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--period", "41"},
                                              {"--period", "2.5"},
                                              {"--discount", "31"},
                                              {"--escalation", "-11"},
                                              {"--emission-factor", "x"},
                                              {"--period"}}) {
    std::vector<std::string> args = {"estimate"};
    args.insert(args.end(), bad.begin(), bad.end());
    if (bad.size() > 1) args.push_back(Path("f.KVE"));
    EXPECT_EQ(Run(args), 2) << bad[0];
  }
}

}  // namespace
}  // namespace wattora

namespace wattora {
namespace {

// A French spreadsheet export: duty percentages and hours, then a project made from it whose
// estimate has the same duty cycle.
TEST_F(CliTest, DutyFromAMeasuredLog) {
  Write("log.csv",
        "Horodatage;Vitesse (Hz)\r\n"
        "01/03/2026 08:00;50,0\r\n"
        "01/03/2026 08:15;37,5\r\n"
        "01/03/2026 08:30;25\r\n"
        "01/03/2026 08:45;pas de mesure\r\n"
        "01/03/2026 09:00;25\r\n");
  ASSERT_EQ(Run({"duty", Path("log.csv"), "--unit", "speed", "--full-scale", "50", "--json"}), 0)
      << err.str();
  // 100 % for 15 min, 75 % (level 8) for 15 min, 50 % for 15 + 15 (the last sample's median)
  // minutes; the unreadable line leaves a 30-minute interval, two medians, still counted.
  const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).object();
  QJsonArray expected;
  for (int v : {20, 0, 20, 0, 0, 60, 0, 0, 0, 0}) expected.append(v);
  EXPECT_EQ(o["dutyPercent"].toArray(), expected) << out.str();
  EXPECT_DOUBLE_EQ(o["runningHours"].toDouble(), 1.25);
  EXPECT_EQ(o["samples"].toInt(), 4);
  EXPECT_EQ(o["badLines"].toInt(), 1);
  EXPECT_NE(err.str().find("ligne 5: 01/03/2026 08:45;pas de mesure"), std::string::npos)
      << err.str();

  ASSERT_EQ(Run({"new", "fan", "-o", Path("mesure.KVE"), "--duty-from", Path("log.csv"), "--unit",
                 "speed", "--full-scale", "50"}),
            0)
      << err.str();
  ASSERT_EQ(Run({"estimate", "--json", Path("mesure.KVE")}), 0) << err.str();
  const QJsonObject estimate =
      QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).array()[0].toObject();
  EXPECT_EQ(estimate["dutyPercent"].toArray(), expected);

  EXPECT_EQ(Run({"duty", Path("log.csv"), "--unit", "speed"}), 1) << "no full scale";
  EXPECT_EQ(Run({"duty", Path("log.csv"), "--unit", "volts"}), 2);
  EXPECT_EQ(Run({"duty", Path("missing.csv")}), 1);
}

}  // namespace
}  // namespace wattora

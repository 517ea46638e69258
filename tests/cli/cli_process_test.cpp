// The command line as users run it: the real executable, in its own process, so that what Qt's
// application object does to the arguments is part of the test.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

namespace {

class CliProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(dir.filePath("tmp")));
    ASSERT_EQ(Run({"new", "fan", "-o", "p.KVE"}), 0) << err.toStdString();
  }
  QProcessEnvironment Environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", dir.filePath("cfg"));
    env.insert("TMPDIR", dir.filePath("tmp"));
    env.insert("LC_ALL", "C.UTF-8");
    return env;
  }
  void Start(QProcess& process, const QStringList& args,
             const QString& program = WATTORA_CLI) const {
    process.setProcessEnvironment(Environment());
    process.setWorkingDirectory(dir.path());
    process.start(program, args);
  }
  int Run(const QStringList& args, const QString& program = WATTORA_CLI) {
    QProcess process;
    Start(process, args, program);
    process.waitForFinished(120000);
    out = process.readAllStandardOutput();
    err = QString::fromUtf8(process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  }
  QByteArray Bytes(const QString& name) const {
    QFile file(dir.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // The run folders inside the private folder.
  QStringList RunFolders() const {
    const QString privateFolder = dir.filePath("tmp/wattora-" + QString::number(getuid()));
    QStringList found;
    for (const QString& name :
         QDir(privateFolder).entryList({"cli-*"}, QDir::Dirs | QDir::NoDotAndDotDot))
      found << privateFolder + "/" + name;
    return found;
  }

  QTemporaryDir dir;
  QByteArray out;
  QString err;
};

// --style and -style are ours, not Qt's: the graphs change with the style, and a style out of
// range is a usage error.
TEST_F(CliProcess, StyleReachesTheCommand) {
  const QStringList picture = {"report", "--format", "bmp", "--dpi", "72", "p.KVE", "-o"};
  ASSERT_EQ(Run(picture + QStringList{"s1.bmp", "--style", "1"}), 0) << err.toStdString();
  ASSERT_EQ(Run(picture + QStringList{"s1b.bmp", "--style", "1"}), 0) << err.toStdString();
  ASSERT_EQ(Run(picture + QStringList{"s3.bmp", "--style", "3"}), 0) << err.toStdString();
  EXPECT_EQ(Bytes("s1.bmp"), Bytes("s1b.bmp"));
  EXPECT_NE(Bytes("s1.bmp"), Bytes("s3.bmp"));
  EXPECT_EQ(Run(picture + QStringList{"s9.bmp", "--style", "9"}), 2);
  EXPECT_TRUE(err.contains("le style de graphique doit être entre 1 et 6 : 9"))
      << err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("s9.bmp")));
  EXPECT_EQ(Run(picture + QStringList{"x.bmp", "-style", "fusion"}), 2) << "not swallowed by Qt";
}

// The program that estimates hands reports and summaries to its companion. Without it, it says
// what it could not start and fails, and still estimates.
TEST_F(CliProcess, ReportsNeedTheCompanionAndSayWhenItIsMissing) {
  ASSERT_TRUE(QDir().mkpath(dir.filePath("alone")));
  const QString alone = dir.filePath("alone/wattora-cli");
  ASSERT_TRUE(QFile::copy(WATTORA_CLI, alone));
  EXPECT_EQ(Run({"estimate", "p.KVE"}, alone), 0) << err.toStdString();
  for (const QStringList& command :
       {QStringList{"report", "-o", "r.pdf", "p.KVE"}, QStringList{"summary", "--json", "p.KVE"}}) {
    EXPECT_EQ(Run(command, alone), 1) << command.join(' ').toStdString();
    EXPECT_TRUE(err.contains("wattora-cli-documents")) << err.toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("r.pdf")));
  EXPECT_EQ(Run({"report", "-o", "r.pdf", "p.KVE"}), 0) << err.toStdString();
  EXPECT_TRUE(Bytes("r.pdf").startsWith("%PDF-"));
}

TEST_F(CliProcess, OutputTargets) {
  // Standard output, into a pipe.
  for (const QString& target : {QStringLiteral("-"), QStringLiteral("/dev/stdout")}) {
    ASSERT_EQ(Run({"report", "--format", "pdf", "-o", target, "p.KVE"}), 0) << err.toStdString();
    EXPECT_TRUE(out.startsWith("%PDF-")) << target.toStdString();
    EXPECT_TRUE(out.trimmed().endsWith("%%EOF")) << target.toStdString();
  }
  EXPECT_EQ(Run({"report", "-o", "-", "p.KVE"}), 2)
      << "a stream has no extension to name the format";
  EXPECT_EQ(Run({"report", "--format", "jpg", "--per-page", "-o", "-", "p.KVE"}), 2);

  // Never over its own input, under any name.
  const QByteArray project = Bytes("p.KVE");
  ASSERT_EQ(symlink(dir.filePath("p.KVE").toUtf8().constData(),
                    dir.filePath("lien.pdf").toUtf8().constData()),
            0);
  for (const QString& target :
       {QStringLiteral("p.KVE"), QStringLiteral("./p.KVE"), QStringLiteral("lien.pdf")}) {
    EXPECT_EQ(Run({"report", "--format", "pdf", "-o", target, "p.KVE"}), 2) << target.toStdString();
    EXPECT_TRUE(err.contains("le rapport remplacerait son propre fichier de projet"))
        << err.toStdString();
  }
  EXPECT_EQ(Bytes("p.KVE"), project);

  // A named pipe is refused at once, not waited on and not replaced.
  const QByteArray fifo = dir.filePath("tube.pdf").toUtf8();
  ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
  EXPECT_EQ(Run({"report", "-o", "tube.pdf", "p.KVE"}), 1);
  EXPECT_TRUE(err.contains("tube.pdf: c'est un tube nommé")) << err.toStdString();
  struct stat info {};
  ASSERT_EQ(stat(fifo.constData(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));

  // A hidden name keeps its dot in front.
  ASSERT_EQ(
      Run({"report", "--format", "gif", "--dpi", "72", "--per-page", "-o", ".cache", "p.KVE"}), 0)
      << err.toStdString();
  for (const char* name : {".cache-1", ".cache-2"})
    EXPECT_TRUE(Bytes(name).startsWith("GIF8")) << name;
}

// A run killed in the middle leaves its folder; the next run removes it, and its own, but not
// the folder of a run that is still alive.
// Many files are estimated at once; with both outputs sent to one place, the messages come
// first and the JSON array stays whole, in the order of the arguments.
TEST_F(CliProcess, ABatchKeepsItsOrderAndItsJsonWholeBesideItsMessages) {
  QStringList args = {"estimate", "--json"};
  const QByteArray project = Bytes("p.KVE");
  for (int i = 0; i < 80; ++i) {
    const QString name = QString("f%1.KVE").arg(i, 2, 10, QChar('0'));
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Every tenth file cannot be read: a malformed parameter line, answered OK, then a
    // missing section.
    file.write(i % 10 == 3 ? QByteArray("[POWER]\r\nKW\r\n") : project);
    file.close();
    args << name;
  }
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  Start(process, args);
  ASSERT_TRUE(process.waitForFinished(120000));
  EXPECT_EQ(process.exitCode(), 1);
  const QByteArray all = process.readAll();
  const qsizetype start = all.indexOf("\n[{");
  ASSERT_GE(start, 0) << all.left(2000).toStdString();
  QJsonParseError error;
  const QJsonDocument json = QJsonDocument::fromJson(all.mid(start + 1), &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
  const QJsonArray files = json.array();
  ASSERT_EQ(files.size(), 80);
  for (int i = 0; i < 80; ++i) {
    EXPECT_EQ(files[i].toObject()["file"].toString(), QString("f%1.KVE").arg(i, 2, 10, QChar('0')));
    EXPECT_EQ(files[i].toObject()["ok"].toBool(), i % 10 != 3) << i;
  }
  // Before the array: one line per message, in the order of the files.
  const QList<QByteArray> said = all.left(start).split('\n');
  EXPECT_EQ(said.size(), 8 * 2);  // two messages for each unreadable file
  EXPECT_TRUE(said.front().startsWith("f03.KVE: ")) << said.front().toStdString();
  EXPECT_TRUE(said.back().startsWith("f73.KVE: ")) << said.back().toStdString();
}

// A full disk behind standard output is a failure, whatever the command wrote.
TEST_F(CliProcess, AnOutputThatCannotBeWrittenIsAFailure) {
  if (!QFileInfo::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  const QStringList commands[] = {{"estimate", "--json", "p.KVE"},
                                  {"estimate", "--csv", "p.KVE", "p.KVE"},
                                  {"estimate", "p.KVE"},
                                  {"curves"},
                                  {"--help"}};
  for (const QStringList& args : commands) {
    QProcess process;
    process.setStandardOutputFile("/dev/full");
    Start(process, args);
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 1) << args.join(' ').toStdString();
    EXPECT_TRUE(
        process.readAllStandardError().contains("la sortie standard n'a pas pu être écrite"))
        << args.join(' ').toStdString();
  }
}

TEST_F(CliProcess, AKilledRunsLeftoversAreRemovedByTheNextRun) {
  ASSERT_EQ(Run({"report", "-o", "r.pdf", "p.KVE"}), 0) << err.toStdString();
  const QString privateFolder = dir.filePath("tmp/wattora-" + QString::number(getuid()));
  ASSERT_TRUE(QFileInfo(privateFolder).isDir());
  const auto runFolder = [&](const QString& name, qint64 pid) {
    const QString path = privateFolder + "/" + name;
    EXPECT_TRUE(QDir().mkpath(path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile file(path + "/pid");
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::number(pid) + "\n");
    QFile picture(path + "/VODUZ_EE1.WMF");
    EXPECT_TRUE(picture.open(QIODevice::WriteOnly));
    return path;
  };
  // A process that has ended: its id names no one now.
  QProcess ended;
  ended.start("true");
  ASSERT_TRUE(ended.waitForFinished(5000));
  runFolder("cli-mortxx", ended.processId() > 0 ? ended.processId() : 999999);
  const QString live = runFolder("cli-vivant", getpid());
  // A live run holds the lock on its pid file.
  const int lock = open((live + "/pid").toUtf8().constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);

  // A run really killed, when it can be caught before it ends.
  QProcess slow;
  Start(slow,
        {"report", "--format", "tiff", "--dpi", "300", "--economics", "-o", "lent.tiff", "p.KVE"});
  QElapsedTimer waited;
  waited.start();
  bool caught = false;
  while (!caught && slow.state() != QProcess::NotRunning && waited.elapsed() < 20000) {
    for (const QString& f : RunFolders())
      if (!f.endsWith("cli-mortxx") && !f.endsWith("cli-vivant")) caught = true;
    if (!caught) QThread::msleep(1);
  }
  if (caught) {
    kill(pid_t(slow.processId()), SIGKILL);
    slow.waitForFinished(5000);
    // Killed while it drew, it leaves no output; a kill that comes late on a loaded machine,
    // after the output was put in place, leaves it whole. Never a part of it.
    if (QFileInfo::exists(dir.filePath("lent.tiff"))) {
      ASSERT_EQ(Run({"report", "--format", "tiff", "--dpi", "300", "--economics", "-o",
                     "whole.tiff", "p.KVE"}),
                0);
      EXPECT_EQ(Bytes("lent.tiff"), Bytes("whole.tiff")) << "a whole picture, or none";
    }
  } else {
    slow.waitForFinished(20000);
  }
  EXPECT_TRUE(QDir(dir.path()).entryList({".wattora-*"}, QDir::Files | QDir::Hidden).isEmpty());

  ASSERT_EQ(Run({"report", "-o", "r.pdf", "p.KVE"}), 0) << err.toStdString();
  EXPECT_EQ(RunFolders(), QStringList{live});
  close(lock);
  ASSERT_EQ(Run({"report", "-o", "r.pdf", "p.KVE"}), 0) << err.toStdString();
  EXPECT_TRUE(RunFolders().isEmpty()) << "its run has ended";
}

}  // namespace

namespace {

// A site of sixty projects: the PDF's table goes on across pages with its header, the XLSX
// opens in a program we did not write, the JSON has the documented keys.
TEST_F(CliProcess, SiteSummaryInEveryFormat) {
  QStringList files;
  for (int n = 0; n < 60; ++n) {
    const QString name = QStringLiteral("p%1.KVE").arg(n, 2, 10, QLatin1Char('0'));
    ASSERT_EQ(Run({"new", n % 2 ? "pump" : "fan", "-o", name, "--set",
                   QStringLiteral("A1-09=%1").arg(5000 + 1000 * n), "--info",
                   QStringLiteral("10=Projet %1").arg(n)}),
              0)
        << err.toStdString();
    files << name;
  }
  QFile bad(dir.filePath("casse.KVE"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("pas un projet");
  bad.close();
  files << "casse.KVE";

  EXPECT_EQ(Run(QStringList{"summary", "--json"} + files), 1) << "a file that fails is reported";
  const QJsonObject json = QJsonDocument::fromJson(out).object();
  const QJsonArray rows = json["rows"].toArray();
  ASSERT_EQ(rows.size(), 61);
  for (const char* key : {"file", "baseline", "baselineAnnualCost", "driveAnnualCost",
                          "annualSavings", "investment", "paybackYears", "error"})
    EXPECT_TRUE(rows[0].toObject().contains(key)) << key;
  EXPECT_EQ(rows[0].toObject()["investment"].toDouble(), 5000)
      << "the cheapest drive pays back first";
  EXPECT_TRUE(rows[60].toObject()["error"].isString());
  for (const char* key : {"annualSavings", "investment", "paybackYears"})
    EXPECT_TRUE(json["totals"].toObject()[key].isDouble()) << key;

  EXPECT_EQ(Run(QStringList{"summary", "--baseline", "InletVane", "--json"} + files), 1);
  int pumps = 0;
  for (const QJsonValue& v : QJsonDocument::fromJson(out).object()["rows"].toArray())
    if (v.toObject()["error"].toString().contains("InletVane")) ++pumps;
  EXPECT_EQ(pumps, 30) << "a pump has no inlet vanes";

  ASSERT_EQ(Run(QStringList{"summary", "-o", "site.pdf"} + files.mid(0, 60)), 0)
      << err.toStdString();
  if (!QStandardPaths::findExecutable("pdftotext").isEmpty()) {
    QProcess tool;
    tool.start("pdftotext", {"-layout", dir.filePath("site.pdf"), "-"});
    ASSERT_TRUE(tool.waitForFinished(30000));
    const QString text = QString::fromUtf8(tool.readAllStandardOutput());
    for (int n = 0; n < 60; ++n)
      EXPECT_TRUE(text.contains(QStringLiteral("Projet %1").arg(n))) << n;
    EXPECT_GE(text.count(QString::fromUtf8("Rentabilité")), 2) << "the header on every page";
    EXPECT_TRUE(text.contains(QString::fromUtf8("Courbe d'investissement du site")));
  }
  ASSERT_EQ(Run(QStringList{"summary", "-o", "site.xlsx"} + files.mid(0, 3)), 0)
      << err.toStdString();
  if (QFileInfo::exists("/usr/bin/python3")) {
    QProcess python;
    python.start("/usr/bin/python3",
                 {"-c",
                  "import openpyxl,sys\n"
                  "wb=openpyxl.load_workbook(sys.argv[1]); ws=wb['Synthèse']\n"
                  "print(ws.freeze_panes, type(ws['K2'].value).__name__, ws['K2'].number_format, "
                  "ws['K5'].value)\n"
                  "v=openpyxl.load_workbook(sys.argv[1], data_only=True)['Synthèse']\n"
                  "print(round(v['K5'].value, 2), round(sum(v['K%d' % r].value for r in (2,3,4)), "
                  "2), wb.sheetnames)\n",
                  dir.filePath("site.xlsx")});
    ASSERT_TRUE(python.waitForFinished(30000));
    const QString shown = QString::fromUtf8(python.readAllStandardOutput());
    if (!shown.isEmpty()) {
      const QStringList lines = shown.split('\n');
      EXPECT_TRUE(lines[0].startsWith("A2 float #,##0 =SUMPRODUCT(EXACT(")) << shown.toStdString();
      const QStringList sums = lines[1].split(' ');
      EXPECT_EQ(sums[0], sums[1]) << "the total is the sum of the rows";
      EXPECT_TRUE(lines[1].contains("'Données'")) << shown.toStdString();
    }
  }
}

}  // namespace

namespace {

// The drive model and the published curves through the real executable.
TEST_F(CliProcess, DriveModelAndPublishedCurves) {
  ASSERT_EQ(Run({"curves"}), 0) << err.toStdString();
  EXPECT_TRUE(out.contains("outlet_damper_doe2\t")) << out.toStdString();
  EXPECT_TRUE(out.contains("1.000 0.753 0.551 0.388 0.260 0.162 0.091 0.043 0.015 0.002"));

  ASSERT_EQ(Run({"new", "fan", "-o", "m.KVE", "--static-head", "40", "--part-load", "1", "--curve",
                 "damper=outlet_damper_doe2", "--curve", "custom2=variable_pitch_axial"}),
            0)
      << err.toStdString();
  const QByteArray file = Bytes("m.KVE");
  EXPECT_TRUE(file.contains("X-WATTORA-STATIC-HEAD=40\r\nX-WATTORA-PART-LOAD=1\r\n"));
  EXPECT_TRUE(file.contains("P026=A1-26=0.162;"));  // the damper at 50 %
  EXPECT_TRUE(file.contains("P072=A1-72=1;"));      // custom 2 selected
  EXPECT_TRUE(file.contains("\r\nHélicoïde à pas variable\r\n") ||
              file.contains("\r\nH\xE9lico\xEF"
                            "de \xE0 pas variable\r\n"));

  ASSERT_EQ(Run({"estimate", "--json", "m.KVE", "p.KVE"}), 0) << err.toStdString();
  EXPECT_TRUE(out.contains("\"driveModel\": {\"staticHeadPercent\": 40, \"partLoad\": true}"));
  EXPECT_TRUE(out.contains("\"driveModel\": {\"staticHeadPercent\": 0, \"partLoad\": false}"));

  const struct {
    QStringList args;
    const char* error;
  } usage[] = {
      {{"--static-head", "95"}, "--static-head"}, {{"--static-head", "12.5"}, "12.5"},
      {{"--part-load", "2"}, "--part-load"},      {{"--curve", "fan=outlet_damper_doe2"}, "fan"},
      {{"--curve", "damper=nothing"}, "nothing"},
  };
  for (const auto& u : usage) {
    EXPECT_EQ(Run(QStringList{"new", "fan", "-o", "bad.KVE"} + u.args), 2) << u.error;
    EXPECT_TRUE(err.contains(u.error)) << err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("bad.KVE")));
  }
}

}  // namespace

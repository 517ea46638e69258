#include "startup.h"

#include <QApplication>
#include <QDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QUrl>

#include "config/tmultip.h"
#include "core/comparison.h"
#include "core/texttable.h"
#include "formulas/tfm.h"
#include "mail/temailreport.h"
#include "persistence/settings_operations.h"
#include "persistence/settings_store.h"
#include "session/project_session.h"
#include "shell/dialogs.h"
#include "shell/mainwindow.h"
#include "shell/qt_services.h"
#include "summary/ui/tsummary.h"
#include "uikit/dialogs.h"
#include "wizard/fanform.h"
#include "wizard/teconomics.h"

namespace wattora {

namespace {

// Faults of the built-in tables: the message, then the end of the program.
class ProgramFatalSink : public FatalErrorSink {
 public:
  explicit ProgramFatalSink(Messages& messages) : messages_(messages) {}
  void Fatal(const std::string& message) override {
    messages_.Show(TextTable::ForWindow("TForm1"), MessageKind::Error, message, MessageButtons::Ok);
    std::_Exit(1);
  }

 private:
  Messages& messages_;
};

// A window made when first asked for: `make` builds and wires it, once; every such window then
// gets the common frame (a close box only), and the placement centres it like the others.
template <typename Window, typename Make>
Window& MadeOnce(Window*& window, Make make) {
  if (!window) {
    window = make();
    SetDialogFrame(window);
  }
  return *window;
}

}  // namespace

struct StartupParts {
  StartupParts(Messages* m, Platform* p)
      : messages(m ? *m : qtMessages), platform(p ? *p : qtPlatform) {}
  QtMessages qtMessages;
  QtPlatform qtPlatform;
  Messages& messages;
  Platform& platform;
  ProgramFatalSink sink{messages};
  Workspace ws{sink};
  std::unique_ptr<SettingsStore> store;
  std::unique_ptr<SettingsOperations> operations;
  // Windows, in their creation order.
  std::unique_ptr<TForm1> main;
  std::unique_ptr<QTranslator> qtTexts;
  TAboutBox* about = nullptr;
  TMULTIP* configuration = nullptr;  // made when first asked for

  TMULTIP& Configuration() {
    return MadeOnce(configuration, [this] {
      return new TMULTIP(ws, *operations, messages, platform, main.get());
    });
  }
  TFANFORM* estimation = nullptr;  // made when first asked for
  TFANFORM& Estimation();
  void ShowEconomics(const EnergyEstimate& estimate);
  TWelc* welcome = nullptr;
  TAPPSEL2* selector = nullptr;
  TGuideIt* guide = nullptr;
  TEMAILREPORT* mail = nullptr;
  TFM* imperialFormulas = nullptr;  // made when first asked for
  TFM* metricFormulas = nullptr;    // made when first asked for
  TSaveDialogMsg* savePrompt = nullptr;
  TECONOMICS* economics = nullptr;  // made when first asked for
  TSUMMARY* siteSummary = nullptr;  // made when first asked for
};

namespace {

// The one place where windows are wired to each other. The estimation and configuration
// windows are made when first asked for: both read the workspace each time they are shown,
// and the estimation window sets the workspace's graph style, which only it reads, when made.
void Connect(StartupParts& p) {
  TForm1& main = *p.main;
  QObject::connect(&main, &TForm1::estimationRequested, &main, [&p] { p.Estimation().exec(); });
  QObject::connect(&main, &TForm1::defaultValuesRequested, &main,
                   [&p] { p.Estimation().set_default_values(); });
  QObject::connect(&main, &TForm1::configurationRequested, &main, [&p](int page) {
    if (page == 0)
      p.Configuration().ShowOnCurrentPage();
    else
      p.Configuration().ShowOnPage(page);
  });
}

// The two calculators: nothing depends on them before they are first shown, so they are made
// then, and the start-up does not pay for them.
void ConnectFormulas(StartupParts& p) {
  const auto show = [&p](TFM*& window, const UnitSystem& units) {
    MadeOnce(window, [&p, &units] {
      auto* made = new TFM(units, p.ws, p.messages, p.platform, p.main.get());
      QObject::connect(made, &TFM::helpRequested, p.main.get(),
                       [&p](const QString& topic) { p.main->GetHelp(topic.toStdString()); });
      return made;
    }).ShowOnFirstPage();
  };
  TForm1& main = *p.main;
  QObject::connect(&main, &TForm1::imperialFormulasRequested, &main,
                   [&p, show] { show(p.imperialFormulas, UnitSystem::Imperial()); });
  QObject::connect(&main, &TForm1::metricFormulasRequested, &main,
                   [&p, show] { show(p.metricFormulas, UnitSystem::Metric()); });
  main.EnableFormulas(true, true);
}

// The energy and financial summary, from the results page's estimate or, from the main
// window, computed afresh from the project's parameters as the command line does.
void ConnectEconomics(StartupParts& p) {
  TForm1& main = *p.main;
  QObject::connect(&main, &TForm1::economicsRequested, &main, [&p] {
    Workspace& ws = p.ws;
    const TextTable& texts = TextTable::ForWindow("TFANFORM");
    if (ws.project.application != ApplicationType::Fan &&
        ws.project.application != ApplicationType::Pump)
      return;
    EstimateInputs inputs = InputsFromWorkspace(ws);
    const int total = DutyTotal(inputs);
    if (total != 100) {
      p.messages.Show(texts, MessageKind::Error, DutyCycleMessage(total, texts),
                      MessageButtons::Ok);
      return;
    }
    EnergyEstimate estimate;
    EstimateInWorkspace(ws.project.application, inputs, estimate);
    p.ShowEconomics(estimate);
  });
}

}  // namespace

TFANFORM& StartupParts::Estimation() {
  return MadeOnce(estimation, [this] {
    auto* made = new TFANFORM(ws, messages, platform, main.get());
    TForm1& m = *main;
    QObject::connect(made, &TFANFORM::modified, &m, &TForm1::UpdateStatusPanels);
    QObject::connect(made, &TFANFORM::helpRequested, &m,
                     [&m](const QString& topic) { m.GetHelp(topic.toStdString()); });
    QObject::connect(made, &TFANFORM::saveRequested, &m, &TForm1::SavefilebuttonClick);
    QObject::connect(made, &TFANFORM::mailRequested, mail, [this] { mail->exec(); });
    QObject::connect(made, &TFANFORM::configurationRequested, &m,
                     [this](int page) { Configuration().ShowOnPage(page); });
    QObject::connect(made, &TFANFORM::economicsRequested, &m,
                     [this] { ShowEconomics(ws.estimate); });
    return made;
  });
}

void StartupParts::ShowEconomics(const EnergyEstimate& estimate) {
  TECONOMICS& window = MadeOnce(economics, [this] {
    auto* made = new TECONOMICS(ws, main.get());
    QObject::connect(made, &TECONOMICS::helpRequested, main.get(),
                     [this](const QString& topic) { main->GetHelp(topic.toStdString()); });
    return made;
  });
  window.Fill(ws.project.application, estimate);
  window.exec();
}

QString StartupFileFromArguments(const QStringList& arguments) {
  // File managers pass a file:// URL; an unquoted path with spaces arrives in pieces.
  if (arguments.size() == 1 &&
      arguments[0].startsWith(QStringLiteral("file://"), Qt::CaseInsensitive)) {
    QUrl url(arguments[0]);
    if (url.host().compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) url.setHost({});
    if (url.isLocalFile()) return url.toLocalFile();
  }
  return arguments.join(' ');
}

Startup::Startup(const QStringList& arguments, Messages* messages, Platform* platform)
    : parts_(std::make_unique<StartupParts>(messages, platform)) {
  StartupParts& p = *parts_;
  Workspace& ws = p.ws;
  ws.programFolder = QCoreApplication::applicationDirPath().toStdString();
  ws.temporaryFolder = p.platform.TemporaryFolder();
  const QLocale locale = QLocale::system();
  ws.separators = Separators::FromLocale(locale.decimalPoint().toStdString(),
                                         locale.groupSeparator().toStdString());
  ws.settings.currencySymbol = "$";
  ws.settings.subUnitLabel = "Cents";

  // Qt's own dialogs (file, print) speak French too.
  p.qtTexts = std::make_unique<QTranslator>();
  if (p.qtTexts->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(p.qtTexts.get());

  TLOADING splash;
  splash.ShowPainted();
  QApplication::setApplicationName(QString::fromLatin1(kProgramTitle));

  p.store = std::make_unique<SettingsStore>(SettingsStore::DefaultPath());
  p.store->SetMessages(&p.messages);
  p.operations = std::make_unique<SettingsOperations>(*p.store, ws);

  p.main = std::make_unique<TForm1>(ws, *p.store, *p.operations, p.messages, p.platform);
  TForm1* main = p.main.get();
  p.mail = new TEMAILREPORT(ws, p.messages, p.platform, main);

  // The small dialogs are made when first run (the welcome screen when its timer fires), each
  // then framed as every dialog: a close box only (the welcome screen none), centred on the
  // main window by the placement below.
  const auto framed = [](auto* dialog, bool closeBox = true) {
    SetDialogFrame(dialog, closeBox);
    return dialog;
  };
  TForm1::Windows windows;
  windows.about = TForm1::Later<TAboutBox>([&p, framed] {
    return p.about = framed(new TAboutBox(p.messages, p.platform, p.main.get()));
  });
  windows.welcome = TForm1::Later<TWelc>(
      [&p, framed] { return p.welcome = framed(new TWelc(*p.store, p.main.get()), false); });
  windows.applicationSelector = TForm1::Later<TAPPSEL2>(
      [&p, framed] { return p.selector = framed(new TAPPSEL2(p.main.get())); });
  windows.guide = TForm1::Later<TGuideIt>(
      [&p, framed] { return p.guide = framed(new TGuideIt(p.main.get())); });
  windows.savePrompt = TForm1::Later<TSaveDialogMsg>(
      [&p, framed] { return p.savePrompt = framed(new TSaveDialogMsg(p.main.get())); });
  main->SetWindows(windows);
  for (QDialog* dialog : main->findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
    SetDialogFrame(dialog);
  InstallDialogPlacement(main);
  Connect(p);
  ConnectFormulas(p);
  ConnectEconomics(p);
  QObject::connect(main, &TForm1::siteSummaryRequested, main, [&p] {
    MadeOnce(p.siteSummary, [&p] {
      auto* made = new TSUMMARY(p.ws, p.messages, p.main.get());
      QObject::connect(made, &TSUMMARY::openProjectRequested, p.main.get(),
                       [&p](const QString& path) { p.main->OpenProjectFile(path); });
      return made;
    }).exec();
  });
  main->SetStartupFile(StartupFileFromArguments(arguments));
  splash.hide();
}

Startup::~Startup() = default;

TForm1& Startup::MainWindow() {
  return *parts_->main;
}
TFANFORM& Startup::EstimationWindow() {
  return parts_->Estimation();
}
TMULTIP& Startup::ConfigurationDialog() {
  return parts_->Configuration();
}
Messages& Startup::MessageService() {
  return parts_->messages;
}
Workspace& Startup::Work() {
  return parts_->ws;
}
void Startup::Show() {
  parts_->main->show();
}

}  // namespace wattora

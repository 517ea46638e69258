#include "shell/mainwindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QPainter>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "persistence/project_names.h"
#include "persistence/settings_store.h"
#include "shell/artwork.h"
#include "shell/dialogs.h"
#include "shell/help.h"
#include "uikit/scaling.h"
#include "uikit/texts.h"

namespace wattora {

namespace {

const TextTable& Texts() {
  return TextTable::ForWindow("TForm1");
}
QString Title() {
  return QString::fromLatin1(kProgramTitle);
}

// The painted background that fills the main window below the toolbar.
class Background : public QWidget {
 public:
  explicit Background(QWidget* parent) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawPixmap(rect(), DrawArtwork(Artwork::Background, size()));
  }
};

QString MenuLayoutPath() {
  const TextEntry* entry = Texts().Find("stOtherStrings", "dxBarManager1.RegistryPath");
  const std::string key =
      entry ? entry->language1 : std::string("\\SOFTWARE\\Halvord\\NRV\\MENUNRV3\\");
  return QString::fromStdString(SettingsStore::PathForKey(key));
}

}  // namespace

TForm1::TForm1(Workspace& ws, SettingsStore& store, SettingsOperations& operations,
               Messages& messages, Platform& platform, QWidget* parent)
    : QMainWindow(parent),
      ws_(ws),
      store_(store),
      records_(store),
      operations_(operations),
      messages_(messages),
      platform_(platform),
      session_(ws, store, operations, messages, platform) {
  setObjectName(QStringLiteral("TForm1"));
  resize(900, 620);
  BuildMenus();

  auto* background = new Background(this);
  auto* layout = new QVBoxLayout(background);
  layout->addStretch();
  URL = new QLabel(background);
  URL->setObjectName(QStringLiteral("URL"));
  URL->setText(QStringLiteral("<a style=\"color:white\" href=\"%1\">%1</a>").arg(MakerWebSite()));
  connect(URL, &QLabel::linkActivated, this, [this] { btnHomePageClick(); });
  layout->addWidget(URL, 0, Qt::AlignRight | Qt::AlignBottom);
  setCentralWidget(background);

  ActivityPanel = new QLabel(this);
  ActivityPanel->setObjectName(QStringLiteral("ActivityPanel"));
  ActivityPanel->setMinimumWidth(90);
  ProjectPanel = new QLabel(this);
  ProjectPanel->setObjectName(QStringLiteral("ProjectPanel"));
  statusBar()->addWidget(ActivityPanel);
  statusBar()->addWidget(ProjectPanel, 1);

  openFileDialog = [this](const QString& title, const QString& filter, const QString&) {
    return QFileDialog::getOpenFileName(this, title, QString(), filter);
  };
  saveFileDialog = [this](const QString& title, const QString& filter, const QString& proposed) {
    return QFileDialog::getSaveFileName(this, title, proposed, filter);
  };

  ApplyTextTable(this, Texts());
  ScaleFormToScreen(this, 96);
  QString helpName = QText(Texts(), "IDS_65");
  helpName.replace('\\', '/');
  helpFile_ = QString::fromStdString(ws_.programFolder) + helpName;
  ws_.settings.currencySymbol = ProgramSettings::kDollar;
  ws_.parameters.DefineAllParameters();
  UpdateStatusPanels();
}

TForm1::~TForm1() = default;

void TForm1::EnableFormulas(bool imperial, bool metric) {
  Formular->setEnabled(imperial);
  formulas2->setEnabled(metric);
}

std::array<QString, 4> TForm1::RecentProjects() const {
  std::array<QString, 4> paths;
  for (int i = 0; i < 4; ++i) paths[i] = QString::fromStdString(recent_.At(i));
  return paths;
}

void TForm1::BuildMenus() {
  const auto action = [this](QAction*& a, const char* name, void (TForm1::*slot)(),
                             ToolIcon* icon = nullptr) {
    a = new QAction(this);
    a->setObjectName(QString::fromLatin1(name));
    if (icon) a->setIcon(DrawToolIcon(*icon));
    connect(a, &QAction::triggered, this, slot);
  };
  ToolIcon iconNew = ToolIcon::New, iconOpen = ToolIcon::Open, iconSave = ToolIcon::Save,
           iconActive = ToolIcon::Active;
  action(NewProject, "NewProject", &TForm1::NewProjectClick, &iconNew);
  action(Openfilebutton, "Openfilebutton", &TForm1::OpenfilebuttonClick, &iconOpen);
  action(Savefilebutton, "Savefilebutton", &TForm1::SavefilebuttonClick, &iconSave);
  action(SaveAsLargeButton1, "SaveAsLargeButton1", &TForm1::SaveAsLargeButton1Click);
  action(CloseProject, "CloseProject", &TForm1::CloseProjectClick);
  action(Properties, "Properties", &TForm1::PropertiesClick);
  action(Quit, "Quit", &TForm1::QuitClick);
  action(FAN_ANALYSIS, "FAN_ANALYSIS", &TForm1::FAN_ANALYSISClick);
  action(PUMP_ANALYSIS, "PUMP_ANALYSIS", &TForm1::PUMP_ANALYSISClick);
  action(Economics, "Economics", &TForm1::EconomicsClick);
  SiteSummary = new QAction(this);
  SiteSummary->setObjectName(QStringLiteral("SiteSummary"));
  connect(SiteSummary, &QAction::triggered, this, &TForm1::siteSummaryRequested);
  action(BtnCalc, "BtnCalc", &TForm1::BtnCalcClick);
  action(HelpLargeButton1, "HelpLargeButton1", &TForm1::HelpLargeButton1Click);
  action(btnHomePage, "btnHomePage", &TForm1::btnHomePageClick);
  action(About1, "About1", &TForm1::About1Click);
  action(ActiveLargeButton1, "ActiveLargeButton1", &TForm1::ActiveLargeButton1Click, &iconActive);
  Formular = new QAction(this);
  Formular->setObjectName(QStringLiteral("Formular"));
  formulas2 = new QAction(this);
  formulas2->setObjectName(QStringLiteral("formulas2"));
  // Enabled once the calculator windows exist (EnableFormulas).
  Formular->setEnabled(false);
  formulas2->setEnabled(false);
  connect(Formular, &QAction::triggered, this, &TForm1::imperialFormulasRequested);
  connect(formulas2, &QAction::triggered, this, &TForm1::metricFormulasRequested);
  for (int i = 0; i < 4; ++i) {
    HIS[i] = new QAction(this);
    HIS[i]->setObjectName(QStringLiteral("HIS%1").arg(i + 1));
    HIS[i]->setVisible(false);
    connect(HIS[i], &QAction::triggered, this, [this, i] { HISClick(i + 1); });
  }
  Openfilebutton->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  Savefilebutton->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  HelpLargeButton1->setShortcut(QKeySequence(Qt::Key_F1));

  const auto menu = [this](QMenu*& m, const char* name) {
    m = menuBar()->addMenu(QString());
    m->setObjectName(QString::fromLatin1(name));
    m->setToolTipsVisible(true);  // the recent projects' hint "Rouvrir une estimation"
  };
  menu(dxBarSubItem1, "dxBarSubItem1");
  dxBarSubItem1->addAction(NewProject);
  dxBarSubItem1->addSeparator();
  dxBarSubItem1->addAction(Openfilebutton);
  dxBarSubItem1->addAction(Savefilebutton);
  dxBarSubItem1->addAction(SaveAsLargeButton1);
  dxBarSubItem1->addSeparator();
  dxBarSubItem1->addAction(CloseProject);
  dxBarSubItem1->addSeparator();
  dxBarSubItem1->addAction(Properties);
  dxBarSubItem1->addSeparator();
  dxBarSubItem1->addAction(SiteSummary);
  dxBarSubItem1->addSeparator();
  for (QAction* h : HIS) dxBarSubItem1->addAction(h);
  dxBarSubItem1->addSeparator();
  dxBarSubItem1->addAction(Quit);
  menu(dxBarSubItem2, "dxBarSubItem2");
  dxBarSubItem2->addAction(FAN_ANALYSIS);
  dxBarSubItem2->addAction(PUMP_ANALYSIS);
  dxBarSubItem2->addSeparator();
  dxBarSubItem2->addAction(Economics);
  menu(dxBarSubItem3, "dxBarSubItem3");
  dxBarSubItem3->addAction(BtnCalc);
  dxBarSubItem3->addSeparator();
  dxBarSubItem3->addAction(Formular);
  dxBarSubItem3->addAction(formulas2);
  menu(dxBarSubItem4, "dxBarSubItem4");
  dxBarSubItem4->addAction(HelpLargeButton1);
  dxBarSubItem4->addSeparator();
  dxBarSubItem4->addAction(btnHomePage);
  dxBarSubItem4->addSeparator();
  dxBarSubItem4->addAction(About1);

  dxBarManager1 = addToolBar(QString());
  dxBarManager1->setObjectName(QStringLiteral("dxBarManager1"));
  dxBarManager1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  dxBarManager1->setIconSize(QSize(32, 32));
  dxBarManager1->addAction(NewProject);
  dxBarManager1->addAction(Openfilebutton);
  dxBarManager1->addAction(Savefilebutton);
  dxBarManager1->addAction(ActiveLargeButton1);
}

// ---- start-up

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!firstShowDone_) {
    firstShowDone_ = true;
    FormShow();
    emit firstShown();
  }
}

void TForm1::FormShow() {
  // The first show's reads and writes go to the store as one: the file is written once, when
  // the window is on screen, rather than synced to disk at each step before the first paint.
  store_.Open();
  QTimer::singleShot(0, this, [this] { store_.Close(); });
  setWindowTitle(Title());
  RestoreMenuLayout();
  const bool firstRun = records_.FirstRun();
  records_.WriteProgramFolderAndVersion(ws_.programFolder, kProgramVersion);
  recent_.Load();
  const bool showWelcome = records_.ShowWelcome();

  operations_.Load_OPT2();

  const bool openAtStart = !startupFile_.isEmpty() && QFileInfo(startupFile_).isFile();
  if (openAtStart) {
    // After the window is on screen, as the welcome screen.
    QTimer::singleShot(0, this, [this] { OpenProjectFile(startupFile_); });
  } else if (showWelcome || firstRun) {
    QTimer::singleShot(10, this, [this] { Timer1Timer(); });
  }
  RefreshRecentMenu();
  UpdateStatusPanels();
}

void TForm1::Timer1Timer() {
  if (!windows_.welcome) return;
  windows_.welcome->exec();
  switch (windows_.welcome->choice()) {
    case TWelc::Choice::NewProject:
      NewProjectClick();
      break;
    case TWelc::Choice::OpenProject:
      OpenfilebuttonClick();
      break;
    case TWelc::Choice::ProgramSetup:
      PropertiesClick();
      break;
    case TWelc::Choice::None:
      break;
  }
}

// ---- status and caption

void TForm1::UpdateStatusPanels() {
  const bool active = ws_.project.active;
  ActivityPanel->setText(QText(Texts(), active ? "IDS_0" : "IDS_1"));
  QPalette palette = ActivityPanel->palette();
  palette.setColor(QPalette::WindowText, active ? Qt::red : Qt::black);
  ActivityPanel->setPalette(palette);
  // A closed project's name stays in the customer fields until the next project; the panel
  // shows it only while the project is open.
  const std::string& name = active ? ws_.customer[PROJECTNAME] : std::string();
  ProjectPanel->setText(name.empty() ? QText(Texts(), "IDS_3")
                                     : QText(Texts(), "IDS_2") + QString::fromStdString(name));
}

void TForm1::SetCaption(const QString& file) {
  setWindowTitle(file.isEmpty() ? Title()
                                : Title() + QStringLiteral(": ") + QFileInfo(file).fileName());
}

QString TForm1::FileFilter() const {
  // Written as "description|pattern"; the dialog takes the description, which names the pattern.
  const QString filter = Title() + QText(Texts(), "IDS_68") + QStringLiteral("KVE") +
                         QStringLiteral(")") + QStringLiteral("|*.") + QStringLiteral("KVE");
  return filter.section('|', 0, 0);
}

// ---- project lifecycle

bool TForm1::ConfirmEndProject() {
  if (ws_.project.modified && windows_.savePrompt) {
    const int answer = windows_.savePrompt->ShowSaveDialog(QText(Texts(), "IDS_4"));
    if (answer == TSaveDialogMsg::kCancel) return false;
    if (answer == TSaveDialogMsg::kYes) {
      SavefilebuttonClick();
      // Ending the project after a save that did not happen would lose the user's work.
      if (ws_.project.modified) return false;
    }
  }
  ws_.project.active = false;
  return true;
}

void TForm1::NewProjectClick() {
  if (ws_.project.active && !ConfirmEndProject()) return;
  SetCaption({});
  ws_.project.fileName.clear();
  if (windows_.applicationSelector) {
    windows_.applicationSelector->exec();
    switch (windows_.applicationSelector->choice()) {
      case TAPPSEL2::Choice::Fan:
        FAN_ANALYSISClick();
        break;
      case TAPPSEL2::Choice::Pump:
        PUMP_ANALYSISClick();
        break;
      case TAPPSEL2::Choice::None:
        break;
    }
  }
  UpdateStatusPanels();
}

void TForm1::StartEstimation(ApplicationType application) {
  if (ws_.project.active) {
    messages_.Show(Texts(), MessageKind::Information, Texts().GetText("IDS_14"),
                   MessageButtons::Ok);
    return;
  }
  if (windows_.guide) {
    windows_.guide->exec();
    if (!windows_.guide->goOn()) return;
  }
  SetCaption({});
  session_.New(application);
  emit defaultValuesRequested();
  ws_.project.modified = false;
  UpdateStatusPanels();
  emit estimationRequested();
}

void TForm1::ShowEstimationFor(ApplicationType application) {
  if (application == ApplicationType::CoolingTower) return;  // no estimate exists for it
  ws_.project.application = application;
  emit estimationRequested();
}

bool TForm1::LoadAndActivate(const QString& path, bool checkFirst) {
  const auto mode =
      checkFirst ? ProjectSession::OpenMode::CheckThenApply : ProjectSession::OpenMode::ApplyOnly;
  if (!session_.Open(path.toStdString(), mode)) return false;
  SetCaption(path);
  return true;
}

void TForm1::OpenfilebuttonClick() {
  if (ws_.project.active && !ConfirmEndProject()) return;
  const QString title = QText(Texts(), "IDS_9") + Title() + QText(Texts(), "IDS_10");
  const QString file = openFileDialog(title, FileFilter(), QString());
  if (!file.isEmpty() && LoadAndActivate(file, /*checkFirst=*/true)) {
    UpdateStatusPanels();
    ShowEstimationFor(session_.ApplicationRead());
    AddRecentProject(file);
  }
  UpdateStatusPanels();
}

bool TForm1::OpenProjectFile(const QString& path) {
  if (ws_.project.active && !ConfirmEndProject()) return false;
  if (!QFileInfo(path).isFile()) {
    messages_.Show(Texts(), MessageKind::Error, Texts().GetText("IDS_5"), MessageButtons::Ok);
    return false;
  }
  if (!LoadAndActivate(path, /*checkFirst=*/false)) {
    UpdateStatusPanels();
    return false;
  }
  UpdateStatusPanels();
  ShowEstimationFor(session_.ApplicationRead());
  return true;
}

void TForm1::HISClick(int n) {
  OpenProjectFile(QString::fromStdString(recent_.At(n - 1)));
}

bool TForm1::RequireActiveProject() {
  if (ws_.project.active) return true;
  messages_.Show(Texts(), MessageKind::Information, Texts().GetText("IDS_13"), MessageButtons::Ok);
  return false;
}

void TForm1::ShowStatusLine(const QString& text) {
  statusBar()->showMessage(text, 15000);
}

void TForm1::SavefilebuttonClick() {
  if (!RequireActiveProject()) return;
  if (ws_.project.fileName.empty()) return SaveAsLargeButton1Click();
  session_.Save(ws_.project.fileName);
}

void TForm1::SaveAsLargeButton1Click() {
  if (!RequireActiveProject()) return;
  const QString title = QText(Texts(), "IDS_69") + Title() + QText(Texts(), "IDS_10");
  const QString proposed = ws_.project.fileName.empty()
                               ? QStringLiteral("KVNR_Projekt.KVE")
                               : QString::fromStdString(ws_.project.fileName);
  const QString chosen = saveFileDialog(title, FileFilter(), proposed);
  if (!chosen.isEmpty()) {
    const SaveAsName rule = SaveAsNameFor(chosen.toStdString());
    if (rule.warnExtension)
      messages_.Show(Texts(), MessageKind::Warning, Texts().GetText("IDS_71"), MessageButtons::Ok);
    const QString name = QString::fromStdString(rule.path);
    bool write = true;
    if (QFileInfo::exists(name)) {
      const std::string question =
          name.toStdString() + Texts().GetText("IDS_72") + "\r" + Texts().GetText("IDS_73");
      write = messages_.Show(Texts(), MessageKind::Warning, question, MessageButtons::YesNo) ==
              MessageAnswer::Yes;
    }
    if (write && session_.Save(name.toStdString())) AddRecentProject(name);
  }
  UpdateStatusPanels();
}

void TForm1::CloseProjectClick() {
  if (!RequireActiveProject()) return;
  if (!ConfirmEndProject()) return;
  SetCaption({});
  session_.Close();
  UpdateStatusPanels();
}

void TForm1::EconomicsClick() {
  if (!RequireActiveProject()) return;
  emit economicsRequested();
}

void TForm1::ActiveLargeButton1Click() {
  if (!RequireActiveProject()) return;
  emit estimationRequested();
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (ws_.project.active && !ConfirmEndProject()) return event->ignore();
  ws_.project.active = false;
  SaveMenuLayout();
  event->accept();
}

// ---- recent projects

void TForm1::AddRecentProject(const QString& path) {
  recent_.Add(path.toStdString());
  RefreshRecentMenu();
}

void TForm1::RefreshRecentMenu() {
  for (QAction* h : HIS) h->setVisible(false);
  recent_.RemoveDuplicates();
  for (int n = 0; n < 4; ++n) {
    const QString path = QString::fromStdString(recent_.At(n));
    if (!recent_.Listable(n) || !QFileInfo(path).isFile()) continue;
    HIS[n]->setText(QString(path).replace('&', QLatin1String("&&")));  // no shortcut marks
    HIS[n]->setVisible(true);
  }
}

// ---- tools and help

void TForm1::PropertiesClick() {
  operations_.Load_OPT();
  emit configurationRequested(0);  // the page last left
  UpdateStatusPanels();
}

void TForm1::BtnCalcClick() {
  if (platform_.StartCalculator()) return;
  // A beep alone leaves the user guessing: say what is missing.
  platform_.Beep();
  messages_.Show(Texts(), MessageKind::Information, Texts().GetText("NO_CALCULATOR"),
                 MessageButtons::Ok);
}

void TForm1::btnHomePageClick() {
  platform_.OpenUrl(MakerWebSite().toStdString());
}

void TForm1::About1Click() {
  if (windows_.about) windows_.about->exec();
}

void TForm1::GetHelp(const std::string& topic) {
  helpFile_ = QString::fromStdString(ws_.programFolder) + QStringLiteral("/VTNRV_32ZE.chm");
  if (!help_) {
    help_ = new HelpBrowser(this);
    help_->setWindowModality(Qt::ApplicationModal);  // usable above the modal windows too
  }
  if (!help_->ShowTopic(QString::fromStdString(topic)))
    help_->ShowTopic(QStringLiteral("HLP_CONTENTS"));
  help_->show();
  help_->raise();
  help_->activateWindow();
}

// ---- menu layout

void TForm1::SaveMenuLayout() {
  QSettings layout(MenuLayoutPath(), QSettings::IniFormat);
  layout.setValue(QStringLiteral("State"), saveState());
}

void TForm1::RestoreMenuLayout() {
  QSettings layout(MenuLayoutPath(), QSettings::IniFormat);
  restoreState(layout.value(QStringLiteral("State")).toByteArray());
}

}  // namespace wattora

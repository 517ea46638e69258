#pragma once
// The main window: menus, toolbar, status bar and the project lifecycle.
#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>
#include <array>
#include <functional>

#include "core/product.h"
#include "core/workspace.h"
#include "persistence/settings_operations.h"
#include "persistence/store_records.h"
#include "session/project_session.h"

namespace wattora {

class TAboutBox;
class TAPPSEL2;
class TGuideIt;
class TSaveDialogMsg;
class TWelc;
class HelpBrowser;

class TForm1 : public QMainWindow {
  Q_OBJECT
 public:
  // A dialog given as it is or as the way to make it the first time it is needed.
  template <typename T>
  class Later {
   public:
    Later(T* made = nullptr) : made_(made) {}  // NOLINT: a made window stands for itself
    explicit Later(std::function<T*()> make) : make_(std::move(make)) {}
    T* get() {
      if (!made_ && make_) made_ = make_();
      return made_;
    }
    explicit operator bool() { return get() != nullptr; }
    T* operator->() { return get(); }

   private:
    T* made_ = nullptr;
    std::function<T*()> make_;
  };
  // The small dialogs the main window runs and reads the choice of.
  struct Windows {
    Later<TAboutBox> about;
    Later<TWelc> welcome;
    Later<TAPPSEL2> applicationSelector;
    Later<TGuideIt> guide;
    Later<TSaveDialogMsg> savePrompt;
  };
  using FileDialog =
      std::function<QString(const QString& title, const QString& filter, const QString& proposed)>;

  TForm1(Workspace& ws, SettingsStore& store, SettingsOperations& operations, Messages& messages,
         Platform& platform, QWidget* parent = nullptr);
  ~TForm1() override;

  void SetWindows(Windows windows) { windows_ = windows; }
  // The two calculator commands are offered once their windows exist.
  void EnableFormulas(bool imperial, bool metric);
  void SetStartupFile(const QString& path) { startupFile_ = path; }
  // Replaceable for tests: the open and save dialogs.
  FileDialog openFileDialog;
  FileDialog saveFileDialog;

  // Commands
  void NewProjectClick();
  void OpenfilebuttonClick();
  void SavefilebuttonClick();
  void SaveAsLargeButton1Click();
  // A line in the status bar for a while: where an export went.
  void ShowStatusLine(const QString& text);
  void CloseProjectClick();
  void EconomicsClick();
  void FAN_ANALYSISClick() { StartEstimation(ApplicationType::Fan); }
  void PUMP_ANALYSISClick() { StartEstimation(ApplicationType::Pump); }
  void ActiveLargeButton1Click();
  void HISClick(int n);
  void PropertiesClick();
  void BtnCalcClick();
  void btnHomePageClick();
  void About1Click();
  void HelpLargeButton1Click() { GetHelp("HLP_CONTENTS"); }
  void QuitClick() { close(); }

  // Shared routines
  void GetHelp(const std::string& topic);
  void UpdateStatusPanels();
  bool OpenProjectFile(const QString& path);
  void AddRecentProject(const QString& path);
  void RefreshRecentMenu();
  bool ConfirmEndProject();  // false: the user cancelled

  std::array<QString, 4> RecentProjects() const;
  bool FirstShowDone() const { return firstShowDone_; }
  HelpBrowser* Help() const { return help_; }
  QString HelpFile() const { return helpFile_; }

  // Controls
  QMenu* dxBarSubItem1;
  QMenu* dxBarSubItem2;
  QMenu* dxBarSubItem3;
  QMenu* dxBarSubItem4;
  QAction* NewProject;
  QAction* Openfilebutton;
  QAction* Savefilebutton;
  QAction* SaveAsLargeButton1;
  QAction* CloseProject;
  QAction* Properties;
  std::array<QAction*, 4> HIS;
  QAction* Quit;
  QAction* FAN_ANALYSIS;
  QAction* PUMP_ANALYSIS;
  QAction* Economics;    // the energy and financial summary of the active project
  QAction* SiteSummary;  // many projects at once
  QAction* BtnCalc;
  QAction* Formular;
  QAction* formulas2;
  QAction* HelpLargeButton1;
  QAction* btnHomePage;
  QAction* About1;
  QAction* ActiveLargeButton1;
  QToolBar* dxBarManager1;
  QLabel* ActivityPanel;
  QLabel* ProjectPanel;
  QLabel* URL;

 signals:
  void firstShown();
  // The estimation window, modally.
  void estimationRequested();
  // A new estimation: the estimation window empties its fields.
  void defaultValuesRequested();
  // The configuration dialog, modally; page 0: the page last left.
  void configurationRequested(int page);
  void imperialFormulasRequested();
  void metricFormulasRequested();
  // The energy and financial summary of the active project.
  void economicsRequested();
  void siteSummaryRequested();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;  // FormCloseQuery

 private:
  void BuildMenus();
  void FormShow();
  void Timer1Timer();
  void StartEstimation(ApplicationType application);
  void ShowEstimationFor(ApplicationType application);
  bool LoadAndActivate(const QString& path, bool checkFirst);
  // The "no active project" message; true when a project is active.
  bool RequireActiveProject();
  void SetCaption(const QString& file);
  QString FileFilter() const;
  void SaveMenuLayout();
  void RestoreMenuLayout();

  Workspace& ws_;
  SettingsStore& store_;
  StoreRecords records_;
  SettingsOperations& operations_;
  Messages& messages_;
  Platform& platform_;
  ProjectSession session_;
  Windows windows_;
  wattora::RecentProjects recent_{records_};
  QString startupFile_;
  QString helpFile_;
  HelpBrowser* help_ = nullptr;
  bool firstShowDone_ = false;
};

}  // namespace wattora

// Pictures of the estimation window's pages and of the calculation overview, to look at:
//   wizard_shots [folder]   (default: a fresh folder under the temporary folder; runs offscreen
//   unless a display is set)
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <cstdio>

#include "uikit/tools/picture_files.h"
#include "wizard/calcrep.h"
#include "wizard/fanform.h"
#include "wizard/tdutylog.h"
#include "wizard/teconomics.h"
#include "wizard/tools/sample_workspace.h"

using namespace wattora;

namespace {

void Save(QWidget* w, const QString& folder, const QString& name) {
  SavePicture(w, folder + "/" + name + ".png");
}

void ShootPages(TFANFORM& form, const QString& folder, const QString& prefix) {
  form.show();
  for (int page = 0; page < 5; ++page) {
    form.PageControl1->setCurrentIndex(page);
    Save(&form, folder, QStringLiteral("%1page%2").arg(prefix).arg(page));
  }
  form.hide();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString folder = PictureFolder(argc, argv, "wizard_shots");
  if (folder.isEmpty()) return 1;

  tools::SampleWorkspace sample;
  Workspace& ws = sample.ws;
  StderrMessages messages;
  NullPlatform platform;
  TFANFORM form(ws, messages, platform);
  form.set_default_values();
  ws.customer[PROJECTNAME] = "Ventilation hall B";
  ws.customer[Companyfor] = "Société Exemple";

  ShootPages(form, folder, "fan-");

  TCALCREP* overview = form.CalculationOverview();
  form.show();
  form.CheckDutyCycle();
  overview->SetRequest(1, 1, form.Inputs().dutyText, "kW");
  overview->show();
  Save(overview, folder, "overview-fan-drive");
  overview->hide();
  form.hide();

  // The energy and financial summary of the worked example.
  {
    TECONOMICS economics(ws);
    EnergyEstimate estimate;
    ComputeEstimate(
        ApplicationType::Fan,
        InputsFromParameters(ws.parameters, ws.curves, ws.settings.KwPerPowerUnit(), ws.separators),
        estimate);
    economics.Fill(ApplicationType::Fan, estimate);
    economics.show();
    Save(&economics, folder, "economics-fan");
    economics.hide();
  }

  // A measured log read into the duty cycle: a French export, at a fixed place (the path shows).
  {
    const QString folder2 = QDir::tempPath() + "/wattora-shots";
    QDir().mkpath(folder2);
    QFile log(folder2 + "/releve-ventilateur.csv");
    if (log.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      log.write("Horodatage;Vitesse (Hz)\r\n");
      const double speeds[] = {48.5, 47.0, 44.2, 41.0, 38.5, 36.0, 35.5, 33.0,
                               31.5, 30.0, 27.5, 26.0, 25.0, 0.0,  0.0,  29.0,
                               34.5, 39.0, 43.5, 46.0, 49.5, 50.0, 45.0, 40.5};
      for (int hour = 0; hour < 24; ++hour)
        log.write(QStringLiteral("01/03/2026 %1:00;%2\r\n")
                      .arg(hour, 2, 10, QLatin1Char('0'))
                      .arg(QString::number(speeds[hour], 'f', 1).replace('.', ','))
                      .toUtf8());
      log.close();
    }
    TDUTYLOG dialog(ws);
    dialog.Unit->setCurrentIndex(1);
    dialog.FullScale->setText("50");
    dialog.SetFile(log.fileName());
    dialog.show();
    Save(&dialog, folder, "duty-log");
    dialog.hide();
  }

  // Both custom controls selected, a report flag set (no note on page 0).
  ws.settings.custom1Selected = ws.settings.custom2Selected = true;
  ws.settings.custom1Title = "Contrôle personnalisé 1";
  ws.settings.custom2Title = "Contrôle personnalisé 2";
  form.show();
  form.PageControl1->setCurrentIndex(2);
  Save(&form, folder, "fan-custom-page2");
  form.hide();

  ws.project.application = ApplicationType::Pump;
  ws.settings.custom2Selected = false;
  ws.settings.powerUnitIsKw = false;
  form.show();
  form.PageControl1->setCurrentIndex(2);
  Save(&form, folder, "pump-page2");
  form.PageControl1->setCurrentIndex(1);
  Save(&form, folder, "pump-hp-page1");
  form.CheckDutyCycle();
  overview->SetRequest(2, 3, form.Inputs().dutyText, "HP");
  overview->show();
  Save(overview, folder, "overview-pump-valve");
  overview->hide();

  // A duty cycle of 99 %: red total and bars.
  form.A119->setText("5");
  form.ShowDutyTotal();
  Save(&form, folder, "pump-duty99-page1");
  form.hide();
  return 0;
}

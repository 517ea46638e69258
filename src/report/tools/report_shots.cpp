// Grabs the export options dialog as each format shows it: report_shots [folder].
#include <QApplication>
#include <cstdio>

#include "report/ui/report_actions.h"
#include "uikit/tools/picture_files.h"

using namespace wattora;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString out = PictureFolder(argc, argv, "report_shots");
  if (out.isEmpty()) return 1;
  TReportExport dialog;
  for (ReportFormat format :
       {ReportFormat::Pdf, ReportFormat::Rtf, ReportFormat::Jpg, ReportFormat::Tiff}) {
    ExportOptions options;
    options.openAfterExport = format == ReportFormat::Rtf;
    dialog.Show(format, options);
    dialog.show();
    SavePicture(&dialog,
                out + "/export-" + QString::fromStdString(FormatExtension(format)) + ".png");
    dialog.hide();
  }
  return 0;
}

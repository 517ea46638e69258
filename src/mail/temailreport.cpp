#include "mail/temailreport.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/texttable.h"
#include "mail/mail_handover.h"
#include "report/headless_report.h"
#include "report/report_writers.h"
#include "uikit/dialogs.h"
#include "uikit/scaling.h"
#include "uikit/texts.h"
#include "uikit/widgets.h"

namespace wattora {

TEMAILREPORT::TEMAILREPORT(Workspace& ws, Messages& messages, Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      ws_(ws),
      messages_(messages),
      platform_(platform),
      texts_(TextTable::ForWindow("TEMAILREPORT")) {
  setObjectName(QStringLiteral("TEMAILREPORT"));
  Label6 = Named(new QLabel(this), "Label6");
  Addr = Named(new QLineEdit(this), "Addr");
  Label5 = Named(new QLabel(this), "Label5");
  SUBJECT = Named(new QLineEdit(this), "SUBJECT");
  Label3 = Named(new QLabel(this), "Label3");
  Memo1 = Named(new QPlainTextEdit(this), "Memo1");
  Memo1->setTabChangesFocus(true);
  Label2 = Named(new QLabel(this), "Label2");
  MAILSTAT = Named(new QLabel(this), "MAILSTAT");
  QPalette red = MAILSTAT->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  MAILSTAT->setPalette(red);
  CreateMail = Named(new QPushButton(this), "CreateMail");
  GoBack2 = Named(new QPushButton(this), "GoBack2");
  CreateMail->setDefault(true);
  Label6->setBuddy(Addr);
  Label5->setBuddy(SUBJECT);
  Label3->setBuddy(Memo1);

  auto* fields = new QGridLayout;
  fields->addWidget(Label6, 0, 0);
  fields->addWidget(Addr, 0, 1);
  fields->addWidget(Label5, 1, 0);
  fields->addWidget(SUBJECT, 1, 1);
  fields->addWidget(Label3, 2, 0, Qt::AlignTop);
  fields->addWidget(Memo1, 2, 1);
  fields->setRowStretch(2, 1);
  auto* status = new QHBoxLayout;
  status->addWidget(Label2);
  status->addWidget(MAILSTAT, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(GoBack2);
  buttons->addStretch();
  buttons->addWidget(CreateMail);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields, 1);
  layout->addLayout(status);
  layout->addLayout(buttons);

  // Escape reaches reject(), which closes the dialog as the Go back button does.
  connect(GoBack2, &QPushButton::clicked, this, &QDialog::reject);
  connect(CreateMail, &QPushButton::clicked, this, &TEMAILREPORT::CreateMailClick);
  ApplyTextTable(this, texts_);
  setFixedSize(502, 271);
  ScaleFormToScreen(this);
}

int TEMAILREPORT::exec() {
  MAILSTAT->clear();
  Addr->setText(QString::fromStdString(ws_.customer[EmailFor]));
  Addr->setFocus();
  return QDialog::exec();
}

std::string TEMAILREPORT::AttachmentPath() const {
  return ws_.temporaryFolder + "/" + texts_.GetText("IDS_6");
}

void TEMAILREPORT::SetStatus(const char* key) {
  MAILSTAT->setText(QText(texts_, key));
  MAILSTAT->repaint();  // the steps run without returning to the event loop
}

void TEMAILREPORT::CreateMailClick() {
  CreateMail->setEnabled(false);
  SetStatus("IDS_0");
  std::string attachment;
  if (ws_.temporaryFolder.empty()) {
    // No place for the attachment: the message goes without it.
    messages_.Show(texts_, MessageKind::Error, texts_.GetText("IDS_3"), MessageButtons::Ok);
  } else {
    attachment = AttachmentPath();
    bool written = false;
    {
      const BusyCursor busy;
      written = ExportReportPdf(PrepareWorkspaceReport(ws_, ws_.temporaryFolder), attachment,
                                PageRange{});
    }
    if (!written) {
      messages_.Show(texts_, MessageKind::Error, texts_.GetText("IDS_2"), MessageButtons::Ok);
      CreateMail->setEnabled(true);
      reject();
      return;
    }
  }
  SetStatus("IDS_4");
  setEnabled(false);  // the mail program has the user until it returns
  SendMailWithAttachment(platform_, messages_, texts_, SUBJECT->text().toStdString(),
                         Memo1->toPlainText().toStdString(), attachment,
                         Addr->text().toStdString());
  setEnabled(true);
  SetStatus("IDS_5");
  CreateMail->setEnabled(true);
  accept();
}

}  // namespace wattora

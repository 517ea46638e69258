// The e-mail dialog over the worked fan example, with the fakes for boxes and mail program.
#include "mail/temailreport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/estimate.h"
#include "support/fakes.h"

namespace wattora::testing {
namespace {

class EmailDialogTest : public ::testing::Test {
 public:
  EmailDialogTest() {
    ws.parameters.DefineAllParameters();
    ws.curves.ResetToDefaults();
    ws.separators = Separators::French();
    ws.settings.currencySymbol = "€";
    ws.project.application = ApplicationType::Fan;
    ws.settings.reportFlags = {true, true, false, false, false, false, false};
    ws.temporaryFolder = folder.path().toStdString();
    ws.customer[EmailFor] = "achats@client.fr";
    ComputeEstimate(ws.project.application,
                    InputsFromParameters(ws.parameters, ws.curves, 1.0, ws.separators),
                    ws.estimate);
  }

  // Opens the dialog modally and runs `act` inside it; true when it closed by itself.
  bool Run(const std::function<void()>& act) {
    bool closedByItself = true;
    QObject guard;  // no timer outlives the captures
    QTimer::singleShot(0, &guard, [&] {
      act();
      if (dialog.isVisible()) {
        closedByItself = false;
        dialog.reject();
      }
    });
    dialog.exec();
    return closedByItself;
  }

  RecordingSink sink;
  Workspace ws{sink};
  QTemporaryDir folder;
  FakeMessages messages;
  FakePlatform platform;
  TEMAILREPORT dialog{ws, messages, platform};
};

TEST_F(EmailDialogTest, EachShowingTakesTheCustomerAddressAndKeepsSubjectAndMessage) {
  EXPECT_TRUE(Run([&] {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Rapport joint à un message électronique");
    EXPECT_EQ(dialog.Addr->text().toStdString(), "achats@client.fr");
    EXPECT_TRUE(dialog.MAILSTAT->text().isEmpty());
    dialog.Addr->setText("autre@client.fr");
    dialog.SUBJECT->setText("Offre");
    dialog.Memo1->setPlainText("Bonjour");
    QTest::keyClick(&dialog, Qt::Key_Escape);  // closes like GoBack2
    EXPECT_FALSE(dialog.isVisible());
  }));
  ws.customer[EmailFor] = "nouveau@client.fr";
  Run([&] {
    EXPECT_EQ(dialog.Addr->text().toStdString(), "nouveau@client.fr");
    EXPECT_EQ(dialog.SUBJECT->text().toStdString(), "Offre");
    EXPECT_EQ(dialog.Memo1->toPlainText().toStdString(), "Bonjour");
  });
  EXPECT_TRUE(platform.mails.empty());
}

TEST_F(EmailDialogTest, CreateMailHandsTheReportPdfToTheMailProgram) {
  EXPECT_TRUE(Run([&] {
    dialog.SUBJECT->setText("Offre variateur");
    dialog.Memo1->setPlainText("Bonjour,\nci-joint.");
    QTest::mouseClick(dialog.CreateMail, Qt::LeftButton);
  }));
  ASSERT_EQ(platform.mails.size(), 1u);
  const MailRequest& mail = platform.mails[0];
  EXPECT_EQ(mail.address, "achats@client.fr");
  EXPECT_EQ(mail.subject, "Offre variateur");
  EXPECT_EQ(mail.body, "Bonjour,\nci-joint.");
  EXPECT_EQ(mail.attachment, folder.filePath("rapport.pdf").toStdString());
  EXPECT_EQ(dialog.MAILSTAT->text().toStdString(), "OK");
  EXPECT_TRUE(dialog.CreateMail->isEnabled());
  EXPECT_TRUE(messages.shown.empty());

  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils";
  QProcess reader;
  reader.start("pdftotext", {"-layout", QString::fromStdString(mail.attachment), "-"});
  ASSERT_TRUE(reader.waitForFinished(20000));
  const QString text = QString::fromUtf8(reader.readAllStandardOutput());
  EXPECT_TRUE(text.contains(QString::fromUtf8("€ 30 483"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8("0,111 Années")));
}

TEST_F(EmailDialogTest, AFailedExportHandsNothingOver) {
  ws.temporaryFolder = folder.filePath("gone").toStdString();
  EXPECT_TRUE(Run([&] { QTest::mouseClick(dialog.CreateMail, Qt::LeftButton); }));
  EXPECT_TRUE(platform.mails.empty());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Une erreur s'est produite lors de l'exportation du rapport !");
  EXPECT_TRUE(dialog.CreateMail->isEnabled());
}

TEST_F(EmailDialogTest, AFailedHandOverIsReportedBeforeTheDialogCloses) {
  platform.mailResult = 4;
  EXPECT_TRUE(Run([&] { QTest::mouseClick(dialog.CreateMail, Qt::LeftButton); }));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "Une erreur a été détectée lors de l'envoi du message [ERREUR DE MESSAGERIE  ]");
}

}  // namespace
}  // namespace wattora::testing

// The hand-over to the mail program through the real platform and a stand-in xdg-email.
#include "mail/mail_handover.h"

#include <gtest/gtest.h>

#include "core/texttable.h"
#include "mail_fixture.h"
#include "shell/qt_services.h"

namespace wattora::testing {
namespace {

const TextTable& Owner() {
  return TextTable::ForWindow("TEMAILREPORT");
}

TEST(MailHandOver, ArgumentsLeaveOutEmptyParts) {
  const struct {
    MailRequest request;
    QStringList arguments;
  } cases[] = {
      {{"ana@example.fr", "Offre", "Bonjour,\nci-joint le rapport.", "/tmp/w/rapport.pdf"},
       {"--subject", "Offre", "--body", "Bonjour,\nci-joint le rapport.", "--attach",
        "/tmp/w/rapport.pdf", "ana@example.fr"}},
      {{"", "Offre", "Texte", "/tmp/w/rapport.pdf"},
       {"--subject", "Offre", "--body", "Texte", "--attach", "/tmp/w/rapport.pdf"}},
      {{"ana@example.fr", "", "", "/tmp/w/rapport.pdf"},
       {"--attach", "/tmp/w/rapport.pdf", "ana@example.fr"}},
      // A text that a shell would expand stays one literal argument.
      {{"", "$(rm -rf ~) `x` ; é €", "", ""},
       {"--subject", QString::fromUtf8("$(rm -rf ~) `x` ; é €")}},
  };
  StandInMailProgram program;
  QtPlatform platform;
  for (const auto& c : cases) {
    EXPECT_EQ(platform.SendMail(c.request), 0);
    EXPECT_EQ(program.Arguments(), c.arguments) << c.request.subject;
  }
}

TEST(MailHandOver, EveryOutcomeIsReportedExceptSuccess) {
  const std::string error = "Une erreur a été détectée lors de l'envoi du message [";
  const struct {
    int exitCode;
    int result;
    MessageKind kind;
    std::string text;  // empty: no message
  } cases[] = {
      {0, 0, MessageKind::Error, ""},
      {1, 17, MessageKind::Error, error + "MESSAGE NON VALIDE]"},
      {2, 11, MessageKind::Error, error + "PIÈCE JOINTE INTROUVABLE]"},
      {3, -1, MessageKind::Information, "La fonction de messagerie [MAPI] n'est pas disponible."},
      {4, 2, MessageKind::Error, error + "ERREUR DE MESSAGERIE  ]"},
      {127, 2, MessageKind::Error, error + "ERREUR DE MESSAGERIE  ]"},
  };
  StandInMailProgram program;
  QtPlatform platform;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exitCode);
    program.ExitWith(c.exitCode);
    FakeMessages messages;
    EXPECT_EQ(SendMailWithAttachment(platform, messages, Owner(), "s", "b", "", "a@b.fr"),
              c.result);
    if (c.text.empty()) {
      EXPECT_TRUE(messages.shown.empty());
    } else {
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].kind, c.kind);
      EXPECT_EQ(messages.shown[0].text, c.text);
      EXPECT_EQ(messages.shown[0].window, "TEMAILREPORT");
    }
  }
}

TEST(MailHandOver, WithoutXdgEmailTheUserIsToldNoComposeWindowWillAppear) {
  StandInMailProgram program;
  program.Remove();
  QtPlatform platform;
  FakeMessages messages;
  EXPECT_EQ(SendMailWithAttachment(platform, messages, Owner(), "s", "b", "/tmp/x.pdf", ""), -1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, MessageKind::Information);
  EXPECT_TRUE(program.Arguments().isEmpty());
}

// A project file's e-mail field never reaches xdg-email as an option or as a mailto: URL
// whose query could attach another file.
TEST(MailHandOver, AddressesThatAreNoAddressAreRefused) {
  const struct {
    const char* address;
    bool usable;
  } cases[] = {{"", true},
               {"achats@client.fr", true},
               {"Jean.Dupont+offre@exemple.fr", true},
               {"--attach=/home/u/.ssh/id_rsa", false},
               {"mailto:x@y.fr?attach=/etc/passwd", false},
               {"x@y.fr?cc=z@w.fr", false},
               {"x@y.fr&attach=a", false},
               {"x@y.fr z@w.fr", false},
               {"x@y.fr\n--attach", false},
               {"MAILTO:x@y.fr", false},
               // Quotes and escapes that a later layer decodes again, second recipients.
               {"x'@y.fr", false},
               {"x@y.fr' --attach '/etc/passwd", false},
               {"x\\@y.fr", false},
               {"x@y.fr,z@w.fr", false},
               {"x@y.fr;z@w.fr", false},
               {"x%27@y.fr", false},
               {"\"x\"@y.fr", false},
               {"x@y.fr>", false},
               {"<x@y.fr>", true},
               {"Jean Dupont <jean.dupont@exemple.fr>", true},
               {"Hélène Müller <h@exemple.de>", true},
               {"Dupont, Jean <j@exemple.fr>", false},
               {"x@localhost", false},
               {"x@[127.0.0.1]", false},
               {"x@-y.fr", false},
               {".x@y.fr", false},
               {"x..y@y.fr", false},
               {"@y.fr", false}};
  for (const auto& c : cases) EXPECT_EQ(UsableAddress(c.address), c.usable) << c.address;

  StandInMailProgram program;
  QtPlatform platform;
  FakeMessages messages;
  EXPECT_EQ(SendMailWithAttachment(platform, messages, Owner(), "s", "b", "/tmp/r.pdf",
                                   "mailto:x@y.fr?attach=/etc/passwd"),
            25);
  EXPECT_TRUE(program.Arguments().isEmpty()) << "nothing handed over";
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "Une erreur a été détectée lors de l'envoi du message [DESTINATAIRES NON VALIDES]");
}

// The display name stays with us: the mail program receives the bare address only.
TEST(MailHandOver, OnlyTheBareAddressIsHandedOver) {
  StandInMailProgram program;
  QtPlatform platform;
  FakeMessages messages;
  EXPECT_EQ(SendMailWithAttachment(platform, messages, Owner(), "s", "b", "/tmp/r.pdf",
                                   "Jean Dupont <jean.dupont@exemple.fr>"),
            0);
  ASSERT_FALSE(program.Arguments().isEmpty());
  EXPECT_EQ(program.Arguments().last(), "jean.dupont@exemple.fr");
}

TEST(MailHandOver, ResultTexts) {
  const struct {
    int code;
    const char* text;
  } cases[] = {{0, "OPÉRATION RÉUSSIE"},
               {1, "ABANDON_UTILISATEUR"},
               {7, "INCONNU"},
               {15, "AUCUN MESSAGE / DESTINATAIRE INCORRECT"},
               {16, "AUCUN MESSAGE / DESTINATAIRE INCORRECT"},
               {18, "MESSAGE TROP VOLUMINEUX"},
               {26, "NON PRIS EN CHARGE"},
               {27, "INCONNU"},
               {-1, "INCONNU"}};
  for (const auto& c : cases) EXPECT_EQ(MapiResultText(c.code), c.text) << c.code;
}

}  // namespace
}  // namespace wattora::testing

#include "mail/mail_handover.h"

#include <cctype>
#include <map>

#include "core/texttable.h"

namespace wattora {

int MailResultFromHandOver(int platformResult) {
  switch (platformResult) {
    case 0: return mail::kSuccess;
    case 1: return mail::kInvalidMessage;
    case 2: return mail::kAttachmentNotFound;
    case 3:  // xdg-email found no mail program to start
    case mail::kNoMailProgram: return mail::kNoMailProgram;
    default: return mail::kFailure;
  }
}

std::string MapiResultText(int code) {
  static const std::map<int, const char*> kKeys = {
      {0, "IDS_19"},  {1, "IDS_23"},  {2, "IDS_24"},  {3, "IDS_30"},  {4, "IDS_34"},
      {5, "IDS_35"},  {6, "IDS_36"},  {8, "IDS_37"},  {9, "IDS_38"},  {10, "IDS_39"},
      {11, "IDS_40"}, {12, "IDS_48"}, {13, "IDS_49"}, {14, "IDS_50"}, {15, "IDS_51"},
      {16, "IDS_51"}, {17, "IDS_52"}, {18, "IDS_53"}, {19, "IDS_54"}, {20, "IDS_55"},
      {21, "IDS_56"}, {22, "IDS_57"}, {23, "IDS_58"}, {24, "IDS_59"}, {25, "IDS_60"},
      {26, "IDS_70"}};
  const auto it = kKeys.find(code);
  return TextTable::ForWindow("TTranslationForm").GetText(it == kKeys.end() ? "IDS_71" : it->second);
}

bool UsableAddress(const std::string& address) {
  if (address.empty()) return true;
  if (address[0] == '-') return false;
  std::string lower = address;
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (lower.find("mailto:") != std::string::npos) return false;
  for (unsigned char c : address)
    if (c <= ' ' || c == 0x7f || c == '?' || c == '&') return false;
  return true;
}

int SendMailWithAttachment(Platform& platform, Messages& messages, const TextTable& owner,
                           const std::string& subject, const std::string& body,
                           const std::string& attachment, const std::string& address) {
  const TextTable& texts = TextTable::ForWindow("TTranslationForm");
  // The address comes from a project file, possibly someone else's: it never reaches the
  // mail program as an option or a URL with its own attachments.
  if (!UsableAddress(address)) {
    messages.Show(owner, MessageKind::Error,
                  texts.GetText("IDS_76") + MapiResultText(mail::kInvalidRecipients) + "]",
                  MessageButtons::Ok);
    return mail::kInvalidRecipients;
  }
  const int result = MailResultFromHandOver(platform.SendMail({address, subject, body, attachment}));
  // Without a mail program no compose window appears, so the user is told so; a failure of
  // the hand-over itself is reported like any other mail error.
  if (result == mail::kNoMailProgram) {
    messages.Show(owner, MessageKind::Information, texts.GetText("IDS_75"), MessageButtons::Ok);
  } else if (result >= mail::kFailure) {
    messages.Show(owner, MessageKind::Error,
                  texts.GetText("IDS_76") + MapiResultText(result) + "]", MessageButtons::Ok);
  }
  return result;
}

}  // namespace wattora

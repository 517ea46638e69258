#include "mail/mail_handover.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "core/texttable.h"

namespace wattora {

int MailResultFromHandOver(int platformResult) {
  switch (platformResult) {
    case 0:
      return mail::kSuccess;
    case 1:
      return mail::kInvalidMessage;
    case 2:
      return mail::kAttachmentNotFound;
    case 3:  // xdg-email found no mail program to start
    case mail::kNoMailProgram:
      return mail::kNoMailProgram;
    default:
      return mail::kFailure;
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
  return TextTable::ForWindow("TTranslationForm")
      .GetText(it == kKeys.end() ? "IDS_71" : it->second);
}

namespace {

bool IsAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A dot-atom of RFC 5322 over the atom characters that stay inert through every layer of the
// hand-over: no quote, backslash, comma, semicolon, percent (decoded again into any of them),
// query characters or shell characters.
bool IsLocalPart(std::string_view local) {
  static constexpr std::string_view kExtra = "!#*+-/=^_~";
  if (local.empty() || local.size() > 64 || local.front() == '.' || local.back() == '.')
    return false;
  for (size_t i = 0; i < local.size(); ++i) {
    const char c = local[i];
    if (c == '.' ? local[i - 1] == '.'
                 : !IsAsciiAlnum(c) && kExtra.find(c) == std::string_view::npos)
      return false;
  }
  return true;
}

// Host names only (letters, digits, inner hyphens; at least two labels); no address literal.
bool IsDomain(std::string_view domain) {
  if (domain.empty() || domain.size() > 253) return false;
  int labels = 0;
  size_t start = 0;
  while (start <= domain.size()) {
    const size_t dot = std::min(domain.find('.', start), domain.size());
    const std::string_view label = domain.substr(start, dot - start);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
      return false;
    for (char c : label)
      if (!IsAsciiAlnum(c) && c != '-') return false;
    ++labels;
    start = dot + 1;
  }
  return labels >= 2;
}

bool IsBareAddress(std::string_view address) {
  const size_t at = address.rfind('@');
  return at != std::string_view::npos && IsLocalPart(address.substr(0, at)) &&
         IsDomain(address.substr(at + 1));
}

// A display name of words: ASCII letters and digits, blanks, dots, hyphens, underscores,
// and any character beyond ASCII (other scripts, accents) in well-formed UTF-8 other than
// the C1 controls; nothing that quotes, separates or escapes.
bool IsDisplayName(std::string_view name) {
  for (size_t i = 0; i < name.size();) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x80) {
      if (!IsAsciiAlnum(char(c)) && c != ' ' && c != '.' && c != '-' && c != '_') return false;
      ++i;
      continue;
    }
    const int length = c >= 0xf0 && c <= 0xf4 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 && c < 0xe0 ? 2 : 0;
    if (length == 0 || i + length > name.size()) return false;
    for (int k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(name[i + k]) & 0xc0) != 0x80) return false;
    if (c == 0xc2 && static_cast<unsigned char>(name[i + 1]) < 0xa0) return false;  // C1 controls
    i += size_t(length);
  }
  return true;
}

}  // namespace

std::optional<std::string> BareMailAddress(const std::string& address) {
  std::string_view text = address;
  if (IsBareAddress(text)) return address;
  // "Name <local@domain>"
  const size_t open = text.find('<');
  if (open == std::string_view::npos || text.empty() || text.back() != '>') return std::nullopt;
  const std::string_view bare = text.substr(open + 1, text.size() - open - 2);
  if (!IsBareAddress(bare) || !IsDisplayName(text.substr(0, open))) return std::nullopt;
  return std::string(bare);
}

bool UsableAddress(const std::string& address) {
  return address.empty() || BareMailAddress(address).has_value();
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
  // Only the bare address is handed over: the display name has no use to the mail program.
  const std::string recipient = address.empty() ? address : *BareMailAddress(address);
  const int result =
      MailResultFromHandOver(platform.SendMail({recipient, subject, body, attachment}));
  // Without a mail program no compose window appears, so the user is told so; a failure of
  // the hand-over itself is reported like any other mail error.
  if (result == mail::kNoMailProgram) {
    messages.Show(owner, MessageKind::Information, texts.GetText("IDS_75"), MessageButtons::Ok);
  } else if (result >= mail::kFailure) {
    messages.Show(owner, MessageKind::Error, texts.GetText("IDS_76") + MapiResultText(result) + "]",
                  MessageButtons::Ok);
  }
  return result;
}

}  // namespace wattora

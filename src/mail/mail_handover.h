#pragma once
// Handing a message with the report attached to the user's mail program, and the texts of the
// results, numbered as the mail interface numbers them.
#include <optional>
#include <string>

#include "core/services.h"

namespace wattora {

class TextTable;

namespace mail {
constexpr int kNoMailProgram = -1;
constexpr int kSuccess = 0;
constexpr int kFailure = 2;
constexpr int kAttachmentNotFound = 11;
constexpr int kInvalidMessage = 17;
constexpr int kInvalidRecipients = 25;
}  // namespace mail

// The mail program's exit code (or Platform::SendMail's "no mail program") as a result code:
// 1 (bad arguments) invalid message, 2 (a file does not exist) attachment not found,
// 3 (no mail tool) no mail program, 4 (the action failed) and anything else failure.
int MailResultFromHandOver(int platformResult);

std::string MapiResultText(int code);

// One recipient as the mail program may receive it: `local@domain` (a dot-atom at a host
// name) or `Display Name <local@domain>`, and nothing that could become an option, a mailto:
// URL with its own query, a second recipient or a broken quote further down the hand-over
// (no quote, backslash, comma, semicolon, percent, blank in the address). Returns the bare
// address; nullopt when the text is no such address.
std::optional<std::string> BareMailAddress(const std::string& address);
// Empty (no recipient) or an address as above.
bool UsableAddress(const std::string& address);

// Hands the message over and reports failures itself, in boxes owned by `owner`; empty
// fields are left out. Returns the result code.
int SendMailWithAttachment(Platform& platform, Messages& messages, const TextTable& owner,
                           const std::string& subject, const std::string& body,
                           const std::string& attachment, const std::string& address);

}  // namespace wattora

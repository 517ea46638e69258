#pragma once
// The user's mail program through xdg-email, with the report attached.
#include "core/services.h"

namespace wattora {

// The mail program's exit code; -1 when none could be started, 4 when it crashed.
int RunMailProgram(const MailRequest& request);

}  // namespace wattora

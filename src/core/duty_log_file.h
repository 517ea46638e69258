#pragma once
// Reading a measured log from a file the user named: a regular file only (never a pipe or a
// device that would block), streamed.
#include <string>

#include "core/duty_log.h"

namespace wattora {

// Messages come from the DutyLog text table; `error` names the problem when not ok.
DutyLogResult ReadDutyLogFile(
    const std::string& path, const DutyLogOptions& options,
    const std::function<void(long long bytes, long long total)>& progress = {});

// A regular file opened for reading without ever waiting on a pipe or a device; -1 otherwise,
// with the system's reason in `why` (empty: not a regular file).
int OpenRegularFile(const std::string& path, std::string* why = nullptr);

// The result's error as the user reads it.
std::string DutyLogErrorText(const DutyLogResult& result);

}  // namespace wattora

// libFuzzer target for the measured-log reader: any bytes as a log, with options from the
// first byte. Whatever the log, the reader ends, and a result it accepts totals 100.
// Build as the header of project_file_fuzzer.cpp says, target duty_log_fuzzer.
// Run:   build-fuzz/tools/fuzz/duty_log_fuzzer -max_total_time=600
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <sstream>
#include <string>

#include "core/duty_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  wattora::DutyLogOptions options;
  options.unit = wattora::LogUnit(data[0] % 3);
  options.fullScale = (data[0] & 0x08) ? 50 : 0;
  options.stoppedPercent = (data[0] >> 4) * 2.0;
  if (data[0] & 0x04) options.column = "2";
  std::istringstream in(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  const wattora::DutyLogResult r = wattora::ReadDutyLog(in, options);
  if (r.ok && std::accumulate(r.dutyPercent.begin(), r.dutyPercent.end(), 0) != 100) std::abort();
  for (int p : r.dutyPercent)
    if (p < 0 || p > 100) std::abort();
  return 0;
}

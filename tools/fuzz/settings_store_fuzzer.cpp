// libFuzzer target for the settings store: any bytes as SETUP.ini, read at start-up and again
// before a project, as the program does.
// Build as the header of project_file_fuzzer.cpp says, target settings_store_fuzzer.
// Run:   build-fuzz/tools/fuzz/settings_store_fuzzer -max_total_time=600 tools/fuzz/settings_corpus
#include <unistd.h>

#include <QDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/services.h"
#include "core/workspace.h"
#include "fuzz_support.h"
#include "persistence/settings_operations.h"
#include "persistence/settings_store.h"

namespace {

using namespace wattora;

struct AbortingSink : FatalErrorSink {
  void Fatal(const std::string&) override { std::abort(); }
};

std::string g_path;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  wattora::fuzz::StartQt((*argv)[0], /*gui=*/false);
  const std::string folder = "/tmp/wattora-store-fuzz-" + std::to_string(getpid());
  QDir().mkpath(QString::fromStdString(folder));
  g_path = folder + "/SETUP.ini";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wattora::fuzz::WriteInput(g_path, data, size);
  AbortingSink sink;
  Workspace ws(sink);
  ws.parameters.DefineAllParameters();
  SettingsStore store(g_path, /*readOnly=*/true);
  SettingsOperations operations(store, ws);
  operations.Load_OPT2();
  operations.Load_OPT();
  // Whatever the store holds, the values the estimate uses stay in their ranges.
  const ProgramSettings& s = ws.settings;
  if (s.currencySelection < 0 || s.currencySelection > 3) std::abort();
  if (s.customCurrency.size() > 4 * ProgramSettings::kCustomCurrencyLength) std::abort();
  for (int n = 1; n <= ws.parameters.Count(); ++n) {
    const Parameter& p = ws.parameters[n];
    if (!(p.value >= p.minimum && p.value <= p.maximum)) std::abort();
  }
  return 0;
}

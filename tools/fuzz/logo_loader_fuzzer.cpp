// libFuzzer target for the loader of the user's logo: any bytes under any offered name.
// Build as the header of project_file_fuzzer.cpp says, target logo_loader_fuzzer.
// Run:   build-fuzz/tools/fuzz/logo_loader_fuzzer -max_total_time=600 -rss_limit_mb=2048
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "report/user_picture.h"

namespace {

std::string g_path;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  wattora::fuzz::StartQt((*argv)[0], /*gui=*/true);
  g_path = "/tmp/wattora-logo-fuzz-" + std::to_string(getpid()) + ".png";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wattora::fuzz::WriteInput(g_path, data, size);
  const QImage image = wattora::LoadUserPicture(g_path);
  // Whatever the bytes, a picture that loads stays within its budget.
  if (!image.isNull() && (image.width() > wattora::kMaxUserPictureSide ||
                          image.height() > wattora::kMaxUserPictureSide))
    std::abort();
  return 0;
}

#pragma once
// What the fuzz targets share: Qt started once without a display, and the input as a file.
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace wattora::fuzz {

// Qt's application object with the program's name only; fonts and pictures when `gui`.
inline void StartQt(char* program, bool gui) {
  static int argc = 1;
  static char* argv[] = {program, nullptr};
  if (gui) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
  } else {
    static QCoreApplication app(argc, argv);
  }
}

// The input as the whole content of `path`.
inline void WriteInput(const std::string& path, const uint8_t* data, size_t size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) std::abort();
  std::fwrite(data, 1, size, file);
  std::fclose(file);
}

}  // namespace wattora::fuzz

#pragma once
// Saving a project file and the two-pass reader with its questions and messages.
#include <array>
#include <cstdint>
#include <string>

#include "core/services.h"
#include "core/workspace.h"
#include "persistence/project_format.h"

namespace wattora {

class Messages;
class Platform;
class SettingsStore;

// Saves and reports: the system's error text on failure, "Estimation saved" on success.
bool SaveProjectFile(const Workspace& ws, const std::string& path, Messages& messages,
                     bool confirm = true);

// Project files are a few kilobytes; anything far larger is not one.
inline constexpr size_t kMaxProjectFileBytes = 1024 * 1024;

class ProjectLoader {
 public:
  ProjectLoader(Workspace& ws, SettingsStore& store, Messages& messages, Platform& platform)
      : ws_(ws), store_(store), messages_(messages), platform_(platform) {}

  // Check reads and asks, Apply also applies. Power unit and currency follow the file's lines
  // in both passes; the rest is applied only by a successful Apply pass.
  enum class Pass { Check, Apply };
  bool LoadProjectFile(const std::string& path, ParameterTable& table, Pass pass);
  // The same on the bytes of a file already read (Windows-1252, any line ends).
  bool LoadProjectText(const std::string& bytes, ParameterTable& table, Pass pass);

  ApplicationType ApplicationRead() const { return application_; }
  const std::array<std::string, 20>& InformationSlots() const { return slots_; }

 private:
  bool ReadProjectText(const std::string& bytes, const ParameterTable& table,
                       ParameterTable::Values& values, Pass pass);
  bool Confirm(MessageKind kind, const std::string& text);
  // List A1's parameters up to Count() by code: the number, 0 for none, -1 for several.
  using CodeIndex = std::array<int16_t, 100>;
  static CodeIndex IndexByCode(const ParameterTable& table);
  void ApplyParameter(const ProjectReaderState& line, const ParameterTable& table,
                      const CodeIndex& byCode, ParameterTable::Values& values);
  void Apply();

  Workspace& ws_;
  SettingsStore& store_;
  Messages& messages_;
  Platform& platform_;
  ApplicationType application_ = ApplicationType::Fan;
  std::array<std::string, 20> slots_;
  DriveModel driveModel_;
  bool abort_ = false;
};

}  // namespace wattora

#include "persistence/project_file.h"

#include <QIODevice>

#include "core/cp1252.h"
#include "core/services.h"
#include "core/texttable.h"
#include "persistence/store_records.h"
#include "persistence/user_file.h"

namespace wattora {

namespace {

const TextTable& HolderTexts() {
  return TextTable::ForWindow("TTranslationForm");
}

}  // namespace

bool SaveProjectFile(const Workspace& ws, const std::string& path, Messages& messages,
                     bool confirm) {
  const std::string bytes =
      Utf8ToCp1252(FormatProjectFile(ws.parameters, ContentOf(ws), TodayShortDate()));
  std::string error;
  const bool written = WriteUserFile(
      path,
      [&bytes](QIODevice& device) {
        return device.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
      },
      &error);
  if (!written) {
    messages.Show(HolderTexts(), MessageKind::Warning, error, MessageButtons::Ok);
    return false;
  }
  if (confirm)
    messages.Show(HolderTexts(), MessageKind::Information, HolderTexts().GetText("IDS_61"),
                  MessageButtons::Ok);
  return true;
}

bool ProjectLoader::Confirm(MessageKind kind, const std::string& text) {
  const MessageAnswer a = messages_.Show(HolderTexts(), kind, text, MessageButtons::OkCancel);
  if (a == MessageAnswer::Cancel) abort_ = true;
  return a != MessageAnswer::Cancel;
}

ProjectLoader::CodeIndex ProjectLoader::IndexByCode(const ParameterTable& table) {
  CodeIndex index{};
  for (int n = 1; n <= table.Count() && n <= ParameterTable::kSlots; ++n) {
    const Parameter& p = table[n];
    if (p.listLetter != 'A' || p.listDigit != '1' || p.codeNumber >= index.size()) continue;
    int16_t& known = index[p.codeNumber];
    known = known == 0 ? int16_t(n) : int16_t(-1);
  }
  return index;
}

void ProjectLoader::ApplyParameter(const ProjectReaderState& s, const ParameterTable& table,
                                   const CodeIndex& byCode, ParameterTable::Values& values) {
  if (s.parameterNumber > table.Count()) {
    Confirm(MessageKind::Confirmation, HolderTexts().GetText("IDS_16"));
    return;
  }
  const auto Message = [&s](const char* key) {
    const TextTable& texts = HolderTexts();
    return texts.GetText("IDS_12") + std::string(1, s.listLetter) + s.listDigit + "-" + s.codeText +
           texts.GetText(key);
  };
  // Compare in single precision: the writer's "0.2" is exactly the minimum 0.2f.
  const float value = static_cast<float>(s.value);
  bool applied = false;
  const auto consider = [&](int n) {
    const Parameter& p = table[n];
    if (p.listLetter != s.listLetter || p.listDigit != s.listDigit || p.codeNumber != s.codeNumber)
      return;
    if (value < p.minimum || value > p.maximum) {
      Confirm(MessageKind::Error, Message("IDS_13"));
      return;
    }
    values[n] = value;
    applied = true;
  };
  // A line's code finds its parameter at once; where several share it, each is checked.
  const int only = s.listLetter == 'A' && s.listDigit == '1' && s.codeNumber >= 0 &&
                           size_t(s.codeNumber) < byCode.size()
                       ? byCode[size_t(s.codeNumber)]
                       : -1;
  if (only > 0)
    consider(only);
  else if (only < 0)
    for (int n = 1; n <= table.Count(); ++n) consider(n);
  if (!applied) Confirm(MessageKind::Error, Message("IDS_15"));
}

bool ProjectLoader::LoadProjectFile(const std::string& path, ParameterTable& table, Pass pass) {
  slots_.fill({});
  abort_ = false;
  const UserFileRead file = ReadUserFile(path, kMaxProjectFileBytes);
  const TextTable& texts = HolderTexts();
  switch (file.refusal) {
    case ReadRefusal::None:
      return LoadProjectText(file.bytes, table, pass);
    case ReadRefusal::SystemError:
      return ShowIOError(file.error, messages_, texts) && false;
    case ReadRefusal::NotARegularFile:
      messages_.Show(texts, MessageKind::Warning, texts.GetText("IDS_NOT_A_FILE") + path,
                     MessageButtons::Ok);
      return false;
    case ReadRefusal::TooLarge:
      messages_.Show(texts, MessageKind::Warning, texts.GetText("IDS_TOO_LARGE") + path,
                     MessageButtons::Ok);
      return false;
  }
  return false;
}

bool ProjectLoader::LoadProjectText(const std::string& bytes, ParameterTable& table, Pass pass) {
  // The values go to a copy that replaces the table only when the whole file has loaded: a
  // load cancelled or failed halfway leaves the open project as it was.
  ParameterTable::Values staged = table.AllValues();
  if (!ReadProjectText(bytes, table, staged, pass)) return false;
  if (pass == Pass::Apply) table.SetAllValues(staged);
  return true;
}

bool ProjectLoader::ReadProjectText(const std::string& bytes, const ParameterTable& table,
                                    ParameterTable::Values& values, Pass pass) {
  slots_.fill({});
  abort_ = false;
  ProjectReaderState state;
  const CodeIndex byCode = IndexByCode(table);
  bool applicationSeen = false, powerSeen = false, currencySeen = false;
  driveModel_ = {};  // a file without the lines is a project on the cube law
  ProgramSettings& settings = ws_.settings;
  int lineNumber = 0;
  size_t pos = 0;
  while (pos < bytes.size()) {
    if (abort_) return false;
    size_t end = bytes.find('\n', pos);
    if (end == std::string::npos) end = bytes.size();
    std::string_view line(bytes.data() + pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++lineNumber;

    const LineClass lineClass = ClassifyProjectLine(line, state);
    switch (lineClass) {
      case LineClass::ParameterValue:
        if (pass == Pass::Apply) ApplyParameter(state, table, byCode, values);
        break;
      case LineClass::Information:
        slots_[state.informationLines - 1] = state.remembered;
        break;
      case LineClass::Malformed:
      case LineClass::ZeroParameterNumber:
        platform_.Beep();
        Confirm(MessageKind::Confirmation,
                HolderTexts().GetText("IDS_21") + std::to_string(lineNumber) + " !");
        break;
      case LineClass::ApplicationFan:
      case LineClass::ApplicationPump:
      case LineClass::ApplicationCoolingTower:
        applicationSeen = true;
        application_ = lineClass == LineClass::ApplicationFan    ? ApplicationType::Fan
                       : lineClass == LineClass::ApplicationPump ? ApplicationType::Pump
                                                                 : ApplicationType::CoolingTower;
        break;
      case LineClass::PowerKw:
      case LineClass::PowerHp:
        powerSeen = true;
        settings.powerUnitIsKw = lineClass == LineClass::PowerKw;
        break;
      case LineClass::Currency0:
      case LineClass::Currency1:
      case LineClass::Currency2:
      case LineClass::Currency3:
        currencySeen = true;
        settings.currencySelection = int(lineClass) - int(LineClass::Currency0);
        break;
      case LineClass::StaticHead:
        driveModel_.staticHeadPercent = state.number;
        break;
      case LineClass::PartLoad:
        driveModel_.partLoad = state.number == 1;
        break;
      case LineClass::CustomCurrency:
        settings.customCurrency =
            CutCharacters(state.remembered, ProgramSettings::kCustomCurrencyLength);
        break;
      default:
        break;
    }
  }
  if (abort_) return false;

  if (!(applicationSeen && powerSeen && currencySeen)) {
    const TextTable& texts = HolderTexts();
    const std::pair<bool, const char*> missing[] = {
        {applicationSeen, "IDS_25"}, {powerSeen, "IDS_26"}, {currencySeen, "IDS_27"}};
    for (const auto& [seen, key] : missing)
      if (!seen) messages_.Show(texts, MessageKind::Error, texts.GetText(key), MessageButtons::Ok);
    return false;
  }
  if (pass == Pass::Apply) Apply();
  return true;
}

void ProjectLoader::Apply() {
  for (int i = 0; i < 10; ++i) ws_.customer[i] = slots_[i];
  ws_.driveModel = driveModel_;
  ProgramSettings& s = ws_.settings;
  s.SetCustomTitle(1, slots_[10]);
  s.SetCustomTitle(2, slots_[11]);

  ConfigFields& f = ws_.configFields;
  s.DeriveCurrency(HolderTexts(), ProgramSettings::kHolderCurrencyKeys);
  if (s.currencySelection == 3) f.currCustom = s.customCurrency;
  s.currencySymbol = CutCharacters(s.currencySymbol, 10);
  s.subUnitLabel = CutCharacters(s.subUnitLabel, 10);
  f.currencyButton = s.currencySelection;
  f.kw = s.powerUnitIsKw;

  StoreRecords(store_).WriteProjectUnits(s);
}

}  // namespace wattora

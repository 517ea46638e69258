#include "persistence/settings_operations.h"

#include <cmath>
#include <cstdio>

#include "core/entryrules.h"
#include "core/texttable.h"

namespace wattora {

namespace {

const TextTable& DialogTexts() {
  return TextTable::ForWindow("TMULTIP");
}

constexpr const char* kFlagNames[7] = {"L1", "L2", "L3", "L4", "L5", "L6", "L7"};
constexpr bool kFlagDefaults[7] = {true, true, false, false, false, true, false};

}  // namespace

std::string MultiplierName(Curve curve, int point) {
  return std::string(EfficiencyCurves::Name(curve)) + std::to_string(100 - 10 * point);
}

void SettingsOperations::ReadMultipliers() {
  for (int c = 0; c < kCurveCount; ++c) {
    const Curve curve = static_cast<Curve>(c);
    for (int i = 0; i < kFlowPoints; ++i) {
      const std::string name = MultiplierName(curve, i);
      const double fallback = EfficiencyCurves::DefaultValue(curve, i);
      double value = fallback;
      // A missing value takes the default number itself, whatever the locale separators.
      if (store_.Has("EFF", name)) {
        const ParsedNumber n = ParseLocaleNumber(store_.ReadText("EFF", name, ""), ws_.separators);
        // A stored value outside the multiplier's range is clamped as the dialog's exit
        // check does, so no parameter, field or file ever holds one.
        if (n.valid)
          value =
              ClampToRange(n.value, ws_.parameters[CurveParameter{curve, i}.Number()], fallback);
        else
          store_.WriteText("EFF", name, EfficiencyCurves::DefaultText(curve, i));
      }
      ws_.curves[curve][i] = value;
    }
  }
}

void SettingsOperations::ReadSelectionFlags() {
  // Read and kept for the layout; the estimation does not use them.
  store_.ReadFlag("EFF", "DAMPER", true);
  store_.ReadFlag("EFF", "INLETVANE", true);
  store_.ReadFlag("EFF", "VALVE", true);
  ws_.settings.custom1Selected = store_.ReadFlag("EFF", "CUSTOM1", false);
  ws_.settings.custom2Selected = store_.ReadFlag("EFF", "CUSTOM2", false);
}

void SettingsOperations::ReadReportTexts() {
  ProgramSettings& s = ws_.settings;
  ConfigFields& f = ws_.configFields;
  s.logoFile = store_.ReadText("CUSTOMREP", "LOGOFN", "");
  f.logoFile = s.logoFile;
  f.closingLine1 = store_.ReadText("CUSTOMREP", "CL1", "");
  f.closingLine2 = store_.ReadText("CUSTOMREP", "CL2", "");
  s.closingLine1 = CutCharacters(f.closingLine1, ProgramSettings::kClosingLineLength);
  s.closingLine2 = CutCharacters(f.closingLine2, ProgramSettings::kClosingLineLength);
}

void SettingsOperations::ReadReportFlags() {
  for (int k = 0; k < 7; ++k)
    ws_.settings.reportFlags[k] = store_.ReadFlag("PROGRAM", kFlagNames[k], kFlagDefaults[k]);
}

void SettingsOperations::ReadUserBlocks() {
  ws_.configFields.preparedBy = records_.PreparedBy();
  ws_.configFields.companyInfo = records_.CompanyInfo();
}

void SettingsOperations::ReadUnitsAndCurrency() {
  ProgramSettings& s = ws_.settings;
  ConfigFields& f = ws_.configFields;
  f.kw = store_.ReadFlag("PROGRAM", "PS", true);
  s.powerUnitIsKw = f.kw;
  s.customCurrency =
      CutCharacters(store_.ReadText("PROGRAM", "CC", "-"), ProgramSettings::kCustomCurrencyLength);
  f.currCustom = s.customCurrency;
  f.currencyButton = -1;
  int selection = store_.ReadInteger("PROGRAM", "CS", 0);
  if (selection < 0 || selection > 3) {
    store_.WriteText("PROGRAM", "CS", "0");
    selection = 0;
  }
  s.currencySelection = selection;
  f.currencyButton = selection;
  s.DeriveCurrency(DialogTexts());
}

void SettingsOperations::ShowCurvesInFields() {
  for (int c = 0; c < kCurveCount; ++c)
    for (int i = 0; i < kFlowPoints; ++i)
      ws_.configFields.curveText[c][i] = FormatFixed(ws_.curves.values[c][i], 3, ws_.separators);
}

void SettingsOperations::Load_OPT2() {
  Set_Fields(FieldDirection::ToFields);
  store_.Open();
  ReadMultipliers();
  ReadSelectionFlags();
  ws_.configFields.cust1Select = ws_.settings.custom1Selected;
  ws_.configFields.cust2Select = ws_.settings.custom2Selected;
  const TextTable& texts = DialogTexts();
  ws_.settings.SetCustomTitle(1, store_.ReadText("EFF", "CUSTOM1TITLE", texts.GetText("IDS_164")));
  ws_.settings.SetCustomTitle(2, store_.ReadText("EFF", "CUSTOM2TITLE", texts.GetText("IDS_165")));
  ws_.configFields.customTitle1 = ws_.settings.custom1Title;
  ws_.configFields.customTitle2 = ws_.settings.custom2Title;
  ReadReportTexts();
  ReadReportFlags();
  ws_.configFields.reportFlags = ws_.settings.reportFlags;
  ReadUserBlocks();
  ReadUnitsAndCurrency();
  ReadEconomics();
  store_.Close();
  ShowCurvesInFields();
  Save_Opt();
  Set_Fields(FieldDirection::ToParameters);
}

void SettingsOperations::Load_OPT() {
  store_.Open();
  // The curves come from the project's parameters below; reading the stored multipliers only
  // repairs unreadable ones, and a snapshot holds only what a full reading already repaired.
  if (!store_.IsSnapshot()) ReadMultipliers();
  const ParameterTable& p = ws_.parameters;
  for (int c = 0; c < kCurveCount; ++c)
    for (int i = 0; i < kFlowPoints; ++i)
      ws_.curves.values[c][i] = p.Value(CurveParameter{static_cast<Curve>(c), i}.Number());
  ReadSelectionFlags();
  ws_.settings.custom1Selected = std::nearbyint(p.Value(71)) > 0;
  ws_.settings.custom2Selected = std::nearbyint(p.Value(72)) > 0;
  ws_.configFields.cust1Select = ws_.settings.custom1Selected;
  ws_.configFields.cust2Select = ws_.settings.custom2Selected;
  // The hidden lists follow too: left stale, a cancelled dialog would write them back into
  // parameters 71 and 72 and drop the project's custom controls.
  ws_.configFields.cst01 = ws_.settings.custom1Selected ? 1 : 0;
  ws_.configFields.cst02 = ws_.settings.custom2Selected ? 1 : 0;
  ReadReportTexts();
  ReadReportFlags();
  ReadUserBlocks();
  ReadUnitsAndCurrency();
  ReadEconomics();
  store_.Close();
}

void SettingsOperations::ReadEconomics() {
  EconomicsSettings& e = ws_.settings.economics;
  const EconomicsSettings defaults;
  // Written with a decimal point whatever the language; an unreadable value keeps its default.
  const auto number = [this](const char* name, double fallback) {
    const std::string text = store_.ReadText("ECONOMICS", name, "");
    size_t used = 0;
    const double value = text.empty() ? fallback : ReadDotNumber(text, &used);
    return used > 0 && used == text.size() ? value : fallback;
  };
  e.periodYears = int(std::lround(number("PERIOD", defaults.periodYears)));
  e.discountPercent = number("DISCOUNT", defaults.discountPercent);
  e.escalationPercent = number("ESCALATION", defaults.escalationPercent);
  e.emissionFactor = number("EMISSION", defaults.emissionFactor);
  e.reportPage = store_.ReadFlag("ECONOMICS", "REPORTPAGE", defaults.reportPage);
  e.Clamp();
}

void SettingsOperations::SaveEconomics(const EconomicsSettings& requested) {
  EconomicsSettings e = requested;
  e.Clamp();
  const auto text = [](double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", v);
    std::string s = buffer;
    for (char& c : s)
      if (c == ',') c = '.';  // a C library under a comma locale
    return s;
  };
  store_.Open();
  store_.WriteInteger("ECONOMICS", "PERIOD", e.periodYears);
  store_.WriteText("ECONOMICS", "DISCOUNT", text(e.discountPercent));
  store_.WriteText("ECONOMICS", "ESCALATION", text(e.escalationPercent));
  store_.WriteText("ECONOMICS", "EMISSION", text(e.emissionFactor));
  store_.WriteFlag("ECONOMICS", "REPORTPAGE", e.reportPage);
  store_.Close();
  ws_.settings.economics = e;
}

void SettingsOperations::Save_Opt() {
  ProgramSettings& s = ws_.settings;
  ConfigFields& f = ws_.configFields;
  store_.Open();
  for (int c = 0; c < kCurveCount; ++c) {
    const Curve curve = static_cast<Curve>(c);
    for (int i = 0; i < kFlowPoints; ++i)
      store_.WriteText("EFF", MultiplierName(curve, i), f.curveText[c][i]);
    for (int i = 0; i < kFlowPoints; ++i)
      ws_.curves[curve][i] = ParseLocaleNumber(f.curveText[c][i], ws_.separators).value;
  }
  store_.WriteText("EFF", "CUSTOM1TITLE", f.customTitle1);
  store_.WriteText("EFF", "CUSTOM2TITLE", f.customTitle2);
  s.SetCustomTitle(1, f.customTitle1);
  s.SetCustomTitle(2, f.customTitle2);
  store_.WriteFlag("EFF", "DAMPER", f.damper);
  store_.WriteFlag("EFF", "INLETVANE", f.inletVane);
  store_.WriteFlag("EFF", "VALVE", f.valve);
  s.damperSelected = f.damper;
  s.inletVaneSelected = f.inletVane;
  s.valveSelected = f.valve;
  store_.WriteFlag("EFF", "CUSTOM1", f.cust1Select);
  store_.WriteFlag("EFF", "CUSTOM2", f.cust2Select);
  s.custom1Selected = f.cust1Select;
  s.custom2Selected = f.cust2Select;
  for (int k = 0; k < 7; ++k) store_.WriteFlag("PROGRAM", kFlagNames[k], f.reportFlags[k]);
  store_.WriteFlag("PROGRAM", "PS", f.kw);
  s.powerUnitIsKw = f.kw;

  const int selection = f.currencyButton >= 0 && f.currencyButton <= 3 ? f.currencyButton : 0;
  store_.WriteInteger("PROGRAM", "CS", selection);
  s.currencySelection = selection;
  if (selection == 3)
    s.customCurrency = CutCharacters(f.currCustom, ProgramSettings::kCustomCurrencyLength);
  s.DeriveCurrency(DialogTexts());
  if (selection == 3) s.currencySymbol = CutCharacters(f.currCustom, 10);
  store_.WriteText("PROGRAM", "CC", f.currCustom);

  s.reportFlags = f.reportFlags;
  store_.WriteText("CUSTOMREP", "LOGOFN", f.logoFile);
  s.logoFile = f.logoFile;
  store_.WriteText("CUSTOMREP", "CL1", f.closingLine1);
  store_.WriteText("CUSTOMREP", "CL2", f.closingLine2);
  s.closingLine1 = CutCharacters(f.closingLine1, ProgramSettings::kClosingLineLength);
  s.closingLine2 = CutCharacters(f.closingLine2, ProgramSettings::kClosingLineLength);
  store_.WriteText("USER", "PREP", ToStoredLines(f.preparedBy));
  store_.WriteText("USER", "CPINFO", ToStoredLines(f.companyInfo));
  store_.Close();

  ws_.parameters.SetValue(71, s.custom1Selected ? 1 : 0);
  ws_.parameters.SetValue(72, s.custom2Selected ? 1 : 0);
  f.cst01 = s.custom1Selected ? 1 : 0;
  f.cst02 = s.custom2Selected ? 1 : 0;
}

void SettingsOperations::SET_DEFAULT() {
  ws_.curves.ResetToDefaults();
  ShowCurvesInFields();
  ConfigFields& f = ws_.configFields;
  f.cust1Select = f.cust2Select = false;
  f.cst01 = f.cst02 = 0;
  ws_.settings.custom1Selected = ws_.settings.custom2Selected = false;
  ws_.settings.custom1Title.clear();
  ws_.settings.custom2Title.clear();
  f.customTitle1.clear();
  f.customTitle2.clear();
}

void SettingsOperations::Set_Fields(FieldDirection direction) {
  ParameterTable& p = ws_.parameters;
  ConfigFields& f = ws_.configFields;
  for (int n = CurveParameter::kFirst; n <= CurveParameter::kLast; ++n) {
    std::string& field = f.CurveFieldOf(n);
    if (direction == FieldDirection::ToFields)
      field = FormatFixed(p.Value(n), p[n].Decimals(), ws_.separators);
    else
      p.SetValue(n, static_cast<float>(ParseLocaleNumber(field, ws_.separators).value));
  }
  if (direction == FieldDirection::ToFields) {
    f.cst01 = static_cast<int>(std::nearbyint(p.Value(71)));
    f.cst02 = static_cast<int>(std::nearbyint(p.Value(72)));
  } else {
    p.SetValue(71, static_cast<float>(f.cst01));
    p.SetValue(72, static_cast<float>(f.cst02));
  }
}

}  // namespace wattora

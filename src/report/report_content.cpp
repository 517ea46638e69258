#include "report/report_content.h"

#include "core/parameters.h"
#include "core/product.h"
#include "core/texttable.h"
#include "report/report_template.h"

namespace wattora {

namespace {

constexpr const char* kFlowSuffix[kFlowPoints] = {"100", "90", "80", "70", "60",
                                                  "50",  "40", "30", "20", "10"};

std::string Two(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

// Rule K: the customer block, one line per non-empty source; the e-mail address is not printed.
std::string CustomerBlock(const CustomerInfo& c, const TextTable& texts) {
  std::string block;
  const auto line = [&block](const std::string& text) {
    if (text.empty()) return;
    if (!block.empty()) block += '\n';
    block += text;
  };
  line(c[Companyfor]);
  if (!c[PREPFOR].empty()) line(c[Titlefor].empty() ? c[PREPFOR] : c[Titlefor] + " " + c[PREPFOR]);
  line(c[AddressFor]);
  line(c[ZipFor]);
  line(c[CountryFor]);
  const std::string tel = texts.GetText("IDS_364"), fax = texts.GetText("IDS_365");
  if (!c[Telfor].empty() && !c[Faxfor].empty())
    line(tel + c[Telfor] + " / " + fax + c[Faxfor]);
  else if (!c[Telfor].empty())
    line(tel + c[Telfor]);
  else if (!c[Faxfor].empty())
    line(fax + c[Faxfor]);
  return block;
}

ObjectContent Shown(std::string text, bool visible) {
  ObjectContent content;
  content.text = std::move(text);
  content.visible = visible;
  return content;
}

ObjectContent Picture(std::string file, bool visible,
                      ObjectContent::Source source = ObjectContent::Source::UserFile) {
  ObjectContent content;
  content.visible = visible;
  content.picture = std::move(file);
  content.source = source;
  return content;
}

void Mirror(ReportContent& content, const std::string& name, const ResultSlot& slot,
            const std::string& valueName) {
  content[name] = Shown(slot.name, slot.nameVisible);
  content[valueName] = Shown(slot.value, slot.valueVisible);
}

}  // namespace

std::string GraphPicturePath(const std::string& folder, int n) {
  return folder + "/VODUZ_EE" + std::to_string(n) + ".WMF";
}

ReportContent BuildReportContent(const ReportSources& in) {
  const EnergyEstimate& e = *in.estimate;
  const ProgramSettings& s = *in.settings;
  const TextTable& t = *in.texts;
  const Separators& sep = in.separators;
  const auto fixed = [&sep](long double value, int decimals) {
    return FormatFixed(value, decimals, sep);
  };
  const auto caption = [&t](const char* label) { return t.Caption(label); };
  ReportContent c;

  // Mirrored captions of the estimation window's labels.
  c["PROJECTNM01"].text = caption("PROJECTNM01A");
  c["LBLAH01"].text = caption("LBLAH01A") + " :";
  for (int n = 1; n <= 9; ++n)
    c["HDR0" + std::to_string(n)].text = caption(("HDR0" + std::to_string(n) + "A").c_str());
  for (int n = 1; n <= 6; ++n)
    c["FLD0" + std::to_string(n)].text = caption(("FLD0" + std::to_string(n) + "A").c_str());
  c["PAGELBL01"].text = caption("PAGELBL01A");
  c["PAGELBL02"].text = caption("PAGELBL01A");

  // The results section: exactly the slots of the results page.
  const ResultsDisplay& r = in.results;
  for (int k = 0; k < 6; ++k) {
    const std::string name = "COMPARE_SYSTEM_" + Two(k + 1);
    Mirror(c, name, r.cost[k], name + "C");
  }
  for (int k = 0; k < 5; ++k) {
    const std::string name = "COMPARE_SYSTEM_" + Two(k + 1) + "S";
    Mirror(c, name, r.savings[k], "COMPARE_SYSTEM_" + Two(k + 1) + "CS");
    Mirror(c, "PAYBACK_SYSTEM_" + Two(k + 1), r.payback[k], "SYSTEM_" + Two(k + 1) + "_PAYBACK");
  }

  // Rules C and P, at most the length the dialog allows whatever the store holds.
  c["COMPANY_INFO_FIELD"].text = CutCharacters(in.companyInfo, ProgramSettings::kReportBlockLength);
  c["PREPBY_INFO_FIELD"].text = CutCharacters(in.preparedBy, ProgramSettings::kReportBlockLength);
  // Rule K.
  const bool customer = s.reportFlags[0];
  c["TO_Field"].visible = customer;  // the label is the template's
  c["TO_Field"].templateText = true;
  c["CUSTOMER_INFO_FIELD"].text = customer ? CustomerBlock(*in.customer, t) : std::string();

  c["MAIN_LOGO"] = Picture("", s.reportFlags[1], ObjectContent::Source::Title);
  if (in.application == ApplicationType::Fan || in.application == ApplicationType::Pump)
    c["APPLICATION_TYPE"].text =
        t.GetText(in.application == ApplicationType::Fan ? "IDS_342" : "IDS_343");
  c["PROJECT_NO_FIELD"].text = (*in.customer)[PROJECTNAME];

  // The product of the three whole numbers: 24 x 7 x 52 prints 8736, not the computation's 8760.
  const double hours = double(e.hoursPerDay) * e.daysPerWeek * e.weeksPerYear;
  c["HOURS_OF_OPERATION"].text = fixed(hours, 0) + " " + t.GetText("IDS_360");
  const std::string power = t.GetText(s.powerUnitIsKw ? "IDS_234" : "IDS_235");
  // Typed values are rounded as typed: 7,5 cents is "0,08", not the binary 0.0749999.
  c["KWHR_FIELD"].text = s.currencySymbol + " " + fixed(TypedDecimal(e.costPerKwh), 2);
  c["MTRHP_FIELD"].text = fixed(TypedDecimal(e.motorPower), 1) + " " + power;
  c["MTREFF_FIELD"].text = fixed(TypedDecimal(e.motorEfficiency, 2), 1) + " %";
  c["VFDEFF_FIELD"].text = fixed(TypedDecimal(e.driveEfficiency, 2), 1) + " %";
  c["INCENTIVE_FIELD"].text =
      fixed(TypedDecimal(e.incentive), 1) + " " + s.currencySymbol + "/" + power;
  c["VFDCOST_FIELD"].text = s.currencySymbol + " " + fixed(e.driveCost, 0);

  // Rule D.
  if (in.application == ApplicationType::Fan || in.application == ApplicationType::Pump) {
    for (int i = 0; i < kFlowPoints; ++i) {
      const int p = e.dutyPercent[i];
      // Whole hours times a whole percentage, divided exactly: 0,35 h rounds to 0,4.
      c[std::string("TIMEH_") + kFlowSuffix[i]].text =
          fixed((long double)(hours * p) / 100.0L, 1) + t.GetText("IDS_377");
      c[std::string("TIMEP_") + kFlowSuffix[i]].text = fixed(p, 0) + " %";
    }
  }

  // Rule L: the logo depends on L3 alone; a missing or unreadable file is hidden by the loader.
  if (s.reportFlags[2]) c["COMPANY_LOGO_FIELD"] = Picture(s.logoFile, true);
  // Rule G.
  for (int n = 1; n <= 3; ++n)
    c["ENERGY_PICTURE" + std::to_string(n)] =
        Picture(GraphPicturePath(in.pictureFolder, n), true, ObjectContent::Source::Graph);

  c["PRINT_TITLE_FIELD"].text = kProgramTitle;
  c["PRINT_TITLE_FIELD2"].text = kProgramTitle;
  c["Memo29"].text = "1";
  c["Memo32"].text = "2";
  return c;
}

bool CheckReportContent(const ReportContent& content, const ReportTemplate& layout,
                        FatalErrorSink& sink) {
  for (const auto& [name, value] : content) {
    if (layout.Find(name)) continue;
    sink.Fatal("REPORT OBJECT MISSING : " + name);
    return false;
  }
  return true;
}

}  // namespace wattora

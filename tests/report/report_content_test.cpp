// The report's content rules, from the edge cases that matter.
#include <gtest/gtest.h>

#include <optional>

#include "report/headless_report.h"
#include "report/report_template.h"
#include "report_fixture.h"

namespace wattora::testing {
namespace {

const std::string& Text(const ReportContent& c, const char* name) {
  return c.at(name).text;
}

TEST(ReportContentTest, WorkedFanExampleOnPageOne) {
  ReportFixture f;
  f.ws.customer[PROJECTNAME] = "Hall B";
  const ReportContent c = f.Content();
  EXPECT_EQ(Text(c, "APPLICATION_TYPE"), "Application Ventilateur");
  EXPECT_EQ(Text(c, "PROJECT_NO_FIELD"), "Hall B");
  EXPECT_EQ(Text(c, "PROJECTNM01"), "Nom du projet :");
  EXPECT_EQ(Text(c, "LBLAH01"), "Nombre annuel d'heures d'utilisation :");
  EXPECT_EQ(Text(c, "KWHR_FIELD"), "€ 0,10");  // 10 cents per kWh
  EXPECT_EQ(Text(c, "MTRHP_FIELD"), "150,0 kW");
  EXPECT_EQ(Text(c, "MTREFF_FIELD"), "95,0 %");
  EXPECT_EQ(Text(c, "VFDCOST_FIELD"), "€ " + Grouped("12", "000"));
  EXPECT_EQ(Text(c, "INCENTIVE_FIELD"), "0,0 €/kW");
  // The results section is the results page's: cheapest first, then savings and paybacks.
  EXPECT_EQ(Text(c, "COMPARE_SYSTEM_01C"), "€ " + Grouped("30", "483"));
  EXPECT_EQ(Text(c, "COMPARE_SYSTEM_04C"), "€ " + Grouped("138", "316"));
  EXPECT_EQ(Text(c, "COMPARE_SYSTEM_01CS"), "€ " + Grouped("107", "833"));
  EXPECT_EQ(Text(c, "SYSTEM_01_PAYBACK"), "0,111 Années");
  EXPECT_EQ(Text(c, "SYSTEM_03_PAYBACK"), "0,268 Années");
  EXPECT_FALSE(c.at("COMPARE_SYSTEM_05").visible) << "no custom control selected";
  EXPECT_FALSE(c.at("COMPARE_SYSTEM_04S").visible);
  EXPECT_EQ(Text(c, "Memo29"), "1");
  EXPECT_EQ(Text(c, "Memo32"), "2");
  EXPECT_EQ(Text(c, "PRINT_TITLE_FIELD2"), "Vantrel Wattora VV");
}

TEST(ReportContentTest, AnnualHoursAreTheProductOfTheThreeEntries) {
  ReportFixture f;
  for (int n = 10; n <= 19; ++n) f.ws.parameters.SetValue(n, n == 10 ? 100 : 0);
  const ReportContent c = f.Content();
  EXPECT_EQ(Text(c, "HOURS_OF_OPERATION"), Grouped("8", "736") + " Heures");
  EXPECT_EQ(Text(c, "TIMEH_100"), Grouped("8", "736") + ",0H");
  EXPECT_EQ(Text(c, "TIMEP_100"), "100 %");
  for (const char* n : {"90", "50", "10"}) {
    EXPECT_EQ(Text(c, ("TIMEH_" + std::string(n)).c_str()), "0,0H") << n;
    EXPECT_EQ(Text(c, ("TIMEP_" + std::string(n)).c_str()), "0 %") << n;
  }
}

// Typed values whose exact decimal sits on a rounding half round up as typed, not as the
// binary double just below them.
TEST(ReportContentTest, TypedValuesOnAHalfRoundAsTyped) {
  const struct {
    int parameter;
    float value;
    const char* field;
    const char* shown;
  } cases[] = {
      {4, 7.5f, "KWHR_FIELD", "€ 0,08"},     {4, 2.5f, "KWHR_FIELD", "€ 0,03"},
      {4, 10.5f, "KWHR_FIELD", "€ 0,11"},    {4, 12.0f, "KWHR_FIELD", "€ 0,12"},
      {6, 93.25f, "MTREFF_FIELD", "93,3 %"}, {6, 80.05f, "MTREFF_FIELD", "80,1 %"},
      {5, 10.25f, "MTRHP_FIELD", "10,3 kW"}, {8, 0.25f, "INCENTIVE_FIELD", "0,3 €/kW"},
  };
  for (const auto& c : cases) {
    ReportFixture f;
    f.ws.parameters.SetValue(c.parameter, c.value);
    EXPECT_EQ(Text(f.Content(), c.field), c.shown) << c.parameter << " = " << c.value;
  }
  // 35 hours a year, 99 % and 1 %: 34,65 h and 0,35 h.
  ReportFixture f;
  f.ws.parameters.SetValue(1, 7);
  f.ws.parameters.SetValue(2, 5);
  f.ws.parameters.SetValue(3, 1);
  for (int n = 10; n <= 19; ++n) f.ws.parameters.SetValue(n, n == 10 ? 99 : n == 11 ? 1 : 0);
  const ReportContent c = f.Content();
  EXPECT_EQ(Text(c, "TIMEH_100"), "34,7H");
  EXPECT_EQ(Text(c, "TIMEH_90"), "0,4H");
}

TEST(ReportContentTest, CustomerBlockFollowsFlagL1) {
  ReportFixture f;
  f.ws.customer[Telfor] = "01 23 45 67 89";
  f.ws.customer[EmailFor] = "jean@example.fr";
  ReportContent c = f.Content();
  EXPECT_EQ(Text(c, "CUSTOMER_INFO_FIELD"), "Tél. :01 23 45 67 89") << "no e-mail address";
  EXPECT_TRUE(c.at("TO_Field").visible);

  f.ws.customer[Titlefor] = "M.";
  f.ws.customer[PREPFOR] = "Dupont";
  f.ws.customer[Companyfor] = "Société <b>&Co</b>";
  f.ws.customer[Faxfor] = "09";
  c = f.Content();
  EXPECT_EQ(Text(c, "CUSTOMER_INFO_FIELD"),
            "Société <b>&Co</b>\nM. Dupont\nTél. :01 23 45 67 89 / Fax :09");

  f.ws.customer[PREPFOR].clear();  // a title without a name prints nothing
  f.ws.customer[Telfor].clear();
  c = f.Content();
  EXPECT_EQ(Text(c, "CUSTOMER_INFO_FIELD"), "Société <b>&Co</b>\nFax :09");

  f.ws.settings.reportFlags[0] = false;
  c = f.Content();
  EXPECT_EQ(Text(c, "CUSTOMER_INFO_FIELD"), "");
  EXPECT_FALSE(c.at("TO_Field").visible);
}

TEST(ReportContentTest, PumpShowsThePumpRowsOnly) {
  ReportFixture f(ApplicationType::Pump);
  const ReportContent c = f.Content();
  EXPECT_EQ(Text(c, "APPLICATION_TYPE"), "Application Pompe");
  for (const char* name : {"COMPARE_SYSTEM_01", "COMPARE_SYSTEM_02", "COMPARE_SYSTEM_03"})
    EXPECT_TRUE(c.at(name).visible) << name;
  EXPECT_FALSE(c.at("COMPARE_SYSTEM_04").visible);
  EXPECT_FALSE(c.at("COMPARE_SYSTEM_03S").visible);
  for (const auto& [name, content] : c)
    EXPECT_EQ(content.text.find("ventelles"), std::string::npos) << name << ": no inlet vanes";
}

TEST(ReportContentTest, EveryNamedObjectIsInTheTemplate) {
  ReportFixture f;
  const ReportContent c = f.Content();
  RecordingSink sink;
  const ReportTemplate& layout = EnergyReportTemplate(sink);
  EXPECT_TRUE(sink.messages.empty());
  EXPECT_TRUE(CheckReportContent(c, layout, sink));
  int pageTwo = 0;
  for (const ReportObject& o : layout.objects) pageTwo += o.page == 2;
  EXPECT_EQ(pageTwo, 8);

  ReportTemplate cut = layout;
  cut.objects.erase(cut.objects.begin() + 1);  // a table that lost an object
  EXPECT_FALSE(CheckReportContent(c, cut, sink));
  ASSERT_EQ(sink.messages.size(), 1u);
}

TEST(ReportContentTest, MalformedTemplateLinesAreNamed) {
  std::string error;
  EXPECT_TRUE(ParseReportTemplate("# only a comment\n\n", &error).has_value());
  for (const char* bad : {"1\tX\ttext\t1\t1\t1\t1\t10\t-\tL\t0\t-\n",     // 12 columns
                          "3\tX\ttext\t1\t1\t1\t1\t10\t-\tL\t0\t-\t-\n",  // no page 3
                          "1\tX\tcircle\t1\t1\t1\t1\t10\t-\tL\t0\t-\t-\n",
                          "1\tX\ttext\t1,5\t1\t1\t1\t10\t-\tL\t0\t-\t-\n"}) {
    EXPECT_FALSE(ParseReportTemplate(bad, &error).has_value()) << bad;
    EXPECT_EQ(error, "REPORT TEMPLATE LINE 1");
  }
}

}  // namespace
}  // namespace wattora::testing

namespace wattora::testing {
namespace {

// The drive model's line on page 2, below the graphs: absent on the cube law with the
// specified curves, naming the model and each published curve in use otherwise.
std::optional<std::string> DriveModelNote(ReportFixture& f) {
  f.Compute();
  const PreparedReport r = PrepareWorkspaceReport(f.ws, f.pictures.path().toStdString());
  for (const PreparedObject& p : r.pages[1])
    if (p.object->name == "DRIVE_MODEL_NOTE" && p.visible) return p.text.toStdString();
  return std::nullopt;
}

TEST(ReportContentTest, DriveModelLineOnlyWhenSomethingBeyondTheDefaultsIsUsed) {
  ReportFixture f;
  EXPECT_FALSE(DriveModelNote(f));

  f.ws.driveModel = {40, false};
  std::string note = DriveModelNote(f).value_or("");
  EXPECT_NE(note.find("hauteur statique de 40 %"), std::string::npos) << note;
  EXPECT_EQ(note.find("charge partielle"), std::string::npos) << note;

  f.ws.driveModel = {0, true};
  const PublishedCurve* vanes = Published().Curve("inlet_vanes_bi");
  ASSERT_NE(vanes, nullptr);
  f.ws.curves[Curve::IVE] = vanes->values;
  f.ws.curves[Curve::VAE] = Published().Curve("throttling_valve")->values;  // not a fan's
  note = DriveModelNote(f).value_or("");
  EXPECT_NE(note.find("charge partielle selon le DOE"), std::string::npos) << note;
  EXPECT_NE(note.find("Aubes d'entrée AF/BI (" + vanes->source + ")"), std::string::npos) << note;
  EXPECT_EQ(note.find("Vanne"), std::string::npos) << note;

  f.ws.driveModel = {};
  f.ws.project.application = ApplicationType::Pump;
  note = DriveModelNote(f).value_or("");
  EXPECT_NE(note.find("courbes publiées : Vanne d'étranglement"), std::string::npos) << note;
}

}  // namespace
}  // namespace wattora::testing

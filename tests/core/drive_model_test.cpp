#include "core/drive_model.h"

#include <gtest/gtest.h>

#include "core/economics.h"
#include "core/estimate.h"
#include "estimate_fixture.h"

namespace wattora {
namespace {

using testing::DefaultInputs;

EnergyEstimate Estimate(ApplicationType application, DriveModel model) {
  EstimateInputs in = DefaultInputs();
  in.driveModel = model;
  EnergyEstimate e;
  ComputeEstimate(application, in, e);
  return e;
}

// Without static head or part load every figure is today's, bit for bit.
TEST(DriveModel, TheDefaultModelGivesTodaysFiguresExactly) {
  for (ApplicationType application : {ApplicationType::Fan, ApplicationType::Pump}) {
    EnergyEstimate today;
    ComputeEstimate(application, DefaultInputs(), today);
    const EnergyEstimate e = Estimate(application, DriveModel{});
    for (int m = 0; m < kMethodCount; ++m) {
      EXPECT_EQ(e.power[m], today.power[m]) << m;
      EXPECT_EQ(e.hourlyCost[m], today.hourlyCost[m]) << m;
      EXPECT_EQ(e.annualTotal[m], today.annualTotal[m]) << m;
    }
  }
}

// The worked fan example (150 kW, 95 %, drive 97 %, 0.10 per kWh) with 40 % static head:
// 150 × q × (0.4 + 0.6 q²), computed by hand.
TEST(DriveModel, StaticHeadPowerAtEveryFlowLevel) {
  const EnergyEstimate e = Estimate(ApplicationType::Fan, DriveModel{40, false});
  const int drive = Index(ControlMethod::Drive);
  const double power[] = {150, 119.61, 94.08, 72.87, 55.44, 41.25, 29.76, 20.43, 12.72, 6.09};
  const double hourly[] = {16.28, 12.98, 10.21, 7.91, 6.02, 4.48, 3.23, 2.22, 1.38, 0.66};
  for (int i = 0; i < kFlowPoints; ++i) {
    EXPECT_NEAR(e.power[drive][i], power[i], 1e-9) << i;
    EXPECT_DOUBLE_EQ(e.hourlyCost[drive][i], hourly[i]) << i;
  }
  EXPECT_NEAR(e.annualTotal[drive], 49400.268, 1e-6);
  // At half flow the drive needs 2.2 times the cube law's power.
  EXPECT_NEAR(e.power[drive][5] / (150 * 0.125), 2.2, 1e-12);
  // The other methods keep their curves.
  const EnergyEstimate today = Estimate(ApplicationType::Fan, {});
  EXPECT_EQ(e.annualTotal[Index(ControlMethod::OutletDamper)],
            today.annualTotal[Index(ControlMethod::OutletDamper)]);
}

// 150 kW is about 201 hp: the 75-100 hp motor shape and the 200 hp drive row.
TEST(DriveModel, PartLoadCostsMoreAtLowFlowByThePublishedShapes) {
  const EnergyEstimate off = Estimate(ApplicationType::Fan, {});
  const EnergyEstimate on = Estimate(ApplicationType::Fan, DriveModel{0, true});
  const int drive = Index(ControlMethod::Drive);
  const double hourly[] = {16.28, 11.88, 8.42, 5.71, 3.87, 3.11, 2.00, 0.93, 0.29, 0.04};
  for (int i = 0; i < kFlowPoints; ++i) EXPECT_DOUBLE_EQ(on.hourlyCost[drive][i], hourly[i]) << i;
  EXPECT_EQ(on.hourlyCost[drive][0], off.hourlyCost[drive][0]);  // full load: as entered
  for (int i = 1; i < kFlowPoints - 1; ++i)
    EXPECT_GT(on.hourlyCost[drive][i], off.hourlyCost[drive][i]) << i;
  EXPECT_GT(on.annualTotal[drive], off.annualTotal[drive]);
  // No speed control runs at full load: unchanged.
  EXPECT_EQ(on.noControlAnnualCost, off.noControlAnnualCost);
}

// The energy figures follow the same efficiencies as the costs.
TEST(DriveModel, PartLoadEnergyMatchesItsCosts) {
  const EnergyEstimate off = Estimate(ApplicationType::Fan, {});
  const EnergyEstimate on = Estimate(ApplicationType::Fan, DriveModel{0, true});
  for (ControlMethod m : {ControlMethod::Drive, ControlMethod::OutletDamper}) {
    const MethodEnergy energy = EnergyOf(on, m, 1.0, 0);
    // Costs are rounded to the cent an hour: at most half a cent over 8 760 hours apart.
    EXPECT_NEAR(energy.annualKWh * 0.10, on.annualTotal[Index(m)], 0.005 * 8760) << Index(m);
    EXPECT_GE(energy.annualKWh, EnergyOf(off, m, 1.0, 0).annualKWh) << Index(m);
  }
  // The drive runs at low load for much of the year: it loses most.
  EXPECT_GT(EnergyOf(on, ControlMethod::Drive, 1.0, 0).annualKWh,
            EnergyOf(off, ControlMethod::Drive, 1.0, 0).annualKWh);
  EXPECT_EQ(EnergyOf(on, ControlMethod::NoSpeedControl, 1.0, 0).annualKWh,
            EnergyOf(off, ControlMethod::NoSpeedControl, 1.0, 0).annualKWh);
}

TEST(PublishedData, EveryCurveFollowsItsSourcesFormulaAtTheTenFlows) {
  const PublishedData& data = Published();
  ASSERT_GE(data.curves.size(), 6u);
  for (const PublishedCurve& c : data.curves) {
    for (int i = 0; i < kFlowPoints; ++i) {
      const double q = (10 - i) / 10.0;
      EXPECT_DOUBLE_EQ(c.values[size_t(i)], CurveValueAt(c.coefficients, q)) << c.key << " " << q;
      EXPECT_GT(c.values[size_t(i)], 0) << c.key;  // a zero would make the method unavailable
    }
    EXPECT_EQ(c.values[0], 1.0) << c.key;
  }
  // Values checked against the sources by hand.
  const struct {
    const char* key;
    int point;
    double value;
  } known[] = {{"vfd_ashrae", 5, 0.416},  // 0.5³ / (0.0013 + 0.0735 + 0.23765 − 0.012475)
               {"outlet_damper_doe2", 5, 0.162},  // DOE-2 discharge damper at half flow
               {"inlet_vanes_fc", 9, 0.004}};
  for (const auto& k : known) {
    ASSERT_NE(data.Curve(k.key), nullptr) << k.key;
    EXPECT_DOUBLE_EQ(data.Curve(k.key)->values[size_t(k.point)], k.value) << k.key;
  }
  for (const char* needed : {"outlet_damper_doe2", "inlet_vanes_bi", "inlet_vanes_fc",
                             "variable_pitch_axial", "throttling_valve", "riding_curve_bi"})
    EXPECT_NE(data.Curve(needed), nullptr) << needed;
}

TEST(PublishedData, MotorAndDriveShapes) {
  const PublishedData& data = Published();
  EXPECT_EQ(data.Motor(10).key, "motor_10hp");
  EXPECT_DOUBLE_EQ(data.Motor(10).At(0.2), 0.753);
  EXPECT_DOUBLE_EQ(data.Motor(0.5).At(0.15), (0.320 + 0.552) / 2);  // between two points
  EXPECT_DOUBLE_EQ(data.Motor(0.5).At(0.01), 0.320);                // held below the first
  EXPECT_EQ(data.Motor(5000).key, "motor_75_100hp");
  EXPECT_EQ(data.Drive(20).key, "vfd_20hp");
  EXPECT_DOUBLE_EQ(data.Drive(20).At(0.5), 0.95);
  EXPECT_EQ(data.Drive(15).key, "vfd_20hp");  // the smallest rated for it
  // Sizes entered in horsepower come back from kW a few ulps high: still their own row.
  for (double hp : {7.5, 30.0, 60.0}) {
    const volatile double kw = hp * 0.7457;  // as the estimate converts, not folded away
    const double back = kw / 0.7457;
    EXPECT_EQ(data.Drive(back).key, data.Drive(hp).key) << hp;
    EXPECT_EQ(data.Motor(back).key, data.Motor(hp).key) << hp;
  }
  EXPECT_EQ(data.Drive(30 * 0.7457 / 0.7457).key, "vfd_30hp");
  EXPECT_DOUBLE_EQ(MotorPartLoadFactor(10, 1.0), 1.0);
  EXPECT_DOUBLE_EQ(DrivePartLoadFactor(20, 1.0), 1.0);
}

TEST(PublishedData, ABadLineIsNamed) {
  const std::string motor = "motor\tm\tM\tMotor\tsrc\t5\t0.5 1.0\t0.8 1.0\n";
  const std::string drive = "drive\td\tD\tDrive\tsrc\t5\t0.5 1.0\t0.9 0.95\n";
  const std::string ten = "\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\n";
  const std::string curve = "curve\tc\tC\tCurve\tsrc\t0 0 0 1" + ten;
  PublishedData data;
  std::string error;
  EXPECT_TRUE(ReadPublishedData("# note\n" + curve + motor + drive, data, &error)) << error;
  const struct {
    std::string text;
    const char* why;
  } bad[] = {
      {"curve\tc\tC\tCurve\tsrc\t0 1\t1 1 1\n" + motor + drive, ":1: bad curve"},
      {curve + "motor\tm\tM\tMotor\tsrc\t5\t0.5 0.9\t0.8 1.0\n" + drive, ":2: bad part-load row"},
      {curve + motor + "fan\tx\tX\tX\tsrc\n", ":3: unknown kind fan"},
      {curve + motor, "are all needed"},
      {"curve\tc\tUn nom bien plus long que vingt-cinq\tCurve\tsrc\t0 0 0 1" + ten + motor + drive,
       "25 characters"},
  };
  for (const auto& b : bad) {
    EXPECT_FALSE(ReadPublishedData(b.text, data, &error)) << b.why;
    EXPECT_NE(error.find(b.why), std::string::npos) << error;
  }
}

TEST(PublishedData, MatchingCurveNamesWhatAProgramCurveHolds) {
  const PublishedCurve* damper = Published().Curve("outlet_damper_doe2");
  ASSERT_NE(damper, nullptr);
  EXPECT_EQ(MatchingCurve(damper->values), damper);
  std::array<double, kFlowPoints> changed = damper->values;
  changed[3] += 0.001;
  EXPECT_EQ(MatchingCurve(changed), nullptr);
}

}  // namespace
}  // namespace wattora

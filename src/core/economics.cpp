#include "core/economics.h"

#include <algorithm>
#include <cmath>

namespace wattora {

namespace {

// The electrical power of a method at flow level i, in kW: the shaft power its cost uses,
// through the motor (and the drive) efficiency.
long double ElectricalKW(const EnergyEstimate& e, ControlMethod m, int i, long double kw) {
  const long double shaft = e.power[Index(m)][i];
  if (e.partLoad) {
    const long double motor =
        static_cast<long double>(e.motorEfficiency) * e.motorFactor[Index(m)][i];
    if (m == ControlMethod::Drive)
      return shaft * kw /
             (motor * (static_cast<long double>(e.driveEfficiency) * e.driveFactor[i]));
    return shaft * kw / motor;
  }
  if (m == ControlMethod::Drive)
    return shaft * kw / (static_cast<long double>(e.motorEfficiency) * e.driveEfficiency);
  return shaft * kw / e.motorEfficiency;
}

double NetPresentValue(double investment, double savings, double growth, double rate, int years) {
  long double value = -investment;
  long double flow = savings;
  long double discount = 1;
  for (int t = 1; t <= years; ++t) {
    discount *= 1 + rate;
    value += flow / discount;
    flow *= 1 + growth;
  }
  return static_cast<double>(value);
}

// Whether NetPresentValue at `rate` is above nil. The search for the rate of return asks this
// some sixty times per row; in doubles the sum is quick, and when it stands clear of nil by
// far more than either computation can be off, its sign is the long computation's sign. Only
// the last few steps of the search, next to the root, compute the value itself.
bool ValueAboveNil(double investment, double savings, double growth, double rate, int years) {
  const double ratio = (1 + growth) / (1 + rate);  // the same factors the long one uses
  double factor = 1 / (1 + rate), sum = 0;
  for (int t = 1; t <= years; ++t) {
    sum += factor;
    factor *= ratio;
  }
  const double value = savings * sum - investment;
  // Each step is off by at most one rounding; this allows more than twice what all of them
  // could add up to.
  const double bound =
      (std::fabs(investment) + std::fabs(savings) * sum) * (8.0 * years + 16) * 0x1p-53;
  if (std::isfinite(value) && std::isfinite(bound) && std::fabs(value) > bound) return value > 0;
  return NetPresentValue(investment, savings, growth, rate, years) > 0;
}

}  // namespace

void EconomicsSettings::Clamp() {
  periodYears = std::clamp(periodYears, 1, 40);
  const auto clampOr = [](double v, double low, double high, double fallback) {
    return std::isfinite(v) ? std::clamp(v, low, high) : fallback;
  };
  discountPercent = clampOr(discountPercent, 0, 30, 5);
  escalationPercent = clampOr(escalationPercent, -10, 20, 2);
  emissionFactor = clampOr(emissionFactor, 0, 2, kDefaultEmissionFactor);
}

MethodEnergy EnergyOf(const EnergyEstimate& e, ControlMethod m, double kwPerPowerUnit,
                      double emissionFactor) {
  MethodEnergy out;
  out.method = m;
  out.available = e.IsAvailable(m);
  if (!out.available) return out;
  const long double kw = kwPerPowerUnit;
  long double kwh = 0, peak = 0;
  if (m == ControlMethod::NoSpeedControl) {
    const long double full = static_cast<long double>(e.motorPower) * kw / e.motorEfficiency;
    kwh = full * e.annualHours;
    peak = e.annualHours > 0 ? full : 0;
  } else {
    for (int i = 0; i < kFlowPoints; ++i) {
      const long double p = ElectricalKW(e, m, i, kw);
      kwh += p * e.flowHours[i];
      if (e.flowHours[i] > 0) peak = std::max(peak, p);
    }
  }
  out.annualKWh = static_cast<double>(kwh);
  out.peakKW = static_cast<double>(peak);
  out.annualCO2Tonnes = static_cast<double>(kwh * emissionFactor / 1000);
  return out;
}

LifeCycle ComputeLifeCycle(double investment, double annualSavings, const EconomicsSettings& s) {
  LifeCycle out;
  out.investment = investment;
  const int years = s.periodYears;
  const double rate = s.discountPercent / 100;
  const double growth = s.escalationPercent / 100;
  out.npv = NetPresentValue(investment, annualSavings, growth, rate, years);

  // Cumulative cash, and the discounted sum that pays the investment back.
  out.cumulativeNet.reserve(size_t(years) + 1);
  long double cumulative = -investment, discounted = 0, flow = annualSavings, discount = 1;
  out.cumulativeNet.push_back(static_cast<double>(cumulative));
  if (investment <= 0) out.discountedPaybackYears = 0.0;
  for (int t = 1; t <= years; ++t) {
    discount *= 1 + rate;
    const long double before = discounted;
    discounted += flow / discount;
    cumulative += flow;
    out.cumulativeNet.push_back(static_cast<double>(cumulative));
    if (!out.discountedPaybackYears && discounted >= investment && discounted > before)
      out.discountedPaybackYears =
          static_cast<double>((t - 1) + (investment - before) / (discounted - before));
    flow *= 1 + growth;
  }

  // The rate that makes the value nil exists only when the flows change sign once: money out
  // at year 0, money in afterwards (or the reverse).
  const bool signChange =
      (investment > 0 && annualSavings > 0) || (investment < 0 && annualSavings < 0);
  if (signChange) {
    // The value falls as the rate rises (rises, for the reverse flows): bisection on a range
    // that holds the root.
    const auto above = [&](double r) {
      return ValueAboveNil(investment, annualSavings, growth, r, years);
    };
    double low = -0.999999, high = 1.0;
    const bool falling = investment > 0;
    while (above(high) == falling && high < 1e9) high *= 2;
    if (above(low) == falling && above(high) != falling) {
      for (int k = 0; k < 200 && high - low > 1e-15; ++k) {
        const double mid = (low + high) / 2;
        if (above(mid) == falling)
          low = mid;
        else
          high = mid;
      }
      out.irr = (low + high) / 2;
    }
  }
  return out;
}

EnergyEconomics ComputeEconomics(const EnergyEstimate& e, const EstimateComparison& comparison,
                                 double kwPerPowerUnit, const EconomicsSettings& requested) {
  EnergyEconomics out;
  out.settings = requested;
  out.settings.Clamp();
  const double factor = out.settings.emissionFactor;
  out.investment = e.driveCost - e.incentive * e.motorPower;
  for (const CostRow& row : comparison.costRows)
    out.methods.push_back(EnergyOf(e, row.method, kwPerPowerUnit, factor));
  const MethodEnergy drive = EnergyOf(e, ControlMethod::Drive, kwPerPowerUnit, factor);
  for (const SavingsRow& row : comparison.savingsRows) {
    SavingsEconomics s;
    s.method = row.method;
    s.available = row.available && drive.available;
    if (s.available) {
      const MethodEnergy other = EnergyOf(e, row.method, kwPerPowerUnit, factor);
      s.annualSavings = row.savings;
      s.savedKWh = other.annualKWh - drive.annualKWh;
      s.savedCO2Tonnes = other.annualCO2Tonnes - drive.annualCO2Tonnes;
      s.life = ComputeLifeCycle(out.investment, row.savings, out.settings);
    }
    out.savings.push_back(std::move(s));
  }
  return out;
}

}  // namespace wattora

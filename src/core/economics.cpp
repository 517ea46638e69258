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

// Whether the rounding bounds below hold: for amounts next to the smallest doubles the bound
// itself would lose its digits (absurd entries, such as a cost of 1e-311).
bool BoundsHold(double investment, double savings) {
  return std::fabs(investment) >= 0x1p-900 && std::fabs(savings) >= 0x1p-900;
}

// NetPresentValue in doubles, and a bound on how far it can be off: each step is off by at most
// one rounding, and the bound allows more than twice what all of them could add up to. With
// kSlope, also its slope in the rate; the search's many calls do without.
struct QuickValue {
  double value, slope, bound;
  // Clear of nil by `margin` times the bound: the exact value has the same sign.
  bool ClearBy(double margin) const {
    return std::isfinite(value) && std::isfinite(bound) && std::fabs(value) > margin * bound;
  }
};

template <bool kSlope = false>
QuickValue QuickNetPresentValue(double investment, double savings, double growth, double rate,
                                int years) {
  const double discount = 1 / (1 + rate);
  const double ratio = (1 + growth) / (1 + rate);  // the same factors the long one uses
  double factor = discount, sum = 0, weighted = 0;
  for (int t = 1; t <= years; ++t) {
    sum += factor;
    if constexpr (kSlope) weighted += t * factor;
    factor *= ratio;
  }
  return {savings * sum - investment, -savings * weighted * discount,
          (std::fabs(investment) + std::fabs(savings) * sum) * (8.0 * years + 16) * 0x1p-53};
}

// Whether NetPresentValue at `rate` is above nil. The search for the rate of return asks this
// many times per row; in doubles the sum is quick, and when it stands clear of nil by far more
// than either computation can be off, its sign is the long computation's sign. Only the steps
// next to the root compute the value itself.
bool ValueAboveNil(double investment, double savings, double growth, double rate, int years) {
  if (BoundsHold(investment, savings)) {
    const QuickValue quick = QuickNetPresentValue(investment, savings, growth, rate, years);
    if (quick.ClearBy(1)) return quick.value > 0;
  }
  return NetPresentValue(investment, savings, growth, rate, years) > 0;
}

// Rates whose answer ValueAboveNil is known without asking: at and below `low` it answers as at
// the lowest rates, at and above `high` as at the highest.
struct KnownRates {
  double low = -HUGE_VAL, high = HUGE_VAL;
};

// The value of once-changing flows that grow by a positive factor is monotonic in the rate.
// Where its double sum stands clear of nil by twice its rounding bound, so does the exact value,
// and further from the root the exact value is further still, by a share of the sum's size that
// only grows: every computation ValueAboveNil may use answers that side there. Newton's method,
// kept inside a bracket, finds the root in a few sums, and two clear rates close beside it let the
// bisection, which decides the result to the last bit, compute only its last halvings.
KnownRates KnownRatesAroundRoot(double investment, double savings, double growth, int years) {
  KnownRates none;
  if (!(1 + growth > 0) || !BoundsHold(investment, savings)) return none;
  const double first = investment > 0 ? 1 : -1;  // the value's sign at low rates
  // The value, its slope, and whether it stands clear (1 on the low side, -1 on the other).
  struct Point {
    double value, slope;
    int side;
  };
  const auto at = [&](double rate) {
    const QuickValue q = QuickNetPresentValue<true>(investment, savings, growth, rate, years);
    return Point{q.value, q.slope, q.ClearBy(2) ? (q.value * first > 0 ? 1 : -1) : 0};
  };
  double low = -0.999999, high = 1.0;
  if (at(low).side != 1) return none;
  while (at(high).side == 1) {
    if (high >= 1e9) return none;
    low = high;
    high *= 2;
  }
  if (at(high).side != -1) return none;
  // The rate of an endless annuity that grows: the root lies a little below it.
  double rate = std::clamp(savings / investment + growth, low, high);
  for (int k = 0; k < 40; ++k) {
    const Point p = at(rate);
    if (p.side == 0) break;  // within the rounding of the root
    (p.side == 1 ? low : high) = rate;
    double next = rate - p.value / p.slope;
    // A step that leaves the bracket, or none at all, halves it instead.
    if (!(next > low && next < high)) next = low + (high - low) / 2;
    if (next == rate) break;
    rate = next;
  }
  // The nearest clear rates on either side of where the steps stopped.
  for (double step = 1e-13 * (1 + std::fabs(rate)); step < high - low; step *= 16)
    if (rate - step > low && at(rate - step).side == 1) {
      low = rate - step;
      break;
    }
  for (double step = 1e-13 * (1 + std::fabs(rate)); step < high - low; step *= 16)
    if (rate + step < high && at(rate + step).side == -1) {
      high = rate + step;
      break;
    }
  return {low, high};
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
    const bool falling = investment > 0;
    const KnownRates known = KnownRatesAroundRoot(investment, annualSavings, growth, years);
    const auto above = [&](double r) {
      if (r <= known.low) return falling;
      if (r >= known.high) return !falling;
      return ValueAboveNil(investment, annualSavings, growth, r, years);
    };
    double low = -0.999999, high = 1.0;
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

#include "core/drive_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "core/estimate.h"
#include "core/numbers.h"
#include "core/texttable.h"

namespace wattora {

const std::vector<EmbeddedTextFile>& EmbeddedDataFiles();

long double DrivePowerShare(long double q, int staticHeadPercent) {
  // Without static head the expression stays q·q·q, so every existing figure is unchanged
  // to the last bit.
  if (staticHeadPercent <= 0) return q * q * q;
  const long double h = staticHeadPercent / 100.0L;
  return q * (h + (1 - h) * q * q);
}

double PartLoadShape::At(double x) const {
  if (load.empty()) return 1;
  if (x <= load.front()) return efficiency.front();
  for (size_t i = 1; i < load.size(); ++i) {
    if (x <= load[i]) {
      const double t = (x - load[i - 1]) / (load[i] - load[i - 1]);
      return efficiency[i - 1] + t * (efficiency[i] - efficiency[i - 1]);
    }
  }
  return efficiency.back();
}

double CurveValueAt(const std::vector<double>& c, double q) {
  const auto poly = [&c](double x) {
    double sum = 0, power = 1;
    for (double coefficient : c) {
      sum += coefficient * power;
      power *= x;
    }
    return sum;
  };
  const double share = poly(q) / poly(1.0);
  const double value = share > 0 ? q * q * q / share : 1.0;
  return std::round(std::clamp(value, 0.001, 1.0) * 1000) / 1000;
}

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> out;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) out.push_back(part);
  return out;
}

bool Numbers(const std::string& text, std::vector<double>& out) {
  out.clear();
  for (const std::string& word : Split(text, ' ')) {
    if (word.empty()) continue;
    size_t used = 0;
    const double v = ReadDotNumber(word, &used);
    if (used != word.size() || !std::isfinite(v)) return false;
    out.push_back(v);
  }
  return !out.empty();
}

}  // namespace

bool ReadPublishedData(const std::string& text, PublishedData& data, std::string* error) {
  data = {};
  int number = 0;
  const auto fail = [&](const std::string& why) {
    if (error) *error = "published_curves.tsv:" + std::to_string(number) + ": " + why;
    return false;
  };
  for (std::string line : Split(text, '\n')) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = Split(line, '\t');
    if (f.size() < 5) return fail("too few columns");
    if (f[0] == "curve") {
      PublishedCurve c{f[1], f[2], f[3], f[4], {}, {}};
      std::vector<double> values;
      if (f.size() != 6 + kFlowPoints || !Numbers(f[5], c.coefficients)) return fail("bad curve");
      for (int i = 0; i < kFlowPoints; ++i) {
        if (!Numbers(f[6 + i], values) || values.size() != 1) return fail("bad curve value");
        c.values[size_t(i)] = values[0];
      }
      if (CutCharacters(c.shortName, 25) != c.shortName)
        return fail("short name longer than 25 characters");
      data.curves.push_back(std::move(c));
    } else if (f[0] == "motor" || f[0] == "drive") {
      PartLoadShape s{f[1], f[2], f[3], f[4], 0, {}, {}};
      std::vector<double> size;
      if (f.size() != 8 || !Numbers(f[5], size) || size.size() != 1 || !Numbers(f[6], s.load) ||
          !Numbers(f[7], s.efficiency) || s.load.size() != s.efficiency.size() ||
          !std::is_sorted(s.load.begin(), s.load.end()) || s.load.back() != 1.0 ||
          s.efficiency.back() <= 0)
        return fail("bad part-load row");
      s.horsepower = size[0];
      (f[0] == "motor" ? data.motors : data.drives).push_back(std::move(s));
    } else {
      return fail("unknown kind " + f[0]);
    }
  }
  const auto bySize = [](const PartLoadShape& a, const PartLoadShape& b) {
    return a.horsepower < b.horsepower;
  };
  std::stable_sort(data.motors.begin(), data.motors.end(), bySize);
  std::stable_sort(data.drives.begin(), data.drives.end(), bySize);
  if (data.curves.empty() || data.motors.empty() || data.drives.empty())
    return fail("curves, motors and drives are all needed");
  return true;
}

const PublishedData& Published() {
  static const PublishedData data = [] {
    PublishedData d;
    std::string error = "published_curves.tsv: missing";
    for (const EmbeddedTextFile& file : EmbeddedDataFiles())
      if (std::string(file.window) == "published_curves") {
        error.clear();
        ReadPublishedData(file.content, d, &error);
      }
    if (!error.empty()) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::abort();
    }
    return d;
  }();
  return data;
}

const PublishedCurve* PublishedData::Curve(const std::string& key) const {
  for (const PublishedCurve& c : curves)
    if (c.key == key) return &c;
  return nullptr;
}

namespace {
// A size entered in horsepower comes back from kW a few ulps off (30 hp → 30.000000000000004):
// it still belongs to the row of that size.
bool Covers(double rowHorsepower, double horsepower) {
  return horsepower <= rowHorsepower * (1 + 1e-9);
}
}  // namespace

const PartLoadShape& PublishedData::Motor(double horsepower) const {
  for (const PartLoadShape& m : motors)
    if (Covers(m.horsepower, horsepower)) return m;
  return motors.back();
}

const PartLoadShape& PublishedData::Drive(double horsepower) const {
  for (const PartLoadShape& d : drives)
    if (Covers(d.horsepower, horsepower)) return d;
  return drives.back();
}

const PublishedCurve* MatchingCurve(const std::array<double, kFlowPoints>& values) {
  for (const PublishedCurve& c : Published().curves) {
    bool same = true;
    for (int i = 0; i < kFlowPoints && same; ++i)
      same = std::fabs(values[size_t(i)] - c.values[size_t(i)]) < 5e-7;
    if (same) return &c;
  }
  return nullptr;
}

double MotorPartLoadFactor(double motorHorsepower, double load) {
  const PartLoadShape& s = Published().Motor(motorHorsepower);
  return s.At(load) / s.At(1.0);
}

double DrivePartLoadFactor(double motorHorsepower, double load) {
  const PartLoadShape& s = Published().Drive(motorHorsepower);
  return s.At(load) / s.At(1.0);
}

std::string DriveModelNote(const DriveModel& model, const EfficiencyCurves& curves,
                           const ProgramSettings& settings, ApplicationType application,
                           const TextTable& texts) {
  std::vector<std::string> parts;
  if (model.staticHeadPercent > 0) {
    std::string text = texts.GetText("REPORT_STATIC_HEAD");
    if (const size_t at = text.find("%1"); at != std::string::npos)
      text.replace(at, 2, std::to_string(model.staticHeadPercent));
    parts.push_back(text);
  }
  if (model.partLoad) parts.push_back(texts.GetText("REPORT_PART_LOAD"));
  std::vector<Curve> used;
  int count = 0;
  const auto& methods = ComputedMethods(application, &count);
  for (int k = 0; k < count; ++k) {
    const ControlMethod m = methods[size_t(k)];
    if (m == ControlMethod::Drive) continue;
    if ((m == ControlMethod::Custom1 && !settings.custom1Selected) ||
        (m == ControlMethod::Custom2 && !settings.custom2Selected))
      continue;
    if (std::find(used.begin(), used.end(), CurveOf(m)) == used.end()) used.push_back(CurveOf(m));
  }
  std::string named;
  for (Curve c : used) {
    if (const PublishedCurve* p = MatchingCurve(curves[c]))
      named += (named.empty() ? "" : " ; ") + p->shortName + " (" + p->source + ")";
  }
  if (!named.empty()) parts.push_back(texts.GetText("REPORT_CURVES") + named);
  if (parts.empty()) return {};
  std::string note = texts.GetText("REPORT_DRIVE_MODEL");
  for (size_t i = 0; i < parts.size(); ++i) note += (i ? " ; " : "") + parts[i];
  return note + ".";
}

}  // namespace wattora

#include "core/workspace.h"

namespace wattora {

std::string& ConfigFields::CurveFieldOf(int parameter) {
  const CurveParameter at = CurveParameter::Of(parameter);
  return curveText[static_cast<int>(at.curve)][at.point];
}

EstimateInputs InputsFromParameters(const ParameterTable& table, const EfficiencyCurves& curves,
                                    double kwPerPowerUnit, const Separators& separators) {
  EstimateInputs in;
  in.separators = separators;
  for (int n = 1; n <= 19; ++n)
    in.entries[n - 1] = FormatFixed(table.Value(n), table[n].Decimals(), separators);
  in.CopyDutyText();
  in.curves = curves;
  in.kwPerPowerUnit = kwPerPowerUnit;
  return in;
}

EstimateInputs InputsFromWorkspace(const Workspace& ws) {
  EstimateInputs in =
      InputsFromParameters(ws.parameters, ws.curves, ws.settings.KwPerPowerUnit(), ws.separators);
  in.driveModel = ws.driveModel;
  return in;
}

}  // namespace wattora

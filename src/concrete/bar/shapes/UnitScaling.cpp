// Unit scaling of bar shapes through the settings module's drawing-unit factor.
#include "concrete/bar/shapes/UnitScaling.h"

#include <cmath>
#include <optional>

#include "common/units/SettingsAccess.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/MoRcBarVertex.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "ge/AcGeMatrix3d.h"
#include "interfaces/settings/FQDataConcrete.h"

namespace {

// Builds a new UnitsAndInputs on each call and keeps nothing, so a caller that needs one factor
// throughout must hold on to the result.
double CurrentUnitFactor() {
  UnitsAndInputs units;
  return units.unitFactor();
}

// The number one call multiplies by; none when the factor cannot be inverted.
std::optional<double> ScaleOf(bool toDrawingUnits) {
  const double factor = CurrentUnitFactor();
  // Tested for both directions, so a factor of 0 leaves the caller's values alone instead of
  // multiplying them down to 0, and a NaN cannot spread into coordinates.
  if (factor == 0.0 || !std::isfinite(factor)) return std::nullopt;
  return toDrawingUnits ? factor : 1.0 / factor;
}

// The bar settings' lengths that the concrete settings' selector picks from.
constexpr int kSelectableLengths[] = {1, 4, 7, 10};  // indices into fields28to39

}  // namespace

void ScaleVerticesByUnits(MoRcBarVertexArray& vertices, bool toDrawingUnits) {
  const std::optional<double> scale = ScaleOf(toDrawingUnits);
  if (!scale) return;
  // One matrix and one number serve the whole list, so the points and their length values cannot
  // end up with different factors.
  const AcGeMatrix3d scaling = AcGeMatrix3d::scaling(*scale);
  for (int i = 0; i < vertices.length(); ++i) {
    MoRcBarVertex* vertex = vertices.at(i);
    if (vertex == nullptr) continue;
    vertex->transformBy(scaling);
    // The length value is multiplied separately by the number the matrix was built from; at a
    // factor of 1000, 0.05 becomes 50.
    vertex->lengthValue *= *scale;
  }
}

void ScalePointsByUnits(AcGePoint3dArray& points, bool toDrawingUnits) {
  const std::optional<double> scale = ScaleOf(toDrawingUnits);
  if (!scale) return;
  const AcGeMatrix3d scaling = AcGeMatrix3d::scaling(*scale);
  for (AcGePoint3d& point : points) point.transformBy(scaling);
}

// Works in place, so a second call with the same flag scales again; only a call with the opposite
// flag brings the values back, up to rounding.
void ScaleValuesByUnits(double& first, double& second, bool toDrawingUnits) {
  const std::optional<double> scale = ScaleOf(toDrawingUnits);
  if (!scale) return;
  first *= *scale;
  second *= *scale;
}

void ScalePointByUnits(AcGePoint3d& point, bool toDrawingUnits) {
  const std::optional<double> scale = ScaleOf(toDrawingUnits);
  if (scale) point.transformBy(AcGeMatrix3d::scaling(*scale));
}

void ScaleVectorByUnits(AcGeVector3d& vector, bool toDrawingUnits) {
  const std::optional<double> scale = ScaleOf(toDrawingUnits);
  if (scale) vector *= *scale;
}

double SelectedBarSettingInUnits() {
  FQDataConcrete concrete;
  LoadConcreteSettings(&concrete);
  const FQDataBar& bar = concrete.bar;
  const std::int32_t selector = concrete.field2;
  // The range test protects the table lookup: selector 1 gives index 4, which is field 32, while
  // -1 or 4 picks 0.0 and leaves field 9 alone in the sum.
  const double picked =
      selector >= 0 && selector < 4 ? bar.fields28to39[static_cast<std::size_t>(kSelectableLengths[selector])] : 0.0;
  // Both lengths are added in the base unit and converted once: with the defaults, selector 1 and
  // a factor of 1000, (0.015 + 0.01) * 1000 gives 25.
  return (picked + bar.fields9to11[0]) * CurrentUnitFactor();
}

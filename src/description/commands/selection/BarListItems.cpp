// The rows of the bar choice list: a bar cut's in millimetres, a placed bar's converted for
// display, with the position number of the definition (of its base for a variable length).
#include <memory>

#include "common/database/OpenedObject.h"
#include "common/settings/ViewClass.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/variants/MoRcBarYardDefinition.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "description/commands/manual/PickedCuts.h"
#include "description/commands/selection/SelectByCrossing.h"
#include "ed/AcEdView.h"
#include "interfaces/BarListItem.h"

namespace {

using rebar::settings::ViewClass;

// The list's view kinds.
constexpr std::int32_t kPerpendicularKind = 0;
constexpr std::int32_t kParallelKind = 1;
constexpr std::int32_t kGeneralKind = 2;
constexpr Acad::ErrorStatus kNoRowStatus = static_cast<Acad::ErrorStatus>(8);
constexpr double kMillimetresPerMetre = 1000.0;

std::int32_t ViewKindOfCut(AcDbEntity* cut) {
  int viewClass = 0;
  ::ViewClass(&viewClass, cut);
  switch (static_cast<ViewClass>(viewClass)) {
    case ViewClass::Parallel:
    case ViewClass::RowParallel:
      return kParallelKind;
    case ViewClass::Perpendicular:
    case ViewClass::RowPerpendicular:
      return kPerpendicularKind;
    default:
      return kGeneralKind;
  }
}

std::int32_t ViewKindOfPlacedBar(const MoRcBarReference* bar) {
  const AcGeVector3d z = bar->placementMatrix(0) * AcGeVector3d::kZAxis;
  ads_point from = {0.0, 0.0, 1.0};
  ads_point to = {0.0, 0.0, 0.0};
  acdbUcs2Wcs(from, to, /*displacement=*/Adesk::kTrue);
  const AcGeVector3d ucsZ(to[0], to[1], to[2]);
  if (z.isParallelTo(ucsZ)) return kParallelKind;
  if (z.isPerpendicularTo(ucsZ)) return kPerpendicularKind;
  return kGeneralKind;
}

// Fills the row's texts, sizes (as `convert` gives them) and position number from the
// definition, the base definition's number for a variable length one. The open status on
// failure.
template <class Convert>
Acad::ErrorStatus FillFromDefinition(BarListItem& row, AcDbObjectId definitionId, Convert convert) {
  OpenedObject<MoRcBarDefinition> definition(definitionId, AcDb::kForRead, /*openErased=*/true);
  if (!definition) return definition.status();
  row.setText1(definition->nameFirstPart());
  row.setText2(definition->name());
  row.diameter = convert(definition->diameter());
  row.length = convert(definition->length(Adesk::kTrue, Adesk::kTrue, Adesk::kFalse, 0));
  if (auto* yard = MoRcBarYardDefinition::cast(definition.get())) {
    const AcDbObjectId baseId = yard->baseDefinitionId();
    if (definition.open(baseId, AcDb::kForRead, /*openErased=*/true) != Acad::eOk) return definition.status();
  }
  int number = 0;
  definition->getItemNumber(number);
  row.itemNumber = number;
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus GetBarListItem(AcDbEntity* entity, BarListItem** out) {
  if (out == nullptr) return kNoRowStatus;
  *out = nullptr;
  auto row = std::make_unique<BarListItem>();
  Acad::ErrorStatus status = kNoRowStatus;
  if (auto* cut = MoRcBarCut::cast(entity)) {
    row->viewKind = ViewKindOfCut(cut);
    status = FillFromDefinition(*row, cut->barDefinitionId(),
                                [](double value) { return value * kMillimetresPerMetre; });
  } else if (auto* bar = MoRcBarReference::cast(entity)) {
    row->viewKind = ViewKindOfPlacedBar(bar);
    UnitsAndInputs units;
    status = FillFromDefinition(*row, bar->definitionId(), [&](double value) {
      units.sizeForLoading(&value);
      return value;
    });
  }
  if (status != Acad::eOk) return status;
  *out = row.release();
  return Acad::eOk;
}

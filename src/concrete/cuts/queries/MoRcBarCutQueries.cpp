// MoRcBarCut: the extents, the list lines, the position number and the inclination of an
// edge-on bar. None of them recomputes or changes the cut.
//
// Extents (an edge-on cut: its stored segment or its first walked segment; a lying cut: every drawn vertex; nothing
// drawn: an empty box, still 0), the list lines ("Spatial Bar", "Binder Bar" or "Slant Bar" by the definition's
// kind), itemNumber (-1 when the definition does not open) and inclination(angle) (answers edgeOn).
#include <algorithm>
#include <cmath>
#include <limits>

#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/ListInMillimetres.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/variants/MoRcBarDefinitionBinder.h"
#include "concrete/bar/variants/MoRcBarDefinitionSpatial.h"
#include "concrete/cuts/queries/BarCutQueryGeometry.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "db/AcDbExtents.h"
#include "ed/AcEdOutput.h"

namespace {

// The XY box of the points taken so far; it starts empty (min above max).
class FlatBox {
 public:
  void take(const AcGePoint3d& point) {
    min_.x = std::min(min_.x, point.x);
    min_.y = std::min(min_.y, point.y);
    max_.x = std::max(max_.x, point.x);
    max_.y = std::max(max_.y, point.y);
  }
  const AcGePoint3d& min() const { return min_; }
  const AcGePoint3d& max() const { return max_; }

 private:
  static constexpr double kLargest = std::numeric_limits<double>::max();
  AcGePoint3d min_{kLargest, kLargest, 0.0};
  AcGePoint3d max_{-kLargest, -kLargest, 0.0};
};

}  // namespace

// An edge-on cut spans its stored segment or its first walked segment (a walk in line mode 0
// meets only the first crossing point); a lying cut spans every drawn vertex.
Acad::ErrorStatus MoRcBarCut::subGetGeomExtents(AcDbExtents& extents) const {
  FlatBox box;
  if (edgeOn_ != 0) {
    if (lineMode_ == 2 && endPointsValid_) {
      box.take(endPoints_[0]);
      box.take(endPoints_[1]);
    } else {
      for (const WalkedSegment& segment : WalkToFirstSinglePoint(*this)) {
        box.take(segment.start);
        box.take(segment.end);
      }
    }
  } else if (viewVertices_ != nullptr) {
    for (int i = 0; i < viewVertices_->length(); ++i) box.take(DrawnVertexPoint(*viewVertices_, i));
  }
  extents.set(box.min(), box.max());
  return Acad::eOk;
}

void MoRcBarCut::subList() const {
  AcDbEntity::subList();
  OpenedObject<MoRcBarDefinition> definition(definitionId_, AcDb::kForRead);
  if (!definition) return;
  const wchar_t* typeText = L"Slant Bar";
  if (definition->isKindOf(MoRcBarDefinitionSpatial::desc())) {
    typeText = L"Spatial Bar";
  } else if (definition->isKindOf(MoRcBarDefinitionBinder::desc())) {
    typeText = L"Binder Bar";
  }
  listBar(definition.get(), typeText);
}

void MoRcBarCut::listBar(const MoRcBarDefinition* definition, const wchar_t* typeText) const {
  const double barLength =
      definition->length(/*rounded=*/Adesk::kTrue, /*withEnds=*/Adesk::kTrue, /*oneVariant=*/Adesk::kFalse, 0);
  const wchar_t* name = definition->name() != nullptr ? definition->name() : L"";
  acutPrintf(L"\n%14s Item : %s     Type : %s     Name : %s\n%14s Diameter : %.4f     Length : %.4f\n", L"",
             definition->itemKey(), typeText, name, L"", definition->diameter(), barLength);
  PrintListInMillimetres(definition->diameter(), barLength);
}

int MoRcBarCut::itemNumber() const {
  OpenedObject<MoRcBarDefinition> definition(definitionId_, AcDb::kForRead);
  if (!definition) return -1;
  return ItemNumberOf(definition.get());
}

Adesk::Int32 MoRcBarCut::inclination(double& angle) const {
  angle = 0.0;
  if (edgeOn_ != 0) angle = std::acos(barMatrix_(0, 0));
  return edgeOn_;
}

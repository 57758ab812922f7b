// The view class, position number and first segment of a picked bar cut, and the pair tests.
#include "description/commands/manual/PickedCuts.h"

#include <cwchar>

#include "common/errors/AssertionBox.h"
#include "common/errors/Messages.h"
#include "common/settings/ViewClass.h"
#include "common/status/MessageNumbers.h"
#include "common/status/Status.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/BarEnd.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "description/entities/MaskLanguage.h"
#include "ge/AcGeMatrix3d.h"

namespace {

using rebar::settings::ViewClass;
// Answers what the commands need to know about a picked cut: how its bar lies to the view, its
// position number, its first segment, and whether a cut and bar position are already held. The
// view class comes from the bar's z axis brought into the view, the number from expanding a mask.
// The pair functions work on two parallel lists, in which entries of equal index belong together.
constexpr const wchar_t* kSourcePath = L"BubbleCreator";

int ClassOf(const AcGeVector3d& z, ViewClass parallel, ViewClass perpendicular) {
  if (z.isParallelTo(AcGeVector3d::kZAxis)) return static_cast<int>(parallel);
  if (z.isPerpendicularTo(AcGeVector3d::kZAxis)) return static_cast<int>(perpendicular);
  return static_cast<int>(ViewClass::General);
}

}  // namespace

// Returns true in all cases, so callers must preset the output: it is left untouched for an entity
// that is no bar cut and for a row without any system.
bool ViewClass(int* viewClass, AcDbEntity* entity) {
  auto* cut = MoRcBarCut::cast(entity);
  if (cut == nullptr || viewClass == nullptr) return true;
  auto* row = MoRcBarRowCut::cast(cut);
  if (row == nullptr) {
    *viewClass = ClassOf(cut->totalTransform() * AcGeVector3d::kZAxis, ViewClass::Parallel, ViewClass::Perpendicular);
    return true;
  }
  AcArray<AcGeMatrix3d*> systems;
  row->positionSystems(systems);
  const AcGeMatrix3d view = row->viewTransform();
  bool first = true;
  AcGeVector3d firstZ;
  for (const AcGeMatrix3d* system : systems) {
    // Null entries are skipped, so the first system that exists sets the class the others are
    // measured against.
    if (system == nullptr) continue;
    const AcGeVector3d z = (view * *system) * AcGeVector3d::kZAxis;
    if (first) {
      first = false;
      firstZ = z;
      *viewClass = ClassOf(z, ViewClass::RowParallel, ViewClass::RowPerpendicular);
      // General is already the final answer, as later bars could only turn the class into General.
      if (*viewClass == static_cast<int>(ViewClass::General)) break;
    } else if (!z.isEqualTo(firstZ)) {
      *viewClass = static_cast<int>(ViewClass::General);
    }
  }
  return true;
}

Acad::ErrorStatus ItemNumber(AcDbEntity* cut, int* number) {
  OwnedText text;
  ExpandMask(L"&I", text, cut, nullptr, nullptr, false);
  // wcstol reads leading digits, so "12a" gives 12, while "A3" gives 0 and is reported as having
  // no number. The output is not written then.
  const long value = text ? std::wcstol(text->c_str(), nullptr, 10) : 0;
  if (value <= 0) return status::kNoItemNumber;
  if (number != nullptr) *number = static_cast<int>(value);
  return Acad::eOk;
}

bool FirstSegment(AcDbEntity* entity, AcGePoint3d* start, AcGePoint3d* end, bool* endStartsArc) {
  auto* cut = MoRcBarCut::cast(entity);
  if (cut == nullptr) return false;
  int firstVertex = 0;
  {
    OpenedObject<MoRcBarDefinition> definition(cut->barDefinitionId(), AcDb::kForRead);
    if (!definition) return false;
    BarEnd startEnd;
    BarEnd endEnd;
    definition->getEnds(startEnd, endEnd);
    // A shaped start end takes up the first two vertices, so the segment wanted begins at the
    // third.
    if (startEnd.type != 0) firstVertex = 2;
  }
  const MoRcBarVertexArray* vertices = cut->vertexArray();
  const int count = vertices != nullptr ? vertices->length() : 0;
  if (count < 2) {
    ShowError(message::kTooFewVertices);
    FQ_ASSERTION_BOX(L"Too few vertices", kSourcePath, kSourcePath);
    return false;
  }
  // With a shaped start, 5 vertices give 5 - 2 - 1 = 2 and the segment runs from vertex 2 to 3.
  // With 4 vertices the result is 1, and it falls back to vertices 0 and 1 with no arc reported.
  int from = 0;
  bool arc = false;
  if (count - firstVertex - 1 >= 2) {  // at least two vertices follow the first one used
    from = firstVertex;
    arc = vertices->at(from + 1)->arcStart;
  }
  AcGePoint3d a = vertices->at(from)->point;
  AcGePoint3d b = vertices->at(from + 1)->point;
  // The points are flattened into the plane of the cut's own vertices, so lengths and directions
  // taken from them are two-dimensional.
  a.z = 0.0;
  b.z = 0.0;
  if (start != nullptr) *start = a;
  if (end != nullptr) *end = b;
  if (endStartsArc != nullptr) *endStartsArc = arc;
  return true;
}

bool ContainsPair(const AcDbObjectIdArray& cuts, const AcArray<int>& positions, AcDbObjectId cut, int position) {
  // Stops at the shorter list, so an entry without a partner is never matched.
  for (int i = 0; i < cuts.length() && i < positions.length(); ++i) {
    if (cuts[i] == cut && positions[i] == position) return true;
  }
  return false;
}

void AddPairs(AcDbObjectIdArray& cuts, AcArray<int>& positions, AcDbObjectId cut, const AcArray<int>& positionList) {
  for (const int position : positionList) {
    // Tested against the growing lists, so a position that occurs twice in positionList is added
    // once.
    if (ContainsPair(cuts, positions, cut, position)) continue;
    cuts.append(cut);
    positions.append(position);
  }
}

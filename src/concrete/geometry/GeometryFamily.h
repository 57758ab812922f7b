// What the product line's line, arc, circle and ellipse entities share: the whole turn their
// angles are reduced by, the DXF reading rules of the arc, circle and ellipse, the exact
// geometric operand of another entity for the intersection core, the intersection seen in a
// projection plane, and the lookup of the product line's point class, which no application
// here registers.
#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "base/AcDbResbuf.h"
#include "common/filing/DxfItems.h"
#include "common/filing/RecordBase.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbEntity.h"
#include "ge/AcGeCurve3d.h"
#include "ge/AcGeTol.h"

namespace formwork_geometry {

// A whole turn as the family writes it: 2π cut short, not full precision.
constexpr double kFullTurn = 6.28318530717958;

// The intersection core works at 1e-6 for points and vectors.
inline AcGeTol IntersectionTolerance() { return AcGeTol(1e-6, 1e-6); }

// The entry-point rules of the arc, circle and ellipse records: after the platform entity's
// fields, their DXF groups read by ReadOwnGroups; a record without the class's marker is the
// platform entity's alone.
inline constexpr rebar::filing::RecordRules kCurveRules{.withoutMarker = rebar::filing::WithoutMarker::kFilerStatus};

// Reads at most `limit` groups. `apply` takes a group and answers whether it was one of the
// class's codes (and set its field). The first group of another code is pushed back and ends
// the reading, and so does the end of the object's data. `ownReads` counts the groups taken.
// Answers the filer's status when a read fails, else eOk.
Acad::ErrorStatus ReadOwnGroups(AcDbDxfFiler* filer, int limit, const std::function<bool(const resbuf&)>& apply,
                                int& ownReads);

// The DXF reader of a curve whose groups set its fields in place (the circle's, the ellipse's):
// the platform entity's part by the record, then at most `limit` of its own groups, each taken
// by the walk `fileFields` runs over the entity.
template <class Record, class Entity, class FileFields>
Acad::ErrorStatus ReadCurveDxf(const Record& record, Entity& entity, AcDbDxfFiler* filer, int limit,
                               FileFields fileFields) {
  if (const std::optional<Acad::ErrorStatus> ended = record.readDxfBase(entity, filer)) return *ended;
  rebar::filing::DxfFieldReader fields(filer);
  int ownReads = 0;
  return ReadOwnGroups(filer, limit, [&](const resbuf& item) { return fields.take(item, fileFields); }, ownReads);
}

// A family entity's transformed copy: its clone, transformed; eNotImplementedYet (no copy) when
// the clone is not of the entity's class.
template <class Entity>
Acad::ErrorStatus TransformedCopy(const Entity& entity, const AcGeMatrix3d& transform, AcDbEntity*& copy) {
  copy = nullptr;
  std::unique_ptr<AcRxObject> cloned(entity.clone());
  auto* transformed = Entity::cast(cloned.get());
  if (transformed == nullptr) return Acad::eNotImplementedYet;
  transformed->transformBy(transform);
  copy = transformed;
  cloned.release();
  return Acad::eOk;
}

using rebar::filing::PointOf;
using rebar::filing::VectorOf;

// The rows of the intersection core, in the order the argument is tested (kind of):
// 1 MoShLine, 2 AcDbLine, 3 MoShCircle, 4 AcDbCircle, 5 MoShArc, 6 AcDbArc, 7 MoShEllipse,
// 8 AcDbEllipse; 0 for any other class.
int OperandRow(const AcDbEntity* argument);

// The exact operand of an argument of rows 1 to `lastRow`: the segment of a line, the full
// circle of a circle, the arc of an arc (an AcDbArc through its start, middle and end
// point), the full ellipse of an ellipse (its angles not used). Null for other arguments.
std::unique_ptr<AcGeCurve3d> OperandOf(const AcDbEntity* argument, int lastRow);

// The family's intersection in a projection plane: the first entity of this entity's
// explosion meets the argument (an argument of the family replaced by the first entity of its
// own explosion). eNotImplementedYet when an explosion is empty.
Acad::ErrorStatus IntersectProjected(const AcDbEntity* self, const AcDbEntity* argument, AcDb::Intersect type,
                                     const AcGePlane& plane, AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                     Adesk::GsMarker otherMarker);

// Deletes every entity of an explosion array.
void DeleteEntities(AcDbVoidPtrArray& entities);

}  // namespace formwork_geometry

// The product line's point entity: neither defined nor registered here. Its descriptor is
// looked up by name on each call while none is registered (null then).
struct MoShPoint {
  static AcRxClass* desc();
};

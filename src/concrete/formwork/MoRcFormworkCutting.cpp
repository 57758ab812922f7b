// MoRcFormwork's cutting: a new formwork cut across a template cut along a line in the
// template's plane, its outline the section of the formwork's box, either listed with the
// element's cuts (makeCutAtView) or kept as the temporary current cut that each remakeCut
// replaces; lines across the current cut (makeOutlineAt).
//
// Cutting. makeCut stands a new cut across a template cut along the line through two points projected onto the
// template's plane: the line ends where it meets the template's outline (and, through the box, the stored box's
// edges projected onto that plane), taken along x or, when one point has both extremes, along y in the template's
// system; a line that meets nothing is moved through the box's middle and tried once more, the cut made then moved
// back along the one world axis of the largest offset. The new cut is appended to model space as "MORCTMPCUT" with
// the type its axes give, depth the drawing-unit factor, its outline a closed polyline taken over by the cut; unless
// it stays temporary it is named by message 5020 of "MoRcConcrete.fqr", loaded for the call into a buffer of 50
// characters (LoadStringW cuts a longer message; "MORCTMPCUT" stays without the library or the message), and it
// takes the formwork's visibility (saved while the formwork is hidden). makeCutAtView lists the cut at once (a
// hidden cut keeps "MORCTMPCUT"); remakeCut and remakeCutAt replace the current cut (not listed, not filed), erasing
// the previous one; makeOutlineAt adds a line across the current cut in outlineDirection.
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "common/errors/ResourceStrings.h"
#include "common/status/MessageNumbers.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/formwork/FormworkCutGeometry.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "concrete/geometry/MoShLine.h"
#include "db/entities/AcDbLine.h"
#include "db/entities/AcDbPolyline.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"

namespace {

constexpr const wchar_t* kModelSpace = L"*Model_Space";
// The cut's name is read into a buffer of this many characters (with its terminator).
constexpr int kCutNameCapacity = 50;
// The step that stands in for a line when all points found coincide, as a share of the unit
// vector from p1 to p2.
constexpr double kStepLength = 0.01;
// A later point is the largest or smallest only when it passes the current one by more.
constexpr double kExtremeMargin = 1e-10;
// Points no farther than this from the first point count as that point.
constexpr double kSamePointDistance = 0.0001;
// Ends of the cut line nearer than this are spread over the points' range.
constexpr double kSameEndDistance = 0.001;
// An axis not longer than this cannot carry a cut.
constexpr double kShortestAxis = 0.000001;

// A section plane's system as a matrix from its local coordinates to the world.
AcGeMatrix3d SystemToWorld(const AcGePoint3d& origin, const AcGeVector3d& xAxis, const AcGeVector3d& yAxis,
                           const AcGeVector3d& zAxis) {
  AcGeMatrix3d matrix;
  matrix.setToAlignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                            origin, xAxis, yAxis, zAxis);
  return matrix;
}

// Where the unbounded line through p1 and p2 meets the template's outline entities, in their
// order (the line is extended, the entities are not).
void OutlineCrossings(const MoRcFormworkCut& templateCut, const AcGePoint3d& p1, const AcGePoint3d& p2,
                      AcGePoint3dArray& points) {
  const MoShLine line(p1, p2);
  for (int i = 0; i < templateCut.entityCount(); ++i) {
    if (const AcDbEntity* entity = templateCut.entityAt(i)) line.intersectWith(entity, AcDb::kExtendThis, points);
  }
}

// Where the unbounded line through p1 and p2 meets the twelve box edges, each projected onto
// the template's plane along its Z axis: for each corner i of the first face, the edge to
// corner i + 4, the edge to its successor on its face and the edge from corner i + 4 to its
// successor on the other face.
void BoxEdgeCrossings(const FormworkCorners& corners, const AcGePlane& plane, const AcGeVector3d& zAxis,
                      const AcGePoint3d& p1, const AcGePoint3d& p2, AcGePoint3dArray& points) {
  const AcGeLine3d line(p1, p2);
  const auto projected = [&](int corner) { return corners[static_cast<std::size_t>(corner)].project(plane, zAxis); };
  for (int i = 0; i < 4; ++i) {
    const int next = (i + 1) % 4;
    for (const auto& [from, to] : {std::pair{i, i + 4}, std::pair{i, next}, std::pair{i + 4, next + 4}}) {
      const AcGeLineSeg3d edge(projected(from), projected(to));
      AcGePoint3d crossing;
      if (!edge.isDegenerate() && line.intersectWith(edge, crossing)) points.append(crossing);
    }
  }
}

// The ends of the cut line from the points found, in the template's system: the points with
// the smallest and the largest x, or, when one point has both, with the smallest and the
// largest y (alongY set); ends that coincide are spread to the smallest and the largest x and
// y. `step` stands in for a line when every point lies at the first one.
void CutLineEnds(std::vector<AcGePoint3d> local, const AcGeVector3d& step, AcGePoint3d& first, AcGePoint3d& second,
                 bool& alongY) {
  std::size_t maxX = 0, minX = 0, maxY = 0, minY = 0;
  bool spread = false;
  for (std::size_t k = 1; k < local.size(); ++k) {
    if (local[k].x > local[maxX].x + kExtremeMargin) maxX = k;
    if (local[k].x < local[minX].x - kExtremeMargin) minX = k;
    if (local[k].y > local[maxY].y + kExtremeMargin) maxY = k;
    if (local[k].y < local[minY].y - kExtremeMargin) minY = k;
    if (local[k].distanceTo(local[0]) > kSamePointDistance) spread = true;
  }
  if (!spread) {
    local = {local[0], local[0] + step};
    minX = minY = 0;
    maxX = maxY = 1;
  }
  alongY = maxX == minX;
  first = alongY ? local[minY] : local[minX];
  second = alongY ? local[maxY] : local[maxX];
  if (first.distanceTo(second) <= kSameEndDistance) {
    first = AcGePoint3d(local[minX].x, local[minY].y, first.z);
    second = AcGePoint3d(local[maxX].x, local[maxY].y, second.z);
  }
}

// The closed outline R0..R3 in the cut's plane (normal Z), built in the cut's own system and
// carried back to the world.
AcDbPolyline* SectionOutline(const SectionRectangle& rectangle, const AcGeMatrix3d& cutToWorld) {
  const AcGeMatrix3d toCut = cutToWorld.inverse();
  auto* outline = new AcDbPolyline();
  for (unsigned int i = 0; i < rectangle.size(); ++i) {
    const AcGePoint3d local = toCut * rectangle[i];
    outline->addVertexAt(i, AcGePoint2d(local.x, local.y));
  }
  outline->setClosed(Adesk::kTrue);
  outline->transformBy(cutToWorld);
  return outline;
}

// Frees a library loaded for one lookup.
struct LibraryRelease {
  void operator()(HINSTANCE__* library) const { FreeLibrary(library); }
};

// Names the cut by message 5020 of the concrete resource library, cut short to the name
// buffer; without the library or the message the name stays.
void NameByMessage(MoRcFormworkCut& cut) {
  const std::unique_ptr<HINSTANCE__, LibraryRelease> library(LoadLibraryBeside(kConcreteResourceLibrary));
  if (library == nullptr) return;
  wchar_t name[kCutNameCapacity];
  const auto number = static_cast<UINT>(message::kFormworkCutName);
  if (LoadStringW(library.get(), number, name, kCutNameCapacity) > 0) cut.setName(name);
}

// The one world-axis component of the offset that moves a retried cut back: x when it is the
// largest, else y when it is, else z.
AcGeVector3d LargestComponent(const AcGeVector3d& offset) {
  const double x = std::fabs(offset.x), y = std::fabs(offset.y), z = std::fabs(offset.z);
  if (x > y && z < x) return AcGeVector3d(offset.x, 0.0, 0.0);
  if (x < y && z < y) return AcGeVector3d(0.0, offset.y, 0.0);
  return AcGeVector3d(0.0, 0.0, offset.z);
}

}  // namespace

Acad::ErrorStatus MoRcFormwork::makeCut(MoRcFormworkCut* templateCut, AcGePoint3d& p1, AcGePoint3d& p2,
                                        AcDbObjectId& newCut, bool wholeSection, bool throughBox,
                                        bool temporaryName, int attempt) {
  if (attempt > 1 || templateCut == nullptr) return Acad::eInvalidInput;
  assertWriteEnabled();
  const AcGeVector3d step = (p2 - p1).normal() * kStepLength;
  AcGePoint3d origin;
  AcGeVector3d xAxis, yAxis, zAxis;
  templateCut->getCoordinateSystem(origin, xAxis, yAxis, zAxis);
  const AcGePlane plane(origin, xAxis, yAxis);
  p1 = p1.project(plane, zAxis);
  p2 = p2.project(plane, zAxis);
  const AcGePoint3d userFirst = p1;
  const AcGePoint3d userSecond = p2;
  if (userFirst.isEqualTo(userSecond)) return Acad::eInvalidInput;

  AcGePoint3dArray crossings;
  OutlineCrossings(*templateCut, p1, p2, crossings);
  if (throughBox) BoxEdgeCrossings(corners_, plane, zAxis, p1, p2, crossings);
  if (crossings.isEmpty()) {
    // A line that meets nothing: once more through the middle of the box, and the cut made
    // then moved back along the one axis of the largest offset.
    const auto& c = corners_;
    const AcGePoint3d middle =
        AcGePoint3d((c[1].x + c[2].x) / 2.0, (c[0].y + c[1].y) / 2.0, (c[0].z + c[4].z) / 2.0).project(plane, zAxis);
    const AcGeVector3d offset = middle - (p1 + (p2 - p1) / 2.0);
    p1 += offset;
    p2 += offset;
    const Acad::ErrorStatus status =
        makeCut(templateCut, p1, p2, newCut, wholeSection, throughBox, temporaryName, attempt + 1);
    if (status == Acad::eOk) {
      OpenedObject<MoRcFormworkCut> made(newCut, AcDb::kForWrite);
      AcGeMatrix3d back;
      back.setToTranslation(-LargestComponent(offset));
      if (made) made->transformBy(back);
    }
    return status;
  }

  const AcGeMatrix3d templateToWorld = SystemToWorld(origin, xAxis.normal(), yAxis.normal(), zAxis.normal());
  const AcGeMatrix3d worldToTemplate = templateToWorld.inverse();
  std::vector<AcGePoint3d> local;
  for (const AcGePoint3d& crossing : crossings) local.push_back(worldToTemplate * crossing);
  AcGePoint3d first, second;
  bool alongY = false;
  CutLineEnds(std::move(local), worldToTemplate * step, first, second, alongY);
  p1 = (templateToWorld * first).project(plane, zAxis);
  p2 = (templateToWorld * second).project(plane, zAxis);

  AcGeVector3d cutX, cutY, cutZ;
  CutAxesForKind(zAxis, p1, p2, templateCut->type(), alongY, cutX, cutY, cutZ, outlineDirection_);
  if (cutX.length() <= kShortestAxis || cutY.length() <= kShortestAxis || cutZ.length() <= kShortestAxis ||
      !cutX.isPerpendicularTo(cutY)) {
    return Acad::eInvalidInput;
  }
  SectionRectangle rectangle = FormworkSectionRectangle(corners_, p1, cutX, cutY, cutZ);
  if (!(wholeSection && throughBox)) {
    TrimSectionRectangle(rectangle, throughBox ? userFirst : p1, throughBox ? userSecond : p2);
  }

  auto* cut = new MoRcFormworkCut(MoRcFormworkCut::kTemporaryName, CutTypeFromAxes(cutX, cutY, cutZ));
  cut->setCoordinateSystem(rectangle[0], cutX, cutY, cutZ);
  cut->setDepth(UnitsAndInputs().unitFactor());
  if (const Acad::ErrorStatus status = AppendToCurrentSpace(cut, &newCut, kModelSpace, true, false);
      status != Acad::eOk) {
    delete cut;
    return status;
  }
  OpenedObject<MoRcFormworkCut> made(newCut, AcDb::kForWrite);
  if (!made) return made.status();
  made->setFormworkId(objectId());

  AcDbPolyline* outline = SectionOutline(rectangle, SystemToWorld(rectangle[0], cutX, cutY, cutZ));
  AcDbObjectId outlineId;
  if (AppendToCurrentSpace(outline, &outlineId, kModelSpace, true, false) == Acad::eOk) {
    AcDbObjectIdArray ids;
    ids.append(outlineId);
    made->appendEntities(ids, 1);
  } else {
    delete outline;
  }
  if (!temporaryName) NameByMessage(*made);
  if (visibility() == AcDb::kInvisible) savedCutVisibility_.push_back(made->visibility());
  made->setVisibility(visibility(), true);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcFormwork::remakeCutAt(Adesk::Int32 index, AcGePoint3d& p1, AcGePoint3d& p2) {
  if (index < 0 || index >= cutCount()) return Acad::eInvalidInput;
  const AcDbObjectId templateCut = cutAt(index);
  {
    const OpenedObject<AcDbEntity> opened(templateCut, AcDb::kForRead);
    if (!opened) return opened.status();
  }
  return remakeCut(templateCut, p1, p2);
}

Acad::ErrorStatus MoRcFormwork::remakeCut(AcDbObjectId templateCut, AcGePoint3d& p1, AcGePoint3d& p2) {
  const OpenedObject<AcDbEntity> opened(templateCut, AcDb::kForRead);
  MoRcFormworkCut* cut = MoRcFormworkCut::cast(opened.get());
  if (cut == nullptr) return Acad::eInvalidInput;
  AcDbObjectId made;
  const Acad::ErrorStatus status = makeCut(cut, p1, p2, made, /*wholeSection=*/true, /*throughBox=*/true,
                                           /*temporaryName=*/false, /*attempt=*/0);
  eraseCurrentCut();
  currentCutId_ = status == Acad::eOk ? made : AcDbObjectId::kNull;
  return status;
}

Acad::ErrorStatus MoRcFormwork::eraseCurrentCut() {
  if (currentCutId_.isNull()) return Acad::eOk;
  OpenedObject<AcDbEntity> current(currentCutId_, AcDb::kForWrite);
  if (!current) return current.status();
  return current->erase();
}

Acad::ErrorStatus MoRcFormwork::makeCutAtView(AcGePoint3d& p1, AcGePoint3d& p2, AcDbObjectId& newCut,
                                              AcDbObjectId templateCut, bool wholeSection, bool throughBox,
                                              bool hidden) {
  OpenedObject<AcDbEntity> opened(templateCut.isNull() ? activeCutId_ : templateCut, AcDb::kForRead);
  MoRcFormworkCut* cut = MoRcFormworkCut::cast(opened.get());
  if (cut == nullptr) return Acad::eInvalidInput;
  const Acad::ErrorStatus status =
      makeCut(cut, p1, p2, newCut, wholeSection, throughBox, /*temporaryName=*/hidden, /*attempt=*/0);
  if (status == Acad::eOk) addCutById(newCut, hidden);
  return status;
}

MoRcFormworkCut* MoRcFormwork::openCurrentCut() const {
  MoRcFormworkCut* cut = nullptr;
  if (acdbOpenObject(cut, currentCutId_, AcDb::kForRead) != Acad::eOk) return nullptr;
  return cut;
}

AcDbObjectId MoRcFormwork::currentCutId(AcDbObjectId* out) const {
  if (out != nullptr) *out = currentCutId_;
  return currentCutId_;
}

Acad::ErrorStatus MoRcFormwork::makeOutlineAt(AcGePoint3d& point) {
  OpenedObject<MoRcFormworkCut> cut;
  cut.adopt(openCurrentCut());
  if (!cut) return Acad::eInvalidInput;
  AcGePoint3d origin;
  AcGeVector3d xAxis, yAxis, zAxis;
  cut->getCoordinateSystem(origin, xAxis, yAxis, zAxis);
  point = point.project(AcGePlane(origin, xAxis, yAxis), zAxis);
  const MoShLine across(point, point + outlineDirection_);
  AcGePoint3dArray points;
  for (int i = 0; i < cut->entityCount(); ++i) {
    if (const AcDbEntity* entity = cut->entityAt(i)) across.intersectWith(entity, AcDb::kExtendThis, points);
  }
  if (points.length() < 2) return Acad::eOk;
  AcDbObjectId lineId;
  auto* line = new AcDbLine(points[0], points[1]);
  if (const Acad::ErrorStatus status = AppendToCurrentSpace(line, &lineId, kModelSpace, true, false);
      status != Acad::eOk) {
    delete line;
    return status;
  }
  const Acad::ErrorStatus status = cut->upgradeOpen();
  AcDbObjectIdArray ids;
  ids.append(lineId);
  if (status == Acad::eOk) cut->appendEntities(ids, 1);
  return status;
}

// Copies of paths: filed, converted, moved, projected and appended.
#include "concrete/bar/polylines/PolylineCopies.h"

#include "common/database/DatabaseUtilities.h"
#include "common/errors/AssertionBox.h"
#include "concrete/bar/polylines/MyAcDbDeepCloneFiler.h"
#include "concrete/bar/polylines/PolylineLengths.h"
#include "concrete/bar/polylines/PolylineVertices.h"
#include "concrete/geometry/MoShPolyline.h"
#include "db/AcDbDatabase.h"
#include "db/clone/AcDbDeepCloneFiler.h"
#include "db/entities/AcDb3dPolyline.h"
#include "db/entities/AcDbPolyline.h"
#include "ge/AcGeMatrix3d.h"
#include "rx/AcRxClass.h"

namespace {

// Where the library's failures are reported from, as the box names it.
constexpr const wchar_t* kSourcePath = L"..\\..\\..\\..\\Concrete\\Bar\\Arx\\FQBarLibUtil";
// The line the box gives for a copy that could not be made.
constexpr int kCopyFailureLine = 254;

AcGeVector3d moveOf(const AcGePoint3d& from, const AcGePoint3d& to) { return to - from; }

// The copy takes the drawing's defaults first when it has no layer (as a new 3-D polyline), so
// that the append does not give it the default colour over the one asked for.
AcDbObjectId appendColoured(AcDbEntity* copy, Adesk::UInt16 colorIndex) {
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  if (database != nullptr && copy->layerId().isNull()) copy->setDatabaseDefaults(database);
  // Set after the defaults, since those include a colour and would overwrite this one.
  copy->setColorIndex(colorIndex, /*doSubents=*/true);
  AcDbObjectId id;
  if (AppendToBlock(database, L"*Model_Space", copy, id,
                    /*ownEntity=*/true) != Acad::eOk) {
    return AcDbObjectId();
  }
  return id;
}

}  // namespace

Acad::ErrorStatus CopyPolylineByFiling(const AcDbPolyline& source, AcDbPolyline*& copy) {
  copy = AcDbPolyline::cast(AcDbPolyline::desc()->create());
  if (copy == nullptr) return Acad::eOutOfMemory;
  AcDbDeepCloneFiler filer;
  source.dwgOutFields(&filer);
  // Writing leaves the filer at the end of the data; without this rewind the read would not begin
  // at the first item written.
  filer.seek(0, 0);
  return copy->dwgInFields(&filer);
}

Acad::ErrorStatus ConvertToMoShPolyline(const AcDbPolyline& source, MoShPolyline*& converted) {
  converted = new MoShPolyline(/*converted=*/true);
  // One filer serves both directions, so the polyline sees the same version when it writes its
  // fields and when they are read. The plain AcDbDeepCloneFiler would hand the source's ids on to
  // the new object.
  MyAcDbDeepCloneFiler filer(AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent);
  source.dwgOutFields(&filer);
  filer.seek(0, 0);
  return converted->dwgInFields(&filer);
}

Acad::ErrorStatus CopyPolylineMoved(const AcDbPolyline* polyline, const AcGePoint3d& from, const AcGePoint3d& to,
                                    AcDbPolyline*& copy, double* length) {
  // Neither `copy` nor `length` is written on this path although the status is eOk, so a caller
  // that may pass null has to set its pointer beforehand.
  if (polyline == nullptr) return Acad::eOk;
  // A failed read still leaves a copy to work on; only a missing copy stops here.
  CopyPolylineByFiling(*polyline, copy);
  if (copy == nullptr) {
    ShowAssertionBox(acadErrorStatusText(Acad::eOutOfMemory), kCopyFailureLine, kSourcePath, kSourcePath, L"" __DATE__,
                     L"" __TIME__);
    return Acad::eOutOfMemory;
  }
  // Equal points make this a no-op, which is how OffsetPolyline gets a plain copy by passing the
  // origin twice.
  MoveEntityByPoints(copy, from, to);
  if (length != nullptr) GetPolylineLength(copy, *length);
  return Acad::eOk;
}

Acad::ErrorStatus Copy3dPolylineMoved(const AcDb3dPolyline* polyline, const AcGePoint3d& from, const AcGePoint3d& to,
                                      AcDb3dPolyline*& copy) {
  if (polyline == nullptr) return status::kRefusedOrUnavailable;
  AcGePoint3dArray points;
  Get3dPolylineVertices(polyline, points);
  copy = NewOpen3dPolyline(points);
  // MoveEntityByPoints accepts null, so eOk does not by itself prove that there is a polyline;
  // AddPolylineCopyToModelSpace tests the pointer as well.
  MoveEntityByPoints(copy, from, to);
  return Acad::eOk;
}

Acad::ErrorStatus Project3dPolylineOnPlane(const AcDb3dPolyline* polyline, const AcGePlane& plane,
                                           AcDb3dPolyline*& projected) {
  if (polyline == nullptr) return status::kRefusedOrUnavailable;
  AcGePoint3dArray points;
  Get3dPolylineVertices(polyline, points);
  // Each vertex drops along the plane's normal on its own: on the world XY plane (1,2,5) becomes
  // (1,2,0). Vertices that land on the same spot are kept, so the number of points does not
  // change.
  for (int i = 0; i < points.length(); ++i) points[i] = plane.closestPointTo(points[i]);
  projected = NewOpen3dPolyline(points);
  return Acad::eOk;
}

Acad::ErrorStatus MoveEntityByPoints(AcDbEntity* entity, const AcGePoint3d& from, const AcGePoint3d& to) {
  if (entity == nullptr) return Acad::eOk;
  const AcGeVector3d move = moveOf(from, to);
  // A zero move leaves the entity untouched instead of putting it through an identity transform.
  if (move.length() > 0.0) entity->transformBy(AcGeMatrix3d::translation(move));
  return Acad::eOk;
}

AcDbObjectId AddPolylineCopyToModelSpace(const AcDbEntity* entity, Adesk::UInt16 colorIndex) {
  if (entity == nullptr) return AcDbObjectId();
  AcDbEntity* copy = nullptr;
  // A 2-D polyline is filed, so its own properties come along with its shape. A 3-D one is rebuilt
  // from its vertices alone and gets its general properties from the drawing's defaults in
  // appendColoured.
  if (const AcDbPolyline* polyline = AcDbPolyline::cast(entity); polyline != nullptr) {
    AcDbPolyline* filed = nullptr;
    if (CopyPolylineByFiling(*polyline, filed) != Acad::eOk) {
      // CopyPolylineByFiling hands the copy back even when the read fails, so it still belongs to
      // this function and must be freed here; deleting null is harmless.
      delete filed;
      return AcDbObjectId();
    }
    copy = filed;
  } else if (const AcDb3dPolyline* polyline3d = AcDb3dPolyline::cast(entity); polyline3d != nullptr) {
    AcDb3dPolyline* moved = nullptr;
    // The origin given twice asks for a copy in place.
    if (Copy3dPolylineMoved(polyline3d, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin, moved) != Acad::eOk) {
      return AcDbObjectId();
    }
    copy = moved;
  }
  // Still null here when the entity is neither kind of polyline.
  if (copy == nullptr) return AcDbObjectId();
  return appendColoured(copy, colorIndex);
}

AcDbObjectId AddPolylineConversionToModelSpace(const AcDbEntity* entity, Adesk::UInt16 colorIndex) {
  // The cast answers null for a null entity as well as for another class, so one test covers both.
  const AcDbPolyline* polyline = AcDbPolyline::cast(entity);
  if (polyline == nullptr) return AcDbObjectId();
  AcDbPolyline* copy = nullptr;
  // The result is a plain AcDbPolyline; ConvertToMoShPolyline takes no part in this path. As
  // above, a copy whose read failed is freed before leaving.
  if (CopyPolylineByFiling(*polyline, copy) != Acad::eOk) {
    delete copy;
    return AcDbObjectId();
  }
  return appendColoured(copy, colorIndex);
}

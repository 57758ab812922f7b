// The current view (kept by the editor, written into the "*Active" viewport record on
// request) and the current UCS (the working database's origin and axes) with the
// conversions between UCS and world coordinates.
#include "ed/AcEdView.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbViewTableRecord.h"
#include "db/AcDbViewportTable.h"
#include "ed/detail/EditorState.h"

namespace {

// Carries the current view from a view record into the editor's state and from there into the
// "*Active" viewport record, and converts points and vectors by the working database's UCS. The
// view needs no database until acedVports2VportTableRecords writes it out, so a view set by
// acedSetCurrentView is not in the drawing before that call. The UCS is not cached: the matrix and
// both conversions derive it through ucsOf on each call, so they agree with each other and with
// the database.
AcDbDatabase* workingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

// The UCS as an orthonormal right-handed system: X normalised, Z = X x Y normalised,
// Y = Z x X. A degenerate stored system reads as the world system at its origin.
struct UcsAxes {
  AcGePoint3d origin;
  AcGeVector3d x{1.0, 0.0, 0.0};
  AcGeVector3d y{0.0, 1.0, 0.0};
  AcGeVector3d z{0.0, 0.0, 1.0};
};

UcsAxes ucsOf(const AcDbDatabase& database) {
  UcsAxes axes;
  axes.origin = database.ucsorg();
  const AcGeVector3d x = database.ucsxdir();
  // Stored Y only fixes the plane and the side; the final Y is rebuilt from Z and X. X (2,0,0)
  // with Y (1,1,0) gives Z (0,0,2), so the axes become (1,0,0), (0,1,0) and (0,0,1).
  const AcGeVector3d z = x.crossProduct(database.ucsydir());
  // A zero Y or one parallel to X also makes Z zero. Leaving before normal() keeps the default
  // axes, with the stored origin already set.
  if (x.isZeroLength() || z.isZeroLength()) return axes;
  axes.x = x.normal();
  axes.z = z.normal();
  axes.y = axes.z.crossProduct(axes.x);
  return axes;
}

// Reads all three coordinates before writing, so from and to may be the same array.
void copyPoint(const ads_point from, ads_point to) {
  const double x = from[0], y = from[1], z = from[2];
  to[0] = x;
  to[1] = y;
  to[2] = z;
}

}  // namespace

Acad::ErrorStatus acedVports2VportTableRecords() {
  AcDbDatabase* database = workingDatabase();
  if (database == nullptr) return Acad::eNoDatabase;
  AcDbViewportTable* table = nullptr;
  if (const Acad::ErrorStatus es = database->getViewportTable(table, AcDb::kForRead); es != Acad::eOk) return es;
  AcDbViewportTableRecord* active = nullptr;
  const Acad::ErrorStatus es = table->getAt(L"*Active", active, AcDb::kForWrite);
  // Closed before the status is looked at, so the table does not stay open when the record cannot
  // be opened.
  table->close();
  if (es != Acad::eOk) return es;
  const cadhost::ed::ViewState& view = cadhost::ed::detail::editorState().view;
  active->setCenterPoint(view.center);
  active->setHeight(view.height);
  active->setWidth(view.width);
  active->setTarget(view.target);
  active->setViewDirection(view.direction);
  active->setViewTwist(view.twist);
  active->setLensLength(view.lensLength);
  active->setPerspectiveEnabled(view.perspective);
  active->close();
  ++cadhost::ed::detail::editorState().viewportWriteBacks;
  return Acad::eOk;
}

Acad::ErrorStatus acedSetCurrentView(AcDbViewTableRecord* view, AcDbViewport* viewport) {
  if (view == nullptr) return Acad::eInvalidInput;
  // Both refusals come before the state is touched, so a failed call keeps the old view.
  if (viewport != nullptr) return Acad::eNotApplicable;
  cadhost::ed::ViewState& state = cadhost::ed::detail::editorState().view;
  state.center = view->centerPoint();
  state.height = view->height();
  state.width = view->width();
  state.target = view->target();
  state.direction = view->viewDirection();
  state.twist = view->viewTwist();
  state.lensLength = view->lensLength();
  state.perspective = view->perspectiveEnabled();
  return Acad::eOk;
}

Acad::ErrorStatus acedGetCurrentUCS(AcGeMatrix3d& ucsToWorld) {
  // Set before the database check, so the caller has a usable matrix even when the call fails.
  ucsToWorld.setToIdentity();
  const AcDbDatabase* database = workingDatabase();
  if (database == nullptr) return Acad::eNoDatabase;
  const UcsAxes axes = ucsOf(*database);
  ucsToWorld.setCoordSystem(axes.origin, axes.x, axes.y, axes.z);
  return Acad::eOk;
}

Acad::ErrorStatus acedSetCurrentUCS(const AcGeMatrix3d& ucsToWorld) {
  AcDbDatabase* database = workingDatabase();
  if (database == nullptr) return Acad::eNoDatabase;
  // Indices are row, then column, so these are columns 0 and 1. The third column is not read: Z is
  // derived from X and Y on reading, so a left-handed matrix comes back right-handed.
  const AcGeVector3d x(ucsToWorld(0, 0), ucsToWorld(1, 0), ucsToWorld(2, 0));
  const AcGeVector3d y(ucsToWorld(0, 1), ucsToWorld(1, 1), ucsToWorld(2, 1));
  if (x.isZeroLength() || y.isZeroLength() || !x.isPerpendicularTo(y)) return Acad::eInvalidInput;
  // Normalising drops any scale in the matrix, so acedGetCurrentUCS answers unit axes.
  return database->setUcs(AcGePoint3d::kOrigin + ucsToWorld.translation(), x.normal(), y.normal());
}

Adesk::Boolean acdbUcs2Wcs(const ads_point from, ads_point to, Adesk::Boolean displacement) {
  const AcDbDatabase* database = workingDatabase();
  if (database == nullptr) {
    copyPoint(from, to);
    return Adesk::kFalse;
  }
  const UcsAxes axes = ucsOf(*database);
  // With origin (10,0,0), X (0,1,0) and Y (-1,0,0), the point (1,0,0) becomes (10,1,0), and as a
  // displacement (0,1,0).
  const AcGeVector3d world = axes.x * from[0] + axes.y * from[1] + axes.z * from[2];
  const AcGePoint3d result = displacement ? AcGePoint3d::kOrigin + world : axes.origin + world;
  to[0] = result.x;
  to[1] = result.y;
  to[2] = result.z;
  return Adesk::kTrue;
}

Adesk::Boolean acdbWcs2Ucs(const ads_point from, ads_point to, Adesk::Boolean displacement) {
  const AcDbDatabase* database = workingDatabase();
  if (database == nullptr) {
    copyPoint(from, to);
    return Adesk::kFalse;
  }
  const UcsAxes axes = ucsOf(*database);
  AcGeVector3d offset(from[0], from[1], from[2]);
  if (!displacement) offset -= axes.origin.asVector();
  // The axes are orthonormal, so dot products undo the rotation without a matrix inverse. In the
  // system with origin (10,0,0), X (0,1,0) and Y (-1,0,0), the point (10,1,0) has the offset
  // (0,1,0) and gives (1,0,0).
  const double x = offset.dotProduct(axes.x), y = offset.dotProduct(axes.y), z = offset.dotProduct(axes.z);
  to[0] = x;
  to[1] = y;
  to[2] = z;
  return Adesk::kTrue;
}

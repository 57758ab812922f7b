// LINE, PLINE and CIRCLE: the drawing commands scripts use to put the host's entities into
// the current space (LINE one line per segment, PLINE one lightweight polyline).
#include <memory>

#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/entities/AcDbCircle.h"
#include "db/entities/AcDbLine.h"
#include "db/entities/AcDbPolyline.h"
#include "ed/AcEdOutput.h"
#include "ed/commands/detail/CommandSupport.h"
#include "ed/input/AcEdInput.h"

namespace cadhost::ed::commands::detail {

namespace {

// Prompts for points in a loop and turns the answers into entities owned by the working database.
// Both polyline-like commands keep the accepted points in a vector and the last one in `start`,
// which serves as the base of the next prompt. LINE appends an entity after each answer, so its
// segments are in the drawing while the prompt still runs; PLINE and CIRCLE append once, when
// their input is complete. Enter at a first prompt counts as a cancel.
AcGePoint3d toPoint(const ads_point p) { return AcGePoint3d(p[0], p[1], p[2]); }

// Appends to the working database's current space; the null id when it cannot.
AcDbObjectId appendToCurrentSpace(std::unique_ptr<AcDbEntity> entity) {
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  if (database == nullptr) return AcDbObjectId();
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, database->currentSpaceId(), AcDb::kForWrite) != Acad::eOk) return AcDbObjectId();
  AcDbObjectId id;
  // Once appended, the database owns the entity, so the pointer is released and only closed. If
  // the append fails, the unique_ptr still owns the entity and deletes it.
  if (space->appendAcDbEntity(id, entity.get()) == Acad::eOk) entity.release()->close();
  space->close();
  return id;
}

void eraseEntity(AcDbObjectId id) {
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, id, AcDb::kForWrite) != Acad::eOk) return;
  object->erase();
  object->close();
}

}  // namespace

// Keeps one more point than lines, because the first point has no segment. A cancel returns at
// once and leaves the segments drawn so far in place.
int lineCommand() {
  ads_point start;
  int code = acedGetPoint(nullptr, L"\nSpecify first point: ", start);
  if (code != RTNORM) return code == RTNONE ? RTCAN : code;
  const AcGePoint3d first = toPoint(start);
  std::vector<AcGePoint3d> points{first};
  std::vector<AcDbObjectId> lines;
  for (;;) {
    // Set again on each pass, since the keywords hold only for the next prompt. Close needs two
    // segments, the fewest that a third can close.
    acedInitGet(0, lines.size() >= 2 ? L"Close Undo" : L"Undo");
    ads_point next;
    code = acedGetPoint(start, L"\nSpecify next point or [Close/Undo]: ", next);
    if (code == RTNONE) return RTNORM;
    if (code == RTKWORD) {
      ACHAR keyword[kAcedInputBufferSize];
      acedGetInput(keyword);
      if (std::wstring(keyword) == L"Undo") {
        // With no segment left, Undo keeps the first point and asks again, so `points` never
        // becomes empty.
        if (lines.empty()) continue;
        eraseEntity(lines.back());
        lines.pop_back();
        points.pop_back();
        const AcGePoint3d& back = points.back();
        // The next segment starts from the restored point: after A, B, C, Undo erases BC and
        // continues from B.
        start[0] = back.x, start[1] = back.y, start[2] = back.z;
        continue;
      }
      lines.push_back(appendToCurrentSpace(std::make_unique<AcDbLine>(points.back(), first)));
      return RTNORM;
    }
    if (code != RTNORM) return code;
    lines.push_back(appendToCurrentSpace(std::make_unique<AcDbLine>(toPoint(start), toPoint(next))));
    points.push_back(toPoint(next));
    start[0] = next[0], start[1] = next[1], start[2] = next[2];
  }
}

// Collects points only; the entity is built after the loop, so a cancel leaves nothing in the
// drawing.
int plineCommand() {
  ads_point start;
  int code = acedGetPoint(nullptr, L"\nSpecify start point: ", start);
  if (code != RTNORM) return code == RTNONE ? RTCAN : code;
  std::vector<AcGePoint3d> points{toPoint(start)};
  bool closed = false;
  for (;;) {
    acedInitGet(0, points.size() >= 3 ? L"Close Undo" : L"Undo");
    ads_point next;
    code = acedGetPoint(start, L"\nSpecify next point or [Close/Undo]: ", next);
    if (code == RTNONE) break;
    if (code == RTKWORD) {
      ACHAR keyword[kAcedInputBufferSize];
      acedGetInput(keyword);
      if (std::wstring(keyword) == L"Close") {
        closed = true;
        break;
      }
      if (points.size() > 1) points.pop_back();
      const AcGePoint3d& back = points.back();
      start[0] = back.x, start[1] = back.y, start[2] = back.z;
      continue;
    }
    if (code != RTNORM) return code;
    points.push_back(toPoint(next));
    start[0] = next[0], start[1] = next[1], start[2] = next[2];
  }
  if (points.size() < 2) return RTNORM;
  auto polyline = std::make_unique<AcDbPolyline>();
  for (size_t i = 0; i < points.size(); ++i) {
    polyline->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(points[i].x, points[i].y));
  }
  // Vertices are 2D, so the first point's z sets the height of them all: picks at z 5 and z 9 both
  // end up at 5.
  polyline->setElevation(points.front().z);
  polyline->setClosed(closed);
  appendToCurrentSpace(std::move(polyline));
  return RTNORM;
}

int circleCommand() {
  ads_point center;
  int code = acedGetPoint(nullptr, L"\nSpecify center point for circle: ", center);
  if (code != RTNORM) return code == RTNONE ? RTCAN : code;
  double radius = 0.0;
  // Makes the prompt refuse Enter, zero and negative values, so an RTNORM answer carries a usable
  // radius.
  acedInitGet(RSG_NONULL | RSG_NOZERO | RSG_NONEG, nullptr);
  code = acedGetDist(center, L"\nSpecify radius of circle: ", &radius);
  if (code != RTNORM) return code;
  appendToCurrentSpace(std::make_unique<AcDbCircle>(toPoint(center), AcGeVector3d::kZAxis, radius));
  return RTNORM;
}

}  // namespace cadhost::ed::commands::detail

// Grip editing (GRIP_STRETCH) and STRETCH. Both drag non-resident copies of the entities:
// on each sample a fresh copy (the class's create(), filled through the copy filer) has its
// grip or stretch points moved by the offset so far and is drawn with isDragging() true; at
// the end the resident entity, opened for write, gets the same call. A script that gives the
// final point alone still has it drawn once before the end. Each resident entity's answer is
// recorded (stretchOutcomes()). An entity whose getStretchPoints answers eNotApplicable is
// stretched through its grips.
#include <cmath>
#include <memory>

#include "db/AcDbEntity.h"
#include "ed/AcEdOutput.h"
#include "ed/EdHost.h"
#include "ed/commands/detail/CommandSupport.h"
#include "ed/detail/EditorState.h"
#include "ed/input/AcEdInput.h"
#include "ed/input/detail/PickGeometry.h"
#include "ed/jig/detail/DragFrames.h"

namespace cadhost::ed::commands::detail {

namespace {

AcGePoint3d toPoint(const ads_point p) { return AcGePoint3d(p[0], p[1], p[2]); }

void fromPoint(const AcGePoint3d& p, ads_point out) {
  out[0] = p.x;
  out[1] = p.y;
  out[2] = p.z;
}

bool insidePolygon(const std::vector<AcGePoint3d>& polygon, const AcGePoint3d& p) {
  bool in = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const AcGePoint3d& a = polygon[i];
    const AcGePoint3d& b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// What is moved on one entity: grip or stretch points by index.
struct Edit {
  AcDbObjectId id;
  bool throughGrips = false;
  AcDbIntArray indices;
};

Acad::ErrorStatus applyEdit(AcDbEntity* entity, const Edit& edit, const AcGeVector3d& offset) {
  return edit.throughGrips ? entity->moveGripPointsAt(edit.indices, offset)
                           : entity->moveStretchPointsAt(edit.indices, offset);
}

// Draws one frame of copies with the edits applied.
std::vector<cadhost::gi::RecordedPrimitive> dragFrame(const std::vector<Edit>& edits, const AcGeVector3d& offset) {
  std::vector<std::unique_ptr<AcDbEntity>> copies;
  std::vector<const AcDbEntity*> drawn;
  for (const Edit& edit : edits) {
    std::unique_ptr<AcDbEntity> copy(dragCopy(edit.id));
    if (copy == nullptr) continue;
    applyEdit(copy.get(), edit, offset);
    drawn.push_back(copy.get());
    copies.push_back(std::move(copy));
  }
  return cadhost::ed::jig::detail::drawFrame(drawn);
}

// Applies the edits to the resident entities, recording each one's answer; answers how many
// refused.
int applyEdits(const wchar_t* command, const std::vector<Edit>& edits, const AcGeVector3d& offset) {
  std::vector<StretchOutcome>& outcomes = commandState().stretchOutcomes;
  int refused = 0;
  for (const Edit& edit : edits) {
    AcDbEntity* entity = nullptr;
    Acad::ErrorStatus status = acdbOpenAcDbEntity(entity, edit.id, AcDb::kForWrite);
    if (status == Acad::eOk) {
      status = applyEdit(entity, edit, offset);
      entity->close();
    }
    if (status != Acad::eOk) ++refused;
    outcomes.push_back(StretchOutcome{command, edit.id, status});
  }
  return refused;
}

// Drags the edits from the base point and applies them at the point given. The final point
// is drawn once when no drag sample came before it, so every drag has a sample.
int dragEdits(const wchar_t* command, const std::vector<Edit>& edits, const AcGePoint3d& base, const wchar_t* prompt) {
  AcDbObjectIdArray ids;
  for (const Edit& edit : edits) ids.append(edit.id);
  DragRecorder drag(ids);
  bool sampled = false;
  takeDragSamples(prompt, &base, [&](const AcGePoint3d& p) {
    drag.drawn(dragFrame(edits, p - base));
    sampled = true;
  });
  ads_point basePoint, result;
  fromPoint(base, basePoint);
  const int code = acedGetPoint(basePoint, prompt, result);
  if (code != RTNORM) return code == RTNONE ? RTCAN : code;
  const AcGeVector3d offset = toPoint(result) - base;
  if (!sampled) drag.drawn(dragFrame(edits, offset));
  if (const int refused = applyEdits(command, edits, offset); refused > 0) {
    acutPrintf(L"%d object(s) could not be stretched.\n", refused);
  }
  return RTNORM;
}

}  // namespace

int gripStretchCommand() {
  AcDbObjectId id;
  AcDbObjectIdArray& pickFirst = cadhost::ed::detail::editorState().pickFirst;
  if (!pickFirst.isEmpty()) {
    id = pickFirst.first();
    pickFirst.removeAll();
  } else {
    ads_name name;
    ads_point pick;
    const int code = acedEntSel(L"\nSelect object: ", name, pick);
    if (code != RTNORM) return code;
    acdbGetObjectId(id, name);
  }
  AcDbObjectIdArray selection;
  selection.append(id);
  cadhost::ed::setCommandSelection(selection);

  AcGePoint3dArray grips;
  AcDbIntArray osnapModes, geomIds;
  AcDbEntity* entity = nullptr;
  if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) return RTERROR;
  const Acad::ErrorStatus es = entity->getGripPoints(grips, osnapModes, geomIds);
  entity->close();
  if (es != Acad::eOk || grips.isEmpty()) {
    acutPrintf(L"The object has no grips.\n");
    return RTERROR;
  }
  ads_point gripPick;
  const int code = acedGetPoint(nullptr, L"\nSpecify grip: ", gripPick);
  if (code != RTNORM) return code == RTNONE ? RTCAN : code;
  // The grip nearest the point, with every grip at the same place (hot together). A point
  // outside the pick box of every grip takes none: nothing is dragged.
  const AcGePoint3d picked = toPoint(gripPick);
  int nearest = 0;
  for (int i = 1; i < grips.length(); ++i) {
    if (grips[i].distanceTo(picked) < grips[nearest].distanceTo(picked)) nearest = i;
  }
  const double box = cadhost::ed::input::detail::pickTolerance();
  if (std::abs(grips[nearest].x - picked.x) > box || std::abs(grips[nearest].y - picked.y) > box) {
    acutPrintf(L"No grip at that point.\n");
    return RTERROR;
  }
  Edit edit;
  edit.id = id;
  edit.throughGrips = true;
  for (int i = 0; i < grips.length(); ++i) {
    if (grips[i].isEqualTo(grips[nearest])) edit.indices.append(i);
  }
  return dragEdits(L"GRIP_STRETCH", std::vector<Edit>{edit}, grips[nearest], L"\n** STRETCH **\nSpecify stretch point: ");
}

int stretchCommand() {
  AcDbObjectIdArray ids;
  cadhost::ed::input::detail::SelectOutcome outcome;
  if (const int code = selectObjects(ids, L"\nSelect objects to stretch by crossing-window or crossing-polygon...\nSelect objects: ",
                                     &outcome);
      code != RTNORM) {
    return code;
  }
  const std::vector<AcGePoint3d>& window = outcome.lastWindow;
  if (window.size() < 3) {
    acutPrintf(L"No crossing window or polygon was given: nothing is stretched.\n");
    return RTNORM;
  }
  std::vector<Edit> edits;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) continue;
    Edit edit;
    edit.id = id;
    AcGePoint3dArray points;
    Acad::ErrorStatus es = entity->getStretchPoints(points);
    if (es == Acad::eNotApplicable) {
      AcDbIntArray osnapModes, geomIds;
      edit.throughGrips = true;
      points.removeAll();
      es = entity->getGripPoints(points, osnapModes, geomIds);
    }
    entity->close();
    if (es != Acad::eOk) continue;
    for (int i = 0; i < points.length(); ++i) {
      if (insidePolygon(window, points[i])) edit.indices.append(i);
    }
    if (!edit.indices.isEmpty()) edits.push_back(edit);
  }
  ads_point basePoint;
  const int code = acedGetPoint(nullptr, L"\nSpecify base point: ", basePoint);
  if (code != RTNORM) return code == RTNONE ? RTCAN : code;
  return dragEdits(L"STRETCH", edits, toPoint(basePoint), L"\nSpecify second point: ");
}

}  // namespace cadhost::ed::commands::detail

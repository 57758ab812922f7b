// MOVE, COPY, ROTATE, SCALE, MIRROR and ARRAY: select, ask for the points and values with
// drag samples shown on the selection, then transformBy on the selected objects, or
// deep-clone them and transform the copies.
#include <cmath>
#include <cwchar>

#include "db/AcDbEntity.h"
#include "ed/AcEdOutput.h"
#include "ed/commands/detail/CommandSupport.h"
#include "ed/input/AcEdInput.h"
#include "ge/AcGePlane.h"

namespace cadhost::ed::commands::detail {

namespace {

// The most copies one ARRAY makes (elements beyond the first times the objects selected).
constexpr long long kMaxArrayCopies = 100000;

AcGePoint3d toPoint(const ads_point p) { return AcGePoint3d(p[0], p[1], p[2]); }

// An ads_point is a plain array of three doubles, so `out` reaches the caller's own storage and
// needs no reference.
void fromPoint(const AcGePoint3d& p, ads_point out) {
  out[0] = p.x;
  out[1] = p.y;
  out[2] = p.z;
}

AcGeMatrix3d moveBetween(const AcGePoint3d& from, const AcGePoint3d& to) {
  return AcGeMatrix3d::translation(to - from);
}

// A point asked from the base, with the selection dragged along the samples before it.
int dragPoint(const AcDbObjectIdArray& ids, const wchar_t* prompt, const AcGePoint3d& base,
              const std::function<AcGeMatrix3d(const AcGePoint3d&)>& transformFor, AcGePoint3d& point) {
  // The samples have to be taken before acedGetPoint asks, because they wait in the queue ahead of
  // the final point. Each one is turned into a whole transform from the base, not a step from the
  // sample before.
  DragRecorder drag(ids);
  takeDragSamples(prompt, &base, [&](const AcGePoint3d& sample) { drag.frame(transformFor(sample)); });
  ads_point basePoint, result;
  fromPoint(base, basePoint);
  const int code = acedGetPoint(basePoint, prompt, result);
  // `point` is written only on RTNORM. The raw code goes back because callers read Enter (RTNONE)
  // differently: MOVE takes it as a displacement, COPY as the end, MIRROR as a cancel.
  if (code == RTNORM) point = toPoint(result);
  return code;
}

// There is no default base point, so Enter counts as a cancel here and callers need no RTNONE case
// of their own; `base` is left as it was unless RTNORM comes back.
int askBasePoint(AcGePoint3d& base) {
  ads_point result;
  const int code = acedGetPoint(nullptr, L"\nSpecify base point: ", result);
  if (code == RTNORM) base = toPoint(result);
  return code == RTNONE ? RTCAN : code;
}

// The mirror plane stands upright on the line: its normal is the line's direction turned a quarter
// turn in XY. For (0,0) to (4,0) the normal is (0,4,0), so (1,3) lands on (1,-3). Equal points
// would give a zero normal, so mirrorCommand tests for them before each call.
AcGeMatrix3d mirrorAcross(const AcGePoint3d& first, const AcGePoint3d& second) {
  const AcGeVector3d along = second - first;
  return AcGeMatrix3d().setToMirroring(AcGePlane(first, AcGeVector3d(-along.y, along.x, 0.0)));
}

// One set of copies of the selection, with what their clones brought along as primary (with
// `others`); the objects that made no copy (they are copied only with what they label) are
// added to `notCopied`, each once.
AcDbObjectIdArray copySelection(const AcDbObjectIdArray& ids, bool others, AcDbObjectIdArray& notCopied) {
  AcDbObjectIdArray alsoCloned;
  const AcDbObjectIdArray copies = cloneEntities(ids, others ? &alsoCloned : nullptr);
  AcDbObjectIdArray made;
  // `copies` runs parallel to `ids`, which lets a null entry name the source that made no copy.
  // From A, B, C with copies A', null, C', `made` gets A' and C' and `notCopied` gets B.
  for (int i = 0; i < copies.length(); ++i) {
    if (!copies[i].isNull()) made.append(copies[i]);
    else if (!notCopied.contains(ids[i])) notCopied.append(ids[i]);
  }
  // The clones brought along join the result so that the caller's transform moves them with the
  // copies; otherwise they would stay where they were cloned.
  made.append(alsoCloned);
  return made;
}

}  // namespace

int moveCommand() {
  AcDbObjectIdArray ids;
  if (const int code = selectObjects(ids); code != RTNORM) return code;
  AcGePoint3d base, second;
  if (const int code = askBasePoint(base); code != RTNORM) return code;
  const int code = dragPoint(ids, L"\nSpecify second point: ", base,
                             [&](const AcGePoint3d& p) { return moveBetween(base, p); }, second);
  AcGeVector3d displacement = second - base;
  // With base (3,2,0), Enter moves the objects by (3,2,0), while a second point of (10,2,0) moves
  // them by (7,0,0).
  if (code == RTNONE) displacement = base - AcGePoint3d::kOrigin;  // Enter: the base point is the displacement
  else if (code != RTNORM) return code;
  transformEntities(ids, AcGeMatrix3d::translation(displacement));
  return RTNORM;
}

int copyCommand() {
  AcDbObjectIdArray ids;
  if (const int code = selectObjects(ids); code != RTNORM) return code;
  AcGePoint3d base;
  if (const int code = askBasePoint(base); code != RTNORM) return code;
  // Copies are placed until Enter (or Exit), one set of copies per point.
  AcDbObjectIdArray notCopied;
  for (;;) {
    // The keyword list holds for one input call only, so it is set again on each pass.
    acedInitGet(0, L"Exit");
    AcGePoint3d second;
    const int code = dragPoint(ids, L"\nSpecify second point or [Exit] <Exit>: ", base,
                               [&](const AcGePoint3d& p) { return moveBetween(base, p); }, second);
    // Every way out of the loop passes here, a cancel included, since sets already placed stay in
    // the drawing. `notCopied` gathers over all passes and holds each object once, so its length
    // can be compared with the number selected.
    if (code != RTNORM) reportUntouched(notCopied, L"copied", ids.length());
    if (code == RTNONE || code == RTKWORD) return RTNORM;
    if (code != RTNORM) return code;
    // Each set is cloned from the originals and measured from the same base: points 5 and 8 units
    // away give copies offset by 5 and 8, not 5 and 13.
    transformEntities(copySelection(ids, /*others=*/true, notCopied), moveBetween(base, second));
  }
}

int rotateCommand() {
  AcDbObjectIdArray ids;
  if (const int code = selectObjects(ids); code != RTNORM) return code;
  AcGePoint3d base;
  if (const int code = askBasePoint(base); code != RTNORM) return code;
  // The drag angle is the direction from the base to the sample, in radians from the X axis:
  // straight above the base gives a quarter turn. A sample on the base itself gives angle 0.
  const auto rotationTo = [&](const AcGePoint3d& p) {
    return AcGeMatrix3d::rotation(std::atan2(p.y - base.y, p.x - base.x), AcGeVector3d::kZAxis, base);
  };
  // The samples are recorded here and not through dragPoint because the final answer is an angle,
  // not a point.
  DragRecorder drag(ids);
  const wchar_t* prompt = L"\nSpecify rotation angle <0>: ";
  takeDragSamples(prompt, &base, [&](const AcGePoint3d& p) { drag.frame(rotationTo(p)); });
  ads_point basePoint;
  fromPoint(base, basePoint);
  double angle = 0.0;
  const int code = acedGetAngle(basePoint, prompt, &angle);
  // Enter goes on to the transform, with the 0.0 set above standing for the prompt's <0>.
  if (code != RTNORM && code != RTNONE) return code;
  transformEntities(ids, AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, base));
  return RTNORM;
}

int scaleCommand() {
  AcDbObjectIdArray ids;
  if (const int code = selectObjects(ids); code != RTNORM) return code;
  AcGePoint3d base;
  if (const int code = askBasePoint(base); code != RTNORM) return code;
  DragRecorder drag(ids);
  const wchar_t* prompt = L"\nSpecify scale factor: ";
  takeDragSamples(prompt, &base, [&](const AcGePoint3d& p) {
    // The distance from the base serves directly as the factor, so a sample at (3,4) from a base
    // at (0,0) draws the selection five times as large. A sample on the base would collapse it to
    // a point and draws no frame.
    const double factor = p.distanceTo(base);
    if (factor > 0.0) drag.frame(AcGeMatrix3d::scaling(factor, base));
  });
  ads_point basePoint;
  fromPoint(base, basePoint);
  double factor = 1.0;
  // Enter, zero and negative values are refused at the prompt, so there is no RTNONE case below
  // and the scaling gets a positive factor.
  acedInitGet(RSG_NONULL | RSG_NOZERO | RSG_NONEG, nullptr);
  const int code = acedGetDist(basePoint, prompt, &factor);
  if (code != RTNORM) return code;
  transformEntities(ids, AcGeMatrix3d::scaling(factor, base));
  return RTNORM;
}

int mirrorCommand() {
  AcDbObjectIdArray ids;
  if (const int code = selectObjects(ids); code != RTNORM) return code;
  ads_point firstPoint;
  int code = acedGetPoint(nullptr, L"\nSpecify first point of mirror line: ", firstPoint);
  if (code != RTNORM) return code == RTNONE ? RTCAN : code;
  const AcGePoint3d first = toPoint(firstPoint);
  AcGePoint3d second;
  // While the sample lies on the first point there is no line yet, so the frame shows the
  // selection unmirrored.
  code = dragPoint(ids, L"\nSpecify second point of mirror line: ", first,
                   [&](const AcGePoint3d& p) { return p.isEqualTo(first) ? AcGeMatrix3d::kIdentity : mirrorAcross(first, p); },
                   second);
  if (code != RTNORM) return code == RTNONE ? RTCAN : code;
  if (second.isEqualTo(first)) {
    acutPrintf(L"Mirror line points must differ.\n");
    return RTERROR;
  }
  acedInitGet(0, L"Yes No");
  ACHAR answer[kAcedInputBufferSize] = L"";
  code = acedGetKword(L"\nErase source objects? [Yes/No] <No>: ", answer);
  if (code != RTNORM && code != RTNONE) return code;
  const AcGeMatrix3d mirror = mirrorAcross(first, second);
  // Only an explicit Yes mirrors the originals in place. No and Enter both fall through to the
  // copies and leave the originals where they are.
  if (code == RTNORM && std::wcscmp(answer, L"Yes") == 0) {
    transformEntities(ids, mirror);
    return RTNORM;
  }
  AcDbObjectIdArray notCopied;
  // Unlike COPY and ARRAY, this does not ask for the clones brought along, so only the direct
  // copies are mirrored here.
  transformEntities(copySelection(ids, /*others=*/false, notCopied), mirror);
  reportUntouched(notCopied, L"copied", ids.length());
  return RTNORM;
}

int arrayCommand() {
  AcDbObjectIdArray ids;
  if (const int code = selectObjects(ids); code != RTNORM) return code;
  acedInitGet(0, L"Rectangular Polar");
  ACHAR kind[kAcedInputBufferSize] = L"";
  int code = acedGetKword(L"\nEnter the type of array [Rectangular/Polar] <R>: ", kind);
  if (code != RTNORM && code != RTNONE) return code;
  // Enter leaves `kind` empty and so means Rectangular, as the prompt's <R> says.
  if (code == RTNORM && std::wcscmp(kind, L"Polar") == 0) {
    acutPrintf(L"Only rectangular arrays are offered.\n");
    return RTERROR;
  }
  int rows = 1, columns = 1;
  acedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
  code = acedGetInt(L"\nEnter the number of rows (---) <1>: ", &rows);
  if (code == RTNONE) rows = 1;
  else if (code != RTNORM) return code;
  acedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
  code = acedGetInt(L"\nEnter the number of columns (|||) <1>: ", &columns);
  if (code == RTNONE) columns = 1;
  else if (code != RTNORM) return code;
  if (rows * columns == 1) {
    acutPrintf(L"A one-element array is nothing to do.\n");
    return RTNORM;
  }
  // Each element beyond the first copies the whole selection; a count beyond the limit would
  // only run out of time or memory.
  const long long copies = (static_cast<long long>(rows) * columns - 1) * ids.length();
  // The limit counts objects, not elements: 100 x 100 with 10 objects makes 9999 * 10 = 99990
  // copies and passes, with 11 objects 109989 and is refused. The test comes before the distances
  // are asked and before anything is cloned.
  if (copies > kMaxArrayCopies) {
    acutPrintf(L"An array of %d x %d would make %lld copies: at most %lld are made at once.\n", rows, columns, copies,
               kMaxArrayCopies);
    return RTERROR;
  }
  // A distance is asked only for a direction with more than one element. Otherwise it stays 0.0,
  // which does no harm because that index never leaves 0.
  double rowDistance = 0.0, columnDistance = 0.0;
  if (rows > 1) {
    acedInitGet(RSG_NONULL | RSG_NOZERO, nullptr);
    code = acedGetDist(nullptr, L"\nEnter the distance between rows (---): ", &rowDistance);
    if (code != RTNORM) return code;
  }
  if (columns > 1) {
    acedInitGet(RSG_NONULL | RSG_NOZERO, nullptr);
    code = acedGetDist(nullptr, L"\nSpecify the distance between columns (|||): ", &columnDistance);
    if (code != RTNORM) return code;
  }
  AcDbObjectIdArray notCopied;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      // The originals themselves are the element at row 0, column 0.
      if (row == 0 && column == 0) continue;
      // Each element is cloned from the originals and offset from them, so spacing does not build
      // up from copy to copy. With 10 between rows and 5 between columns, row 2, column 3 is moved
      // by (15, 20, 0).
      transformEntities(copySelection(ids, /*others=*/true, notCopied),
                        AcGeMatrix3d::translation(AcGeVector3d(column * columnDistance, row * rowDistance, 0.0)));
    }
  }
  // One report covers the whole array: an object that made no copy in any element is named once,
  // not once per element.
  reportUntouched(notCopied, L"copied", ids.length());
  return RTNORM;
}

}  // namespace cadhost::ed::commands::detail

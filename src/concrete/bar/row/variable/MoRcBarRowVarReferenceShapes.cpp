// MoRcBarRowVarReference: setting the guide curves, handing them out and showing them. Cutting,
// rebuilding and recomputing them: MoRcBarRowVarReferenceRebuild.cpp.
//
// Guide curves of the variable row (MoRcBarRowVarReferenceShapes.cpp, MoRcBarRowVarReferenceRebuild.cpp).
// setBarShapes sizes both lists to the number of curves given when they are empty (every entry a filler, code 2) and
// keeps their length afterwards. In 2-D mode a curve with code 0 or 1 goes, as a filed copy, to the first or second
// list; a 3-D polyline switches the row to shape version 1 from its index on, and in that mode index 0 goes to the
// first list (code 0) and every other index to the second (code 1), copied moved by nothing. An index without a
// curve of its own in a list gets a copy of the curve given there, or, with none given (or one that is not a 2-D or
// 3-D polyline), a copy of the path (a 3-D polyline through its vertices in 3-D mode). Replaced curves are deleted
// only after the call, so a row's own curve may be handed back to it. barShapes hands out the row's own curves,
// fillers as null with code 0; showBarShapes appends copies of the given curves to model space (first list colour 2,
// second list colour 3). splitShapesAt cuts every curve at the bar plane of the point's station (the plane normal to
// the Z axis of a bar placed there): the row keeps copies of the parts before, the parts after are appended to the
// rest lists in list order (null for fillers and curves the plane does not cross), and the codes as handed out are
// returned; a point off the path, a definition that does not open or a failed placement change nothing.
// rebuildBarShapes makes every bar's variant from the curves: a straight two-vertex shape with two first-list curves
// takes the second as the end boundary; a one-arc shape turns each bar's arc by the angle from the definition's
// start direction to the reversed start tangent of the arc through the start curve, the given point chain and the
// end curve; when other placed bars use the definition the row is relinked to a variable copy under the next free
// position number, otherwise the definition's variants are dropped; shape version 1 hands the tracks to the
// plane-based variant maker. The variant list is then merged and a single variant folded. A row whose stations or
// definition cannot be had is left unchanged. recomputeBarShapes replaces the curves by 3-D tracks of the bars'
// vertices (as many as the first list had entries plus one, at most the shape's vertex count), each extended to the
// bar planes at the path's ends, and leaves the row at shape version 1; a definition that does not open leaves both
// lists empty.
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "concrete/bar/row/variable/MoRcBarRowVarReference.h"
#include "concrete/bar/polylines/PolylineCopies.h"
#include "concrete/bar/polylines/PolylineVertices.h"
#include "db/entities/AcDb3dPolyline.h"
#include "db/entities/AcDbPolyline.h"

namespace {

// The colours the shown guide curves get: the first list's, the second list's.
constexpr Adesk::UInt16 kFirstListColour = 2;
constexpr Adesk::UInt16 kSecondListColour = 3;

bool isGiven(Adesk::Int32 code) {
  return code == MoRcBarRowVarReference::kFirstCode || code == MoRcBarRowVarReference::kSecondCode;
}

// The entry as a guide curve: a 2-D or a 3-D polyline; null for none or any other kind, which
// counts as no curve given.
const AcDbCurve* guideCurveOf(void* entry) {
  const AcDbCurve* curve = static_cast<const AcDbCurve*>(entry);
  if (curve == nullptr) return nullptr;
  if (AcDbPolyline::cast(curve) != nullptr || AcDb3dPolyline::cast(curve) != nullptr) return curve;
  return nullptr;
}

// A copy of a guide curve for the lists. In 3-D mode a copy moved by nothing of either kind;
// in 2-D mode (where every curve is a 2-D polyline) a filed copy. The copy's status; on failure
// no copy is handed back.
Acad::ErrorStatus copyGuideCurve(const AcDbCurve& curve, bool threeD, AcDbCurve*& copy) {
  copy = nullptr;
  if (const AcDb3dPolyline* polyline3d = AcDb3dPolyline::cast(&curve); polyline3d != nullptr) {
    AcDb3dPolyline* moved = nullptr;
    const Acad::ErrorStatus status =
        Copy3dPolylineMoved(polyline3d, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin, moved);
    if (status != Acad::eOk) {
      delete moved;
      return status;
    }
    copy = moved;
    return Acad::eOk;
  }
  const AcDbPolyline* polyline = AcDbPolyline::cast(&curve);
  AcDbPolyline* made = nullptr;
  const Acad::ErrorStatus status =
      threeD ? CopyPolylineMoved(polyline, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin, made, nullptr)
             : CopyPolylineByFiling(*polyline, made);
  if (status != Acad::eOk) {
    delete made;
    return status;
  }
  copy = made;
  return Acad::eOk;
}

// The filler made from the path when no curve was given: in 3-D mode a 3-D polyline through
// the path's vertices, in 2-D mode a filed copy of the path. Null without a path.
Acad::ErrorStatus pathFiller(const AcDbPolyline* path, bool threeD, AcDbCurve*& filler) {
  filler = nullptr;
  if (path == nullptr) return Acad::eOk;
  if (threeD) {
    AcDb3dPolyline* track = nullptr;
    const Acad::ErrorStatus status = Polyline3dFromPolyline(path, track);
    if (status != Acad::eOk) {
      delete track;
      return status;
    }
    filler = track;
    return Acad::eOk;
  }
  return copyGuideCurve(*path, false, filler);
}

// Every entry null and every code a filler's, one per given curve.
void sizeList(AcDbVoidPtrArray& curves, AcArray<Adesk::Int32>& codes, int count) {
  curves.setLogicalLength(0);
  codes.setLogicalLength(0);
  for (int i = 0; i < count; ++i) {
    curves.append(nullptr);
    codes.append(MoRcBarRowVarReference::kFillerCode);
  }
}

}  // namespace

Acad::ErrorStatus MoRcBarRowVarReference::setBarShapes(const AcDbVoidPtrArray& curves,
                                                       const AcArray<Adesk::Int32>& codes, bool threeD) {
  assertWriteEnabled();
  bool threeDMode = threeD;
  shapeVersion_ = threeD ? 1 : 0;
  const int count = curves.length();
  if (firstCurves_.isEmpty()) sizeList(firstCurves_, firstCodes_, count);
  if (secondCurves_.isEmpty()) sizeList(secondCurves_, secondCodes_, count);

  // The curves replaced are deleted only at the end: a given curve may be one of the row's own.
  std::vector<std::unique_ptr<AcDbCurve>> replaced;
  Acad::ErrorStatus status = Acad::eOk;
  for (int l = 0; l < count && status == Acad::eOk; ++l) {
    const AcDbCurve* curve = guideCurveOf(curves.at(l));
    if (curve != nullptr && AcDb3dPolyline::cast(curve) != nullptr) {
      threeDMode = true;
      shapeVersion_ = 1;
    }
    const Adesk::Int32 code = curve == nullptr || l >= codes.length() ? kFillerCode : codes.at(l);

    if (isGiven(code)) {
      const bool toFirst = threeDMode ? l == 0 : code == kFirstCode;
      AcDbVoidPtrArray& list = toFirst ? firstCurves_ : secondCurves_;
      AcArray<Adesk::Int32>& listCodes = toFirst ? firstCodes_ : secondCodes_;
      if (l < list.length()) {
        AcDbCurve* copy = nullptr;
        status = copyGuideCurve(*curve, threeDMode, copy);
        if (status != Acad::eOk) break;
        replaced.emplace_back(static_cast<AcDbCurve*>(list.at(l)));
        list[l] = copy;
        listCodes[l] = toFirst ? kFirstCode : kSecondCode;
      }
    }

    // An index without a curve of its own in a list gets a copy of the given curve, else one
    // made from the path; its code stays that of a filler.
    for (auto [list, listCodes] : {std::pair{&firstCurves_, &firstCodes_}, std::pair{&secondCurves_, &secondCodes_}}) {
      if (l >= list->length() || isGiven(listCodes->at(l)) || list->at(l) != nullptr) continue;
      AcDbCurve* filler = nullptr;
      status = curve != nullptr ? copyGuideCurve(*curve, threeDMode, filler) : pathFiller(path(), threeDMode, filler);
      if (status != Acad::eOk) break;
      (*list)[l] = filler;
    }
  }
  return status;
}

void MoRcBarRowVarReference::barShapes(AcDbVoidPtrArray& curves, AcArray<Adesk::Int32>& codes, bool first) const {
  assertReadEnabled();
  const AcDbVoidPtrArray& list = first ? firstCurves_ : secondCurves_;
  const AcArray<Adesk::Int32>& listCodes = first ? firstCodes_ : secondCodes_;
  curves.setLogicalLength(0);
  codes.setLogicalLength(0);
  for (int i = 0; i < list.length(); ++i) {
    const bool filler = i < listCodes.length() && listCodes.at(i) == kFillerCode;
    curves.append(filler ? nullptr : list.at(i));
    codes.append(filler || i >= listCodes.length() ? kFirstCode : listCodes.at(i));
  }
}

void MoRcBarRowVarReference::showBarShapes() const {
  assertReadEnabled();
  for (const auto& [list, listCodes, colour] : {std::tuple{&firstCurves_, &firstCodes_, kFirstListColour},
                                                std::tuple{&secondCurves_, &secondCodes_, kSecondListColour}}) {
    for (int i = 0; i < list->length() && i < listCodes->length(); ++i) {
      if (isGiven(listCodes->at(i))) AddPolylineCopyToModelSpace(static_cast<const AcDbEntity*>(list->at(i)), colour);
    }
  }
}

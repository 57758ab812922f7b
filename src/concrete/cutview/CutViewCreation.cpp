// The making of a new cut view: the plane and direction from picked formwork cuts, and
// MakeCutView, which builds the view, cuts the bars, runs the jig, makes the section mark and
// records the view with its formwork, leaving nothing of the view behind when it fails.
//
// PlaneFromPickedFormworkCuts and MakeCutView (modes 1 and 3 from the picked cuts and the current
// formwork, 2 from a new hidden cut of the formwork between two points, with the section mark); an abandoned
// creation erases the cuts it made (the new formwork cut too) and deletes the view. The command that fills the
// parameters is the companion's (modules/companions/README.md).
#include "concrete/cutview/CutViewCreation.h"

#include <memory>
#include <utility>
#include <vector>

#include "common/database/OpenedObject.h"
#include "common/status/Status.h"
#include "common/wrappers/FormworkAccessors.h"
#include "concrete/cutview/CutViewJig.h"
#include "concrete/cutview/CutViewParams.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "ge/AcGePlane.h"

namespace {

// A formwork cut as the plane computation reads it.
struct CutSystem {
  AcGePoint3d origin;
  AcGeVector3d xAxis, yAxis, zAxis;
  AcGeVector3d direction;  // its view direction, as long as its depth
};

CutSystem SystemOf(const MoRcFormworkCut& cut) {
  CutSystem system;
  cut.getCoordinateSystem(system.origin, system.xAxis, system.yAxis, system.zAxis);
  system.direction = cut.viewDirection();
  return system;
}

// The vector from `from` to the origin of the cut `to`, without its parts along that cut's X
// and Y axes: how far the cut lies along its own normal.
AcGeVector3d Across(const AcGePoint3d& from, const CutSystem& to) {
  return (to.origin - from).orthoProject(to.xAxis).orthoProject(to.yAxis);
}

// The pair of picked cuts lying farthest apart (i before j), by the vector from i's origin to
// j's along j's normal; an earlier pair is kept on a tie. False when fewer than two open.
bool FarthestPair(const AcDbObjectIdArray& picked, AcDbObjectId& first, AcDbObjectId& second) {
  std::vector<std::pair<AcDbObjectId, CutSystem>> systems;
  for (const AcDbObjectId& id : picked) {
    OpenedObject<MoRcFormworkCut> cut(id, AcDb::kForRead);
    if (cut) systems.emplace_back(id, SystemOf(*cut));
  }
  double longest = -1.0;
  for (std::size_t i = 0; i < systems.size(); ++i) {
    for (std::size_t j = i + 1; j < systems.size(); ++j) {
      const double length = Across(systems[i].second.origin, systems[j].second).length();
      if (length > longest) {
        longest = length;
        first = systems[i].first;
        second = systems[j].first;
      }
    }
  }
  return longest >= 0.0;
}

// What one reading of a pair gives: the direction, or that the roles must swap, or a failure.
enum class PairOutcome { kDone, kSwap, kFailed };

// Steps of the pair, both cuts open for write meanwhile.
PairOutcome ReadPair(AcDbObjectId firstId, AcDbObjectId secondId, CutViewParams& params) {
  OpenedObject<MoRcFormworkCut> first(firstId, AcDb::kForWrite);
  OpenedObject<MoRcFormworkCut> second(secondId, AcDb::kForWrite);
  if (!first || !second) return PairOutcome::kFailed;
  const CutSystem one = SystemOf(*first);
  const CutSystem two = SystemOf(*second);
  const AcGeVector3d between = Across(one.origin, two);
  const AcGeVector3d& d1 = one.direction;
  const AcGeVector3d& d2 = two.direction;
  AcGeVector3d direction;
  if (d1.isCodirectionalTo(d2)) {
    // Parallel cuts looking the same way: the first must look towards the second.
    if (!d1.isCodirectionalTo(between)) return PairOutcome::kSwap;
    const AcGeVector3d reach = between + d2;
    direction = d1.length() > reach.length() ? d1 : reach;
  } else {
    // Cuts of different directions: the vector between them must not run along +X, -Y or +Z.
    if (between.isCodirectionalTo(AcGeVector3d::kXAxis) || between.isCodirectionalTo(-AcGeVector3d::kYAxis) ||
        between.isCodirectionalTo(AcGeVector3d::kZAxis)) {
      return PairOutcome::kSwap;
    }
    if (d1.isCodirectionalTo(between)) {
      direction = d1.length() > between.length() ? d1 : between;
    } else {
      direction = between + d2;
    }
  }
  params.cutPlane.set(AcGePlane(one.origin, one.zAxis));
  params.viewDirection = direction;
  return PairOutcome::kDone;
}

// An abandoned view leaves nothing behind: every bar cut it lists and the section cut made
// for it (mode 2) are erased (those that open for write). 20092.
Acad::ErrorStatus Abandon(const MoRcCutView& view, AcDbObjectId sectionCut) {
  AcDbObjectIdArray made;
  view.barCutIds(made);
  if (!sectionCut.isNull()) made.append(sectionCut);
  for (const AcDbObjectId& id : made) {
    OpenedObject<AcDbEntity> entity(id, AcDb::kForWrite);
    if (entity) entity->erase();
  }
  return status::kRefusedOrUnavailable;
}

// The formwork's new cut between the block's two points (mode 2): whole section, not through
// the box, hidden; once more through the box when that fails. The second attempt's status.
Acad::ErrorStatus CutBetweenPoints(const CutViewParams& params, AcDbObjectId& formworkCut) {
  MoRcFormwork* opened = nullptr;
  if (const Acad::ErrorStatus status = OpenFormwork(params.formworkId, AcDb::kForWrite, false, opened);
      status != Acad::eOk) {
    return status;
  }
  OpenedObject<MoRcFormwork> formwork;
  formwork.adopt(opened);
  AcGePoint3d start = params.cutStart;
  AcGePoint3d end = params.cutEnd;
  Acad::ErrorStatus status = formwork->makeCutAtView(start, end, formworkCut, params.templateCutId,
                                                     /*wholeSection=*/true, /*throughBox=*/false, /*hidden=*/true);
  if (status != Acad::eOk) {
    start = params.cutStart;
    end = params.cutEnd;
    status = formwork->makeCutAtView(start, end, formworkCut, params.templateCutId, /*wholeSection=*/true,
                                     /*throughBox=*/true, /*hidden=*/true);
  }
  return status;
}

}  // namespace

bool PlaneFromPickedFormworkCuts(AcDbObjectId& formworkCut) {
  CutViewParams* params = CurrentCutViewParams();
  AcDbObjectIdArray& picked = PickedFormworkCutIds();
  if (params == nullptr || picked.isEmpty()) return false;
  if (picked.length() == 1) {
    OpenedObject<MoRcFormworkCut> cut(picked[0], AcDb::kForRead);
    if (!cut) {
      picked.setLogicalLength(0);
      return false;
    }
    const CutSystem system = SystemOf(*cut);
    params->viewDirection = system.direction;
    params->cutPlane.set(AcGePlane(system.origin, system.zAxis));
    formworkCut = picked[0];
    picked.setLogicalLength(0);
    return true;
  }
  AcDbObjectId first, second;
  if (!FarthestPair(picked, first, second)) {
    picked.setLogicalLength(0);
    return false;
  }
  // The roles swap at most once.
  for (int attempt = 0; attempt < 2; ++attempt) {
    switch (ReadPair(first, second, *params)) {
      case PairOutcome::kDone:
        formworkCut = first;
        picked.setLogicalLength(0);
        return true;
      case PairOutcome::kFailed:
        picked.setLogicalLength(0);
        return false;
      case PairOutcome::kSwap:
        std::swap(first, second);
        break;
    }
  }
  return false;
}

Acad::ErrorStatus MakeCutView(const AcGePoint3d* givenPoint, AcDbObjectId* viewId, bool keepAngle) {
  CutViewParams* params = CurrentCutViewParams();
  if (params == nullptr) return Acad::eNullObjectPointer;
  const Adesk::Int32 mode = CutViewCreateMode();

  // The formwork and the formwork cut that carries the view.
  AcDbObjectId formworkId;
  AcDbObjectId formworkCutId;
  AcDbObjectId sectionCutId;
  if (mode == 2) {
    formworkId = params->formworkId;
    if (const Acad::ErrorStatus status = CutBetweenPoints(*params, formworkCutId); status != Acad::eOk) {
      return status;
    }
    sectionCutId = formworkCutId;
    OpenedObject<MoRcFormworkCut> made(formworkCutId, AcDb::kForWrite);
    if (!made) return made.status();
  } else if (mode == 1 || mode == 3) {
    // Without a formwork cut the depth below fails with the open's status.
    PlaneFromPickedFormworkCuts(formworkCutId);
    formworkId = ActualFormwork();
  }
  {
    OpenedObject<MoRcFormworkCut> cut(formworkCutId, AcDb::kForWrite);
    if (!cut) return cut.status();
    if (const Acad::ErrorStatus status = cut->setDepthFromVector(params->viewDirection); status != Acad::eOk) {
      return status;
    }
  }

  const std::wstring name = ParamsText(params->name);
  auto view = std::make_unique<MoRcCutView>(formworkId, formworkCutId, sectionCutId, name.c_str(),
                                            params->anchorIndex, params->scale);
  if (mode == 3) view->setDisplayOptions4(params->option1, params->option2, params->option3, params->option4);
  view->setTemplateCutId(params->templateCutId);
  view->setLabelFlag(params->labelFlag);
  view->setLayerKey(ParamsText(params->layerKey).c_str());

  if (view->setCutPlane(params->cutPlane.plane(), params->viewDirection, /*keepOrder=*/false) != Acad::eOk) {
    return Abandon(*view, sectionCutId);
  }

  AcDbObjectId made;
  {
    MoRcCutViewJig jig(view.get(), keepAngle ? 0.0 : params->baseAngle);
    Acad::ErrorStatus placed = Acad::eOk;
    if (jig.run(placed, givenPoint) != Acad::eOk) return Abandon(*view, sectionCutId);
    // The database owns the view from its append on; a cancelled title drag does not fail.
    view.release();
    made = jig.viewId();
  }

  OpenedObject<MoRcCutView> placed(made, AcDb::kForWrite);
  if (!placed) return placed.status();
  placed->setLabelFlag(params->labelFlag);
  if (mode == 2) placed->createMark();
  if (viewId != nullptr) *viewId = made;
  {
    MoRcFormwork* opened = nullptr;
    if (OpenFormwork(formworkId, AcDb::kForWrite, false, opened) == Acad::eOk) {
      opened->addCutView(made);
      opened->close();
    }
  }
  placed->alignToFormworkCut();
  return Acad::eOk;
}

// MoRcBarCut: the links to the placed bar, the cut view and the attached descriptions and
// bar-row dimensions: the update, the erase notices, the description texts, the id lists,
// showing and hiding, and the display options.
//
// The links. The update by sender and its typed notice (concrete/notices/ConcreteNotices.h; none: refresh with the
// finish step whatever the recompute answered; a bar definition with its DefinitionChangeNotice; the placed bar,
// followed rigidly under MOVE/ROTATE of whole formworks, left alone under COPY/MIRROR, else recomputed; the cut view
// with its ElementChangeNotice), then every attached description and bar-row dimension told (through CutAnnotation)
// unless the cut is a fresh clone. The erase notices (the bar: the cut follows; the view: eraseByView; a label whose
// annotationKind is a bar description or a bar-row dimension: its list), the cut's own erase telling its bar and
// view afterwards (each skipped when it does not open for write), the count text, the four list operations (15,
// 20108, 20109; a read open upgraded, its failure answered with the list unchanged), the two whole-list replacements
// setDescriptionIds/setDimensionIds (the ids given in order, null empties; a cut without the list left alone;
// upgraded as the list operations), setShown and the display options.
#include <cwchar>

#include "common/base/CutAnnotation.h"
#include "common/commands/CommandContext.h"
#include "common/database/OpenedObject.h"
#include "common/status/MaskCodes.h"
#include "common/status/Status.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/cuts/BarCutViews.h"
#include "concrete/cuts/changes/ChangeRecords.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/cuts/changes/OpenObjectCache.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "concrete/notices/ConcreteNotices.h"

namespace {

void WriteText(wchar_t** text, const wchar_t* value) {
  if (text != nullptr && *text != nullptr) std::wcscpy(*text, value);
}

}  // namespace

// ---- update ----

void MoRcBarCut::refresh(MoRcFormworkCut* formworkCut) {
  if (recompute(-1, formworkCut) == Acad::eOk) finishRecompute();
}

MoRcFormworkCut* MoRcBarCut::formworkCutOfContext(const AcDbVoidPtrArray* context) {
  // Only a placed bar's notice (passed on by the view) names the formwork cut to take.
  const PlacedBarNotice* notice = NoticeOf<PlacedBarNotice>(context);
  if (notice == nullptr || notice->formworkCut() == nullptr) return nullptr;
  MoRcFormworkCut* formworkCut = MoRcFormworkCut::cast(notice->formworkCut());
  if (formworkCut != nullptr && !ownerCutId_.isValid()) ownerCutId_ = formworkCut->objectId();
  return formworkCut;
}

void MoRcBarCut::followRigidly(const AcGeMatrix3d& placement) {
  AcGePoint3d fromOrigin, toOrigin;
  AcGeVector3d fromX, fromY, fromZ, toX, toY, toZ;
  placement.getCoordSystem(fromOrigin, fromX, fromY, fromZ);
  barMatrix_.getCoordSystem(toOrigin, toX, toY, toZ);
  const AcGeMatrix3d align = AcGeMatrix3d::alignCoordSys(fromOrigin, fromX, fromY, fromZ, toOrigin, toX, toY, toZ);
  viewMatrix_ = viewMatrix_ * align;
  const AcGeMatrix3d back = align.inverse();
  cutPlane_.transformBy(back);
  depthPlane_.transformBy(back);
  projectionDirection_.transformBy(back);
  setBarTransform(placement);
}

void MoRcBarCut::tellAttached(AcDbVoidPtrArray* notice, bool descriptionsOnly) {
  TellAnnotations(descriptionIds_.get(), this, notice);
  if (!descriptionsOnly) TellAnnotations(dimensionIds_.get(), this, notice);
}

Acad::ErrorStatus MoRcBarCut::modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) {
  assertWriteEnabled();
  if (sender == nullptr) {
    // The finish step runs whatever the recompute answered.
    recompute(-1, nullptr);
    finishRecompute();
    return Acad::eOk;
  }

  if (const MoRcBarDefinition* definition = MoRcBarDefinition::cast(sender)) {
    const DefinitionChangeNotice* notice = NoticeOf<DefinitionChangeNotice>(context);
    if (notice == nullptr || notice->formworkCut() == nullptr) return Acad::eOk;
    if (!ownerCutId_.isValid()) ownerCutId_ = notice->formworkCut()->objectId();
    diameter_ = definition->diameter();
    refresh(MoRcFormworkCut::cast(notice->formworkCut()));
    return Acad::eOk;
  }

  if (const MoRcBarReference* bar = MoRcBarReference::cast(sender); bar != nullptr && !bar->objectId().isNull()) {
    WholeFormworkEffect command = WholeFormworkEffect::kRecompute;
    if (bar->stretchedMark() != 1 && IsFormworkSelectionComplete()) {
      command = CommandContext::Running().wholeFormworkEffect();
    }
    if (command == WholeFormworkEffect::kLeaveAlone) return Acad::eOk;
    {
      // The view is held while the cut follows its bar and is only read: opened for read, it
      // stays unchanged (an update that cannot reach it stops).
      OpenedCutView view(viewId_, AcDb::kForRead);
      if (!view) return Acad::eOk;
      definitionId_ = bar->definitionId();
      const AcGeMatrix3d placement = bar->placementMatrix(0);
      if (command == WholeFormworkEffect::kCarryAlong) {
        followRigidly(placement);
      } else {
        setBarTransform(placement);
        refresh(formworkCutOfContext(context));
      }
    }
    if (cloned_ == 0) tellAttached(nullptr, /*descriptionsOnly=*/false);
    return Acad::eOk;
  }

  if (IsCutView(sender)) {
    const ElementChangeNotice* notice = NoticeOf<ElementChangeNotice>(context);
    if (notice == nullptr) return Acad::eOk;
    const CutElementRecord* record = &notice->record();
    OpenObjectCache* cache = &notice->cache();
    MoRcBarReference* bar = nullptr;
    int howOpened = OpenObjectCache::kReused;
    if (cache->openBarReference(bar, record->objectId, AcDb::kForRead, howOpened, /*openErased=*/false) ==
        Acad::eOk) {
      WholeFormworkEffect command = WholeFormworkEffect::kRecompute;
      if (bar->stretchedMark() != 1 && record->transformed != 0) {
        command = CommandContext::Named(record->commandName).wholeFormworkEffect();
      }
      if (command == WholeFormworkEffect::kLeaveAlone) {
        cache->close(record->objectId, howOpened);
        return Acad::eOk;
      }
      definitionId_ = bar->definitionId();
      if (!ownerCutId_.isValid()) ownerCutId_ = bar->ownerCutId();
      const AcGeMatrix3d placement = bar->placementMatrix(0);
      if (command == WholeFormworkEffect::kCarryAlong) {
        followRigidly(placement);
      } else {
        setBarTransform(placement);
        refresh(nullptr);
      }
      cache->close(record->objectId, howOpened);
    }
    if (cloned_ == 0) tellAttached(nullptr, /*descriptionsOnly=*/false);
  }
  return Acad::eOk;
}

// ---- erase ----

Acad::ErrorStatus MoRcBarCut::erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) {
  if (sender == nullptr) return Acad::eOk;
  if (sender->isKindOf(MoRcBarReference::desc())) {
    erase(erasing);
  } else if (IsCutView(sender)) {
    eraseByView(erasing != 0);
  } else if (const CutAnnotation::Kind kind = AnnotationKindOf(sender); kind == CutAnnotation::Kind::kBarDescription) {
    erasing ? removeDescriptionId(sender->objectId()) : addDescriptionId(sender->objectId());
  } else if (kind == CutAnnotation::Kind::kBarRowDimension) {
    erasing ? removeDimensionId(sender->objectId()) : addDimensionId(sender->objectId());
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarCut::eraseByView(bool erasing) {
  erasedByView_ = true;
  const Acad::ErrorStatus status = erase(erasing);
  erasedByView_ = false;
  return status;
}

Acad::ErrorStatus MoRcBarCut::subErase(Adesk::Boolean erasing) {
  assertWriteEnabled();
  computed_ = false;
  const Acad::ErrorStatus status = AcDbEntity::subErase(erasing);
  if (status != Acad::eOk) return status;
  // The bar and the view hear of it; one that is erasing this cut itself holds it open for
  // write, so the open fails and it keeps its entry for the unerase.
  {
    OpenedObject<MoFqEntity> bar(placedBarId_, AcDb::kForWrite);
    if (bar) bar->erasedNotify(this, erasing);
  }
  {
    OpenedObject<MoFqEntity> view(viewId_, AcDb::kForWrite);
    if (view) view->erasedNotify(this, erasing);
  }
  return Acad::eOk;
}

// ---- texts and queries ----

int MoRcBarCut::getPropertyText(int maskCode, wchar_t** text) {
  if (maskCode == kMaskCount) {
    if (!isKindOf(MoRcBarRowCut::desc())) {
      WriteText(text, L"1");
      return Acad::eOk;
    }
    OpenedObject<MoRcFormworkCut> formworkCut(ownerCutId_, AcDb::kForRead);
    if (!formworkCut) return status::kRefusedOrUnavailable;
    AcGePoint3d origin;
    AcGeVector3d xAxis, yAxis, zAxis;
    formworkCut->getCoordinateSystem(origin, xAxis, yAxis, zAxis);
    formworkCut.close();
    AcGePlane plane(origin, xAxis, yAxis);
    plane.transformBy(viewMatrix_);
    // A row seen across its formwork plane shows one bar.
    if (!plane.isParallelTo(AcGePlane::kXYPlane)) {
      WriteText(text, L"1");
      return Acad::eOk;
    }
  }
  OpenedObject<MoRcBarReference> bar(placedBarId_, AcDb::kForRead);
  if (!bar) return status::kRefusedOrUnavailable;
  return bar->getPropertyText(maskCode, text);
}

Acad::ErrorStatus MoRcBarCut::formworkId(AcDbObjectId* out) {
  if (out != nullptr) *out = AcDbObjectId::kNull;
  OpenedCutView view(viewId_, AcDb::kForWrite);
  if (!view) return view.status();
  return view->formworkId(out);
}

void MoRcBarCut::appendViewIds(AcDbObjectIdArray& ids) { ids.append(viewId_); }

Acad::ErrorStatus MoRcBarCut::setVisibility(AcDb::Visibility visibility, bool doSubents) {
  assertWriteEnabled();
  return AcDbEntity::setVisibility(visibility, doSubents);
}

bool MoRcBarCut::viewInList(const AcDbObjectIdArray& viewIds) const { return viewIds.contains(viewId_); }

// ---- attached descriptions and dimensions ----

Acad::ErrorStatus MoRcBarCut::changeIdList(std::unique_ptr<AcDbObjectIdArray>& list, AcDbObjectId id, bool add) {
  if (list == nullptr) return Acad::eNullObjectPointer;
  const bool listed = list->contains(id);
  if (add && listed) return status::kAlreadyListed;
  if (!add && !listed) return status::kNotListed;
  bool upgraded = false;
  if (!isWriteEnabled()) {
    if (const Acad::ErrorStatus es = upgradeOpen(); es != Acad::eOk) return es;
    upgraded = true;
  }
  assertWriteEnabled();
  if (add) {
    list->append(id);
  } else {
    list->remove(id);
  }
  if (upgraded) downgradeOpen();
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarCut::addDescriptionId(AcDbObjectId description) {
  return changeIdList(descriptionIds_, description, /*add=*/true);
}
Acad::ErrorStatus MoRcBarCut::removeDescriptionId(AcDbObjectId description) {
  return changeIdList(descriptionIds_, description, /*add=*/false);
}
Acad::ErrorStatus MoRcBarCut::addDimensionId(AcDbObjectId dimension) {
  return changeIdList(dimensionIds_, dimension, /*add=*/true);
}
Acad::ErrorStatus MoRcBarCut::removeDimensionId(AcDbObjectId dimension) {
  return changeIdList(dimensionIds_, dimension, /*add=*/false);
}

Acad::ErrorStatus MoRcBarCut::replaceIdList(std::unique_ptr<AcDbObjectIdArray>& list, const AcDbObjectIdArray* ids) {
  if (list == nullptr) return Acad::eOk;
  bool upgraded = false;
  if (!isWriteEnabled()) {
    if (const Acad::ErrorStatus es = upgradeOpen(); es != Acad::eOk) return es;
    upgraded = true;
  }
  assertWriteEnabled();
  // A copy first: the given list may be this very one.
  const AcDbObjectIdArray replacement = ids != nullptr ? *ids : AcDbObjectIdArray();
  list->setLogicalLength(0);
  list->append(replacement);
  if (upgraded) downgradeOpen();
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarCut::setDescriptionIds(const AcDbObjectIdArray* descriptions) {
  return replaceIdList(descriptionIds_, descriptions);
}
Acad::ErrorStatus MoRcBarCut::setDimensionIds(const AcDbObjectIdArray* dimensions) {
  return replaceIdList(dimensionIds_, dimensions);
}

void MoRcBarCut::setShown(int shown) {
  assertWriteEnabled();
  shown_ = static_cast<Adesk::UInt8>(shown);
  visible_ = shown != 0 ? 1 : 0;
  AcDbEntity::setVisibility(shown != 0 ? AcDb::kVisible : AcDb::kInvisible, /*doSubents=*/true);
  CutShownNotice notice(shown);
  tellAttached(&notice, /*descriptionsOnly=*/true);
}

// ---- display options ----

void MoRcBarCut::setDisplayOptions(bool wideLines, int lineMode, int endMode, int endOption, int lineOption) {
  wideLines_ = wideLines;
  lineMode_ = lineMode;
  endMode_ = endMode;
  endOption_ = endOption;
  lineOption_ = lineOption;
}

Acad::ErrorStatus MoRcBarCut::takeDisplayOptionsFromView(MoRcEntity* view) {
  MoRcEntity* source = view;
  if (source == nullptr) {
    if (const Acad::ErrorStatus es = BarCutViewsOf().openView(viewId_, AcDb::kForRead, source); es != Acad::eOk) {
      return es;
    }
  }
  BarCutViewsOf().displayOptions(*source, wideLines_, lineMode_, endMode_, endOption_, lineOption_);
  return view == nullptr ? source->close() : Acad::eOk;
}

Acad::ErrorStatus MoRcBarCut::setDisplayOptions5(int lineMode, int endMode, int endOption, int lineOption,
                                                 bool wideLines) {
  assertWriteEnabled();
  setDisplayOptions(wideLines, lineMode, endMode, endOption, lineOption);
  refresh(nullptr);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarCut::setDisplayOptions4(int lineMode, int endMode, int endOption, int lineOption) {
  assertWriteEnabled();
  setDisplayOptions(wideLines_, lineMode, endMode, endOption, lineOption);
  refresh(nullptr);
  return Acad::eOk;
}

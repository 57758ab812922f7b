// The owner formwork cut of the placed bars as the formwork part answers it (the formwork cut
// and its formwork). Registered when the library is loaded.
#include <functional>
#include <vector>

#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/placed/PlacedBarOwnerCut.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "db/AcDbEntity.h"

namespace {

// Answers what the placed bars ask about the cut that owns them, for the case where that owner is
// a MoRcFormworkCut. Most methods that take an object cast it and forward the call; those that
// take an id open the cut themselves for the length of the call. An object of another class gets a
// neutral answer: false, 0, nothing done or eNotThatKindOfClass, depending on the return type. The
// class holds no state, so the one instance at the end of the file can serve all calls that come
// through the registration.
class FormworkOwnerCut final : public PlacedBarOwnerCut {
 public:
  // ---- the owner formwork cut, at hand ----

  bool isFormworkCut(const AcRxObject* object) override {
    return object != nullptr && object->isKindOf(MoRcFormworkCut::desc());
  }

  Adesk::UInt32 changeFlagsOf(const AcDbObject& cut) override {
    const MoRcFormworkCut* formworkCut = MoRcFormworkCut::cast(&cut);
    // 0 also stands for an object that is no formwork cut, so a caller cannot tell that case from
    // a cut without flags.
    return formworkCut != nullptr ? formworkCut->changeFlags() : 0;
  }

  void movementOf(const AcDbObject& cut, AcGeMatrix3d& movement) override {
    // For another class the caller's matrix stays as it came in, so it needs a usable value before
    // the call.
    if (const MoRcFormworkCut* formworkCut = MoRcFormworkCut::cast(&cut)) formworkCut->getMatrix(movement);
  }

  void outlineOf(const AcDbObject& cut, std::vector<AcDbEntity*>& curves) override {
    const MoRcFormworkCut* formworkCut = MoRcFormworkCut::cast(&cut);
    if (formworkCut == nullptr) return;
    // Appends behind what the caller already collected. A null from entityAt is passed on here,
    // whereas readOutline skips it.
    for (int i = 0; i < formworkCut->entityCount(); ++i) curves.push_back(formworkCut->entityAt(i));
  }

  void barsOfDefinitionIn(const AcDbObject& cut, AcDbObjectId definition, AcDbObjectIdArray& out) override {
    if (const MoRcFormworkCut* formworkCut = MoRcFormworkCut::cast(&cut)) {
      formworkCut->getBarReferencesOfDefinition(definition, out);
    }
  }

  Acad::ErrorStatus appendBar(AcDbObject& cut, AcDbEntity*& entity) override {
    MoRcFormworkCut* formworkCut = MoRcFormworkCut::cast(&cut);
    if (formworkCut == nullptr) return Acad::eNotThatKindOfClass;
    return formworkCut->appendBarReference(entity);
  }

  Acad::ErrorStatus postBar(AcDbObject& cut, AcDbEntity* entity, AcDbObjectId& id) override {
    MoRcFormworkCut* formworkCut = MoRcFormworkCut::cast(&cut);
    if (formworkCut == nullptr) return Acad::eNotThatKindOfClass;
    return formworkCut->addNewBarReference(entity, id);
  }

  Acad::ErrorStatus addBars(AcDbObject& cut, const AcDbObjectIdArray& ids) override {
    MoRcFormworkCut* formworkCut = MoRcFormworkCut::cast(&cut);
    if (formworkCut == nullptr) return Acad::eNotThatKindOfClass;
    return formworkCut->addBarReferences(ids);
  }

  Acad::ErrorStatus removeBar(AcDbObject& cut, AcDbObjectId bar) override {
    MoRcFormworkCut* formworkCut = MoRcFormworkCut::cast(&cut);
    if (formworkCut == nullptr) return Acad::eNotThatKindOfClass;
    return formworkCut->removeBarReference(bar);
  }

  void readFormworkViews(const AcDbObject& cut, const FormworkViews& whileOpen) override {
    const MoRcFormworkCut* formworkCut = MoRcFormworkCut::cast(&cut);
    if (formworkCut == nullptr) return;
    // The formwork stays open until this function returns, so the callback runs while it is open.
    // Without a cut or a formwork the callback is not called at all.
    const ReadOrNotifyOpen formworkOpen(formworkCut->getFormworkId());
    const MoRcFormwork* formwork = MoRcFormwork::cast(formworkOpen.get());
    if (formwork == nullptr) return;
    AcDbObjectIdArray views;
    formwork->getCutViews(views);
    whileOpen(views);
  }

  // ---- the owner formwork cut, by id ----

  bool barsOfDefinitionInCut(AcDbObjectId cut, AcDbObjectId definition, AcDbObjectIdArray& out) override {
    const OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForRead);
    // False means that the cut could not be opened, not that it has no bars of the definition.
    if (!opened) return false;
    opened->getBarReferencesOfDefinition(definition, out);
    return true;
  }

  bool coordinateSystemOf(AcDbObjectId cut, AcGePoint3d& origin, AcGeVector3d& x, AcGeVector3d& y,
                          AcGeVector3d& z) override {
    const OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForRead);
    if (!opened) return false;
    opened->getCoordinateSystem(origin, x, y, z);
    return true;
  }

  Acad::ErrorStatus readOutline(AcDbObjectId cut, const std::function<void(const AcDbEntity&)>& each) override {
    const OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForRead);
    if (!opened) return opened.status();
    for (int i = 0; i < opened->entityCount(); ++i) {
      if (const AcDbEntity* curve = opened->entityAt(i)) each(*curve);
    }
    return Acad::eOk;
  }

  Acad::ErrorStatus formworkOfCut(AcDbObjectId cut, AcDbObjectId* out) override {
    MoRcFormworkCut* opened = nullptr;
    Acad::ErrorStatus status = acdbOpenObject(opened, cut, AcDb::kForRead);
    if (status != Acad::eOk) {
      // An id that is not valid counts as no cut: the answer is eOk and *out keeps the caller's
      // value, so set it before the call.
      if (!cut.isValid()) return Acad::eOk;
      // A cut that is already open for write refuses a read open but can still be opened for
      // notify, which is enough to read the formwork's id.
      status = acdbOpenObject(opened, cut, AcDb::kForNotify);
      if (status != Acad::eOk) return status;
    }
    if (out != nullptr) *out = opened->getFormworkId();
    // This pointer comes from a plain acdbOpenObject, so no destructor closes it as OpenedObject
    // does elsewhere.
    opened->close();
    return Acad::eOk;
  }

  void tellCutErased(AcDbObjectId cut, AcDbObject& bar, bool erasing) override {
    OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForWrite);
    // If the write open fails the notice is dropped, and the caller does not learn of it.
    if (opened) opened->erasedNotify(&bar, erasing);
  }

  void tellCutChanged(AcDbEntity* entity, AcDbObjectId cut, AcDbObject& bar) override {
    // A caller that already holds the cut passes it as the entity, and the id is then unused. Null
    // or another class leads to the open by id below.
    if (MoRcFormworkCut* formworkCut = MoRcFormworkCut::cast(entity)) {
      formworkCut->modifiedNotify(&bar, nullptr);
      return;
    }
    // A formwork cut takes nothing from a changed bar: it hears the notice opened for read, so
    // that the bar's change leaves the cut unchanged, and what was drawn from it stays good.
    OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForRead);
    if (opened) opened->modifiedNotify(&bar, nullptr);
  }

};

// Must stay above the registration that takes its address: objects of one file are constructed in
// the order they are declared and destroyed in reverse.
FormworkOwnerCut gOwnerCut;
const PlacedBarOwnerCutRegistration kRegistration(&gOwnerCut);

}  // namespace

// PlacedBarOwnerCut: what a placed bar (and a bar row) asks of the formwork cut that owns it
// and of that cut's formwork. The formwork lives above the placed bars, so the placed bars
// reach it only through this interface. The formwork part implements it and registers its one
// instance when the library is loaded (PlacedBarOwnerCutRegistration); until then no object is
// a formwork cut, no cut opens and nobody is told.
#pragma once
#include <functional>
#include <vector>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "base/AcadErrorStatus.h"
#include "base/AdeskTypes.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcDbEntity;
class AcDbObject;
class AcRxObject;

// The change flags a formwork cut gathers from an open for write to the next close, and which
// its placed bars follow.
namespace owner_cut_change {
inline constexpr Adesk::UInt32 kMovedByTranslation = 1;  // diagonal of the transform all 1.0
inline constexpr Adesk::UInt32 kGripMoved = 2;
inline constexpr Adesk::UInt32 kStretched = 4;
inline constexpr Adesk::UInt32 kOtherTransform = 8;
}  // namespace owner_cut_change

class PlacedBarOwnerCut {
 public:
  virtual ~PlacedBarOwnerCut() = default;

  // ---- the owner formwork cut, at hand ----
  virtual bool isFormworkCut(const AcRxObject* object) = 0;
  // An open formwork cut's change flags, its movement and its outline curves (borrowed from the
  // cut while it stays open). Nothing for another object.
  virtual Adesk::UInt32 changeFlagsOf(const AcDbObject& cut) = 0;
  virtual void movementOf(const AcDbObject& cut, AcGeMatrix3d& movement) = 0;
  virtual void outlineOf(const AcDbObject& cut, std::vector<AcDbEntity*>& curves) = 0;
  // The listed placed bars of the definition in an open formwork cut
  // (MoRcFormworkCut::getBarReferencesOfDefinition).
  virtual void barsOfDefinitionIn(const AcDbObject& cut, AcDbObjectId definition, AcDbObjectIdArray& out) = 0;
  // An open formwork cut lists the open entity (the entity may come back reopened) or posts it
  // to model space and lists it; 2 (not that kind of class) for another object.
  virtual Acad::ErrorStatus appendBar(AcDbObject& cut, AcDbEntity*& entity) = 0;
  virtual Acad::ErrorStatus postBar(AcDbObject& cut, AcDbEntity* entity, AcDbObjectId& id) = 0;
  // An open formwork cut lists the ids, or drops one (MoRcFormworkCut::addBarReferences,
  // removeBarReference).
  virtual Acad::ErrorStatus addBars(AcDbObject& cut, const AcDbObjectIdArray& ids) = 0;
  virtual Acad::ErrorStatus removeBar(AcDbObject& cut, AcDbObjectId bar) = 0;
  // The formwork of an open formwork cut, opened for read (or notify while open for write
  // elsewhere): `whileOpen` is given its cut views while it stays open. Nothing for another
  // object or when the formwork does not open.
  using FormworkViews = std::function<void(const AcDbObjectIdArray& views)>;
  virtual void readFormworkViews(const AcDbObject& cut, const FormworkViews& whileOpen) = 0;

  // ---- the owner formwork cut, by id ----
  // Opened for read: the listed placed bars of the definition; false when it does not open.
  virtual bool barsOfDefinitionInCut(AcDbObjectId cut, AcDbObjectId definition, AcDbObjectIdArray& out) = 0;
  // Opened for read: its coordinate system; false (and nothing written) when it does not open.
  virtual bool coordinateSystemOf(AcDbObjectId cut, AcGePoint3d& origin, AcGeVector3d& x, AcGeVector3d& y,
                                  AcGeVector3d& z) = 0;
  // Opened for read, each outline curve in order; the open status when it does not open.
  virtual Acad::ErrorStatus readOutline(AcDbObjectId cut, const std::function<void(const AcDbEntity& curve)>& each) = 0;
  // The formwork of the cut (MoRcBarReference::formworkId, see there).
  virtual Acad::ErrorStatus formworkOfCut(AcDbObjectId cut, AcDbObjectId* out) = 0;
  // The cut, opened for write, hears that the bar was erased or unerased; passed over when it
  // does not open.
  virtual void tellCutErased(AcDbObjectId cut, AcDbObject& bar, bool erasing) = 0;
  // `entity` hears that the bar changed when it is a formwork cut, else the cut opened for
  // read (modifiedNotify, no context: a formwork cut changes nothing when a bar changed, and
  // stays unchanged).
  virtual void tellCutChanged(AcDbEntity* entity, AcDbObjectId cut, AcDbObject& bar) = 0;

};

// The registered owner cuts; one that knows of none while none is registered.
PlacedBarOwnerCut& PlacedBarOwnerCutOf();
// Registers the owner cuts (null puts back the one that knows of none).
void RegisterPlacedBarOwnerCut(PlacedBarOwnerCut* ownerCut);

// Registers the owner cuts when a namespace-scope object of this type is made (at library load).
struct PlacedBarOwnerCutRegistration {
  explicit PlacedBarOwnerCutRegistration(PlacedBarOwnerCut* ownerCut) { RegisterPlacedBarOwnerCut(ownerCut); }
};

// BarDefinitionUsers: what a bar definition asks of the objects that use it. The formwork cuts
// that own its placed bars, the placed bars and rows themselves, the formworks that count them
// and the bar cuts that show the definition all live above the definitions, so the definition
// code reaches them only through this interface. The part above implements it and registers
// its one instance when the library is loaded (BarDefinitionUsersRegistration); until then a
// definition has no users: it tells nobody, counts nothing and finds no placed bar.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "base/AcadErrorStatus.h"
#include "db/AcDbEntity.h"

class AcDbObject;
class AcRxObject;
class MoRcBarDefinition;
class MoRcFormworkCut;

class BarDefinitionUsers {
 public:
  virtual ~BarDefinitionUsers() = default;

  // ---- the bar cuts that show a definition ----
  // Tells every bar cut of the definition, in the cut views of the owners' formworks, that the
  // definition changed (the owner rides along as the notice's context). The cut may open the
  // definition itself meanwhile: it is handed down to read while each cut is told.
  virtual void tellBarCutsChanged(MoRcBarDefinition& definition, const AcDbObjectIdArray& owners) = 0;
  // Sets the visibility of every bar cut of the definition in the cut views of the owners'
  // formworks, each view once.
  virtual void setBarCutVisibility(AcDbObjectId definition, const AcDbObjectIdArray& owners,
                                   AcDb::Visibility visibility) = 0;

  // ---- counting ----
  // Every formwork of model space takes the stored bar count of `other` as the count of
  // `definition`, with the document locked for write meanwhile.
  virtual void takeOverBarCounts(AcDbObjectId definition, AcDbObjectId other) = 0;
  // MoRcBarDefinition::sumOverFormworks, MoRcBarDefinition::ownerQuantityById and
  // MoRcBarDefinition::ownerQuantity (see there).
  virtual Acad::ErrorStatus sumOverFormworks(MoRcBarDefinition& definition, int kind, double* quantity,
                                             const AcDbObjectIdArray* filter) = 0;
  virtual Acad::ErrorStatus ownerQuantityById(MoRcBarDefinition& definition, int kind, AcDbObjectId owner,
                                              double* quantity, const AcDbObjectIdArray* filter) = 0;
  virtual Acad::ErrorStatus ownerQuantity(const MoRcBarDefinition& definition, int kind, MoRcFormworkCut* owner,
                                          double* quantity, const AcDbObjectIdArray* filter) = 0;

  // ---- the placed bars of a definition ----
  // The position lists of the bar rows of the definition among the placed bars of the owners,
  // in the owners' order (owners and bars held open for write elsewhere are read through a
  // notify open).
  virtual void rowPositionLists(AcDbObjectId definition, const AcDbObjectIdArray& owners,
                                std::vector<AcArray<Adesk::Int32>>& out) = 0;
  // The placed bars of the definition among the placed bars of the owners, each once.
  virtual void placedBarsOf(AcDbObjectId definition, const AcDbObjectIdArray& owners, AcDbObjectIdArray& out) = 0;
  // The placed bars of the definition, each owner's getBarReferencesOfDefinition in turn.
  virtual void collectPlacedBars(AcDbObjectId definition, const AcDbObjectIdArray& owners,
                                 AcDbObjectIdArray& out) = 0;
  // The placed bar an open object of a selection stands for: a bar cut's placed bar, else the
  // object's own id.
  virtual AcDbObjectId placedBarOfSelected(const AcDbObject& object, AcDbObjectId id) = 0;

  // ---- one placed bar, formwork cut or formwork ----
  virtual bool isPlacedBar(const AcRxObject* object) = 0;
  // A placed bar's definition and owner formwork cut; null ids for another object.
  virtual AcDbObjectId definitionOfPlacedBar(const AcDbObject& object) = 0;
  virtual AcDbObjectId ownerCutOfPlacedBar(const AcDbObject& object) = 0;
  // The number of placed bars of a formwork cut opened for read; false when it does not open.
  virtual bool placedBarCountOfOwner(AcDbObjectId owner, int& count) = 0;
  // Every formwork among the entities of model space.
  virtual AcDbObjectIdArray modelSpaceFormworks() = 0;
  // The placed bars of a formwork and its multiplier, opened for read (or notify while open for
  // write elsewhere); false when it does not open.
  virtual bool placedBarsOfFormwork(AcDbObjectId formwork, AcDbObjectIdArray& bars, double* multiplier) = 0;
  // A placed bar's definition, layer and bar count (a row's bars, else 1), opened as above;
  // false when it does not open.
  virtual bool readPlacedBar(AcDbObjectId bar, AcDbObjectId& definition, AcDbObjectId& layer, Adesk::Int32& bars) = 0;
  // The name of the formwork of a formwork cut; false when either does not open.
  virtual bool formworkNameOfCut(AcDbObjectId cut, std::wstring& name) = 0;
  // The name of the active cut of the current formwork, copied within the caller's buffer.
  virtual bool activeCutName(wchar_t* buffer, std::size_t capacity) = 0;
};

// The registered users; one that knows of no user while none is registered.
BarDefinitionUsers& BarDefinitionUsersOf();
// Registers the users (null puts back the one that knows of none).
void RegisterBarDefinitionUsers(BarDefinitionUsers* users);

// Registers the users when a namespace-scope object of this type is made (at library load).
struct BarDefinitionUsersRegistration {
  explicit BarDefinitionUsersRegistration(BarDefinitionUsers* users) { RegisterBarDefinitionUsers(users); }
};

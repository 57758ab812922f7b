// MoRcBarReference: one placed occurrence of a bar definition, owned by a formwork cut. It
// keeps its definition (hard pointer) and its owner formwork cut (soft pointer), registers the
// owner with the definition and tells both when it is erased or unerased. Registered by the
// companion MoRcBarDefinition.arx; the bar rows derive from it.
#pragma once
#include <vector>

#include "base/AcDbObjectId.h"
#include "common/base/EntityProtocolDefaults.h"
#include "common/base/MoRcEntity.h"
#include "ge/AcGeMatrix3d.h"

class MoRcBarDefinition;

class MoRcBarReference : public EntityProtocolDefaults<MoRcEntity> {
 public:
  ACRX_DECLARE_MEMBERS(MoRcBarReference);

  static constexpr int kDwgVersion = 23;
  static constexpr int kMaintenanceVersion = 1;
  static constexpr int kProxyFlags = 125;

  // Registers the class (parent "MoRcEntity", DWG version 23, maintenance version 1, proxy
  // flags 125, DXF name "MORCBARREFERENCE", application name "MoRcBarReference") by the shared
  // registration rule; rxUninit deletes it.
  static void rxInit();
  static void rxUninit();
  // The create callback: a default placed bar, null when allocation fails.
  static AcRxObject* createObject();

  MoRcBarReference();
  // A placed bar of `definitionId` owned by `ownerCutId`: stores both and, when the owner is
  // not null, registers the owner with the definition (registerWithDefinition).
  MoRcBarReference(AcDbObjectId definitionId, AcDbObjectId ownerCutId);
  ~MoRcBarReference() override;
  MoRcBarReference(const MoRcBarReference&) = delete;
  MoRcBarReference& operator=(const MoRcBarReference&) = delete;

  // ---- link protocol ----
  int queryFlag1(int unused) override;  // 1
  int queryFlag2(int unused) override;  // 1
  // From a formwork cut: without a context (the owner changed) the bar tells its definition
  // (placedBarModified with this bar); with the cut's outline snapshot as context it reads the
  // cut's change flags and, for flag 1, the movement to follow (kept unless it is the
  // identity). The bar has no placement to move yet: every notice from a cut is recorded
  // (ownerChanges). Anything else does nothing here.
  Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) override;
  // The bar follows its own definition or its own owner: erased with it, unerased with it
  // (upgrading its open for the time). Any other sender: 0 and nothing.
  Acad::ErrorStatus erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) override;

  // ---- own virtual operations, in slot order ----
  // The formwork of the owner formwork cut (borrowed through a notify open when someone holds
  // the cut for write); the null id when the cut does not open.
  Acad::ErrorStatus formworkId(AcDbObjectId* out) override;

  // The bar definition the placed bar draws; read access only, no failure.
  virtual AcDbObjectId definitionId() const;
  // Remembers the current definition as the previous one, stores `definition` and registers
  // the owner cut with it (registerWithDefinition). The flag is not used. Answers the
  // registration's status.
  virtual Acad::ErrorStatus setDefinitionId(AcDbObjectId definition, int flag);
  // Adds `owner` to the owner list of `definition` (MoRcBarDefinition::addOwner): 20092 when
  // either id is null, the open status when the definition does not open for write, else 0.
  virtual Acad::ErrorStatus registerWithDefinition(AcDbObjectId definition, AcDbObjectId owner);
  // The formwork cut that owns the placed bar.
  virtual AcDbObjectId ownerId() const;
  // The number of bars the entity places: 1 for a single bar (the argument is not used).
  virtual Adesk::Int32 barCount(int argument) const;
  // Re-orients the bar after its definition's coordinate system changed: `matrix` is that
  // system before the change, `definition` an open definition or null, `transform` a matrix
  // or null. The bar has no placement yet, so the call is recorded (alignments) and 0 is
  // answered.
  virtual Acad::ErrorStatus alignTo(const AcGeMatrix3d& matrix, MoRcBarDefinition* definition,
                                    const AcGeMatrix3d* transform);

  // The definition before the last setDefinitionId.
  AcDbObjectId previousDefinitionId() const { return previousDefinitionId_; }

  // One notice of the owner formwork cut, as received.
  struct OwnerChange {
    AcDbObjectId sender;
    bool withOutline = false;       // the outline snapshot came as context
    int outlineCurves = 0;          // curves in the snapshot
    Adesk::UInt32 changeFlags = 0;  // the cut's flags (with the snapshot only)
    bool follows = false;           // flag 1 with a movement other than the identity
    AcGeMatrix3d movement;          // that movement
  };
  const std::vector<OwnerChange>& ownerChanges() const { return ownerChanges_; }
  void clearOwnerChanges() { ownerChanges_.clear(); }

  // One alignTo call, as received.
  struct Alignment {
    AcGeMatrix3d matrix;
    bool withDefinition = false;
    bool withTransform = false;
    AcGeMatrix3d transform;  // the identity without one
  };
  const std::vector<Alignment>& alignments() const { return alignments_; }

 protected:
  Acad::ErrorStatus subClose() override;
  // Tells the owner formwork cut (erasedNotify, so that it drops or lists the bar) and then
  // the definition (erasedNotify, so that it keeps its owner list right), each opened for
  // write and skipped when it does not open; then the platform's erase.
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

 private:
  AcDbHardPointerId barDefinitionId_;
  AcDbObjectId previousDefinitionId_;
  AcDbSoftPointerId ownerCutId_;
  std::vector<OwnerChange> ownerChanges_;
  std::vector<Alignment> alignments_;
};

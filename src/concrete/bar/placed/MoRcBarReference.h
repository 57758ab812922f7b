// MoRcBarReference: one placed occurrence of a bar definition, owned by a formwork cut. It
// keeps its definition (hard pointer) and its owner formwork cut (soft pointer), registers the
// owner with the definition and tells both when it is erased or unerased. Registered by the
// companion MoRcBarDefinition.arx; the bar rows derive from it.
#pragma once
#include "base/AcDbObjectId.h"
#include "common/base/EntityProtocolDefaults.h"
#include "common/base/MoRcEntity.h"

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
  // Without a context, a formwork-cut sender (the owner changed) makes the bar tell its
  // definition (placedBarModified with this bar). Anything else does nothing here.
  Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) override;
  // The bar follows its own definition or its own owner: erased with it, unerased with it
  // (upgrading its open for the time). Any other sender: 0 and nothing.
  Acad::ErrorStatus erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) override;

  // ---- own virtual operations, in slot order ----
  // The bar definition the placed bar draws; read access only, no failure.
  virtual AcDbObjectId definitionId() const;
  // Adds `owner` to the owner list of `definition` (MoRcBarDefinition::addOwner): 20092 when
  // either id is null, the open status when the definition does not open for write, else 0.
  virtual Acad::ErrorStatus registerWithDefinition(AcDbObjectId definition, AcDbObjectId owner);
  // The formwork cut that owns the placed bar.
  virtual AcDbObjectId ownerId() const;
  // The number of bars the entity places: 1 for a single bar (the argument is not used).
  virtual Adesk::Int32 barCount(int argument) const;

 protected:
  Acad::ErrorStatus subClose() override;
  // Tells the owner formwork cut (erasedNotify, so that it drops or lists the bar) and then
  // the definition (erasedNotify, so that it keeps its owner list right), each opened for
  // write and skipped when it does not open; then the platform's erase.
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

 private:
  AcDbHardPointerId barDefinitionId_;
  AcDbSoftPointerId ownerCutId_;
};

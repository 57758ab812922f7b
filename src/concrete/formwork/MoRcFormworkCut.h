// MoRcFormworkCut: the section of a formwork at one cutting position; it belongs to one
// formwork and lists the placed bars drawn in it (their owner). Registered by the companion
// MoRcFormwork.arx.
#pragma once
#include <memory>

#include "base/AcArray.h"
#include "concrete/formwork/MoRcOwner.h"

class MoRcFormworkCut : public MoRcOwner {
 public:
  ACRX_DECLARE_MEMBERS(MoRcFormworkCut);

  static constexpr int kMaintenanceVersion = 0;

  // Registers the class (parent "MoRcOwner", DWG version 23, maintenance version 0, proxy
  // flags 125, DXF name "MORCFORMWORKCUT", application name "MoRcFormworkCut").
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  // A cut with an empty placed-bar list and no formwork.
  MoRcFormworkCut();
  ~MoRcFormworkCut() override;

  // ---- link protocol ----
  // Does nothing.
  Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) override;
  // Keeps the placed-bar list right. The cut raises its open to write when needed (nothing
  // more when that fails) and lowers it again afterwards. A placed bar sender: erasing drops
  // its id, unerasing lists it again when missing. A bar definition sender: the notice goes
  // on to every listed placed bar (opened for read, erased ones included, so that an unerase
  // reaches bars erased with the definition).
  Acad::ErrorStatus erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) override;
  // The stored formwork id.
  Acad::ErrorStatus formworkId(AcDbObjectId* out) override;

  // ---- own virtual operations, in slot order ----
  // Stores the formwork the cut belongs to (asserts write).
  virtual void setFormworkId(AcDbObjectId formwork);
  // The formwork the cut belongs to.
  virtual AcDbObjectId getFormworkId() const;
  // The number of placed-bar ids in the list; 0 without a list.
  virtual int barReferenceCount() const;
  // The placed-bar id at `index` (below the count); null without a list.
  virtual AcDbObjectId barReferenceAt(int index) const;
  // Replaces `out` by a copy of the placed-bar list; `out` stays as it is without a list.
  virtual void getBarReferences(AcDbObjectIdArray& out) const;
  // Lists one placed bar: 3 when the id is null, the list is absent or the id is listed
  // already; otherwise asserts write, appends the id and answers 0.
  virtual Acad::ErrorStatus appendBarReference(AcDbObjectId placedBar);
  // Removes a placed bar: 3 for a null id, an absent or empty list or an id not listed;
  // asserts write; 0 when removed.
  virtual Acad::ErrorStatus removeBarReference(AcDbObjectId placedBar);
  // Appends to `out`, in list order, every listed placed bar that opens for read and whose
  // definition is `definition`; ids that do not open or are no placed bars are passed over.
  // Answers the number of listed ids (0 without a list).
  virtual int getBarReferencesOfDefinition(AcDbObjectId definition, AcDbObjectIdArray& out) const;

 protected:
  std::unique_ptr<AcDbObjectIdArray> barReferenceIds_;  // null: no list
  AcDbHardPointerId formworkId_;
};

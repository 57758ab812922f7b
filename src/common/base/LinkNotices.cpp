// LinkNotices: the record of one notice.
#include "common/base/LinkNotices.h"

#include "base/AdeskTypes.h"
#include "common/base/MoFqEntity.h"
#include "common/database/OpenedObject.h"
#include "db/AcDbObject.h"

// Turns link-protocol calls into records that hold the sender's id, not its pointer, and passes an
// erase on to linked partners.
LinkNotice ModifiedNotice(const AcDbObject* sender, const AcDbVoidPtrArray* context) {
  LinkNotice notice;
  notice.kind = LinkNotice::kModified;
  notice.sender = sender != nullptr ? sender->objectId() : AcDbObjectId();
  // An empty list still counts as a context: withContext is true with length 0, while null leaves
  // false and 0.
  if (context != nullptr) {
    notice.withContext = true;
    notice.contextLength = context->length();
  }
  return notice;
}

LinkNotice ErasedNotice(const AcDbObject* sender, bool erasing) {
  LinkNotice notice;
  notice.kind = LinkNotice::kErased;
  notice.sender = sender != nullptr ? sender->objectId() : AcDbObjectId();
  notice.erasing = erasing;
  return notice;
}

void TellPartnersOfErase(const AcDbObjectIdArray& partners, AcDbObject* sender, bool erasing) {
  // Walked in place, without a copy, so the list must not change while a partner reacts.
  for (const AcDbObjectId& id : partners) {
    OpenedObject<MoFqEntity> partner(id, AcDb::kForWrite);
    // The status is dropped, so one partner's failure does not keep the rest from being told.
    if (partner) partner->erasedNotify(sender, erasing ? Adesk::kTrue : Adesk::kFalse);
  }
}

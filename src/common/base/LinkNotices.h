// LinkNotices: what an entity (a description, a bar-row dimension) records of the link notices it
// receives until its own reaction is written: kind, sender, the erasing flag and the context.
#pragma once
#include <vector>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"

class AcDbObject;

struct LinkNotice {
  enum Kind { kModified = 0, kErased = 1 };
  Kind kind = kModified;
  AcDbObjectId sender;
  bool erasing = false;      // erasedNotify's flag
  bool withContext = false;  // modifiedNotify was given a context list
  int contextLength = 0;
  // A context {null, pointer to a shown value} (a cut shown or hidden): that value.
  bool hasShownValue = false;
  int shownValue = 0;
};

// The notice of a modifiedNotify call.
LinkNotice ModifiedNotice(const AcDbObject* sender, const AcDbVoidPtrArray* context);
// The notice of an erasedNotify call.
LinkNotice ErasedNotice(const AcDbObject* sender, bool erasing);

// Tells each partner (opened for write as a MoFqEntity; one that does not open is skipped)
// that `sender` was erased or unerased.
void TellPartnersOfErase(const AcDbObjectIdArray& partners, AcDbObject* sender, bool erasing);

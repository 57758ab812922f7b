// Object-id lists on the DWG and DXF filers.
#include "common/filing/IdArrayFiling.h"

#include "base/AcDbResbuf.h"
#include "common/filing/FilingLimits.h"

namespace {

// The kind alone picks the filer call, and with it the reference type that is filed; the id itself
// carries no kind. DwgInIdArray therefore has to be given the same kind the list was written with.
Acad::ErrorStatus writeId(AcDbDwgFiler* filer, const AcDbObjectId& id, IdArrayKind kind) {
  switch (kind) {
    case kIdArrayHardPointer:
      return filer->writeHardPointerId(AcDbHardPointerId(id));
    case kIdArraySoftPointer:
      return filer->writeSoftPointerId(AcDbSoftPointerId(id));
    case kIdArrayHardOwner:
      return filer->writeHardOwnershipId(AcDbHardOwnershipId(id));
    case kIdArraySoftOwner:
      return filer->writeSoftOwnershipId(AcDbSoftOwnershipId(id));
  }
  return Acad::eInvalidInput;
}

// Counterpart of writeId: each case reads into the typed id its filer call expects, then converts
// it to a plain id. The assignment happens before the status is known, so the id is meaningful
// only when eOk comes back.
Acad::ErrorStatus readId(AcDbDwgFiler* filer, AcDbObjectId& id, IdArrayKind kind) {
  switch (kind) {
    case kIdArrayHardPointer: {
      AcDbHardPointerId typed;
      const Acad::ErrorStatus status = filer->readHardPointerId(&typed);
      id = typed;
      return status;
    }
    case kIdArraySoftPointer: {
      AcDbSoftPointerId typed;
      const Acad::ErrorStatus status = filer->readSoftPointerId(&typed);
      id = typed;
      return status;
    }
    case kIdArrayHardOwner: {
      AcDbHardOwnershipId typed;
      const Acad::ErrorStatus status = filer->readHardOwnershipId(&typed);
      id = typed;
      return status;
    }
    case kIdArraySoftOwner: {
      AcDbSoftOwnershipId typed;
      const Acad::ErrorStatus status = filer->readSoftOwnershipId(&typed);
      id = typed;
      return status;
    }
  }
  // Reached for a value outside the four kinds: nothing is read from the stream and the id is
  // untouched. DwgInIdArray then stops at its first entry.
  return Acad::eInvalidInput;
}

// Answers the filer's status, or `status` when the filer reports none.
Acad::ErrorStatus statusOr(Acad::ErrorStatus filerStatus, Acad::ErrorStatus status) {
  return filerStatus != Acad::eOk ? filerStatus : status;
}

}  // namespace

// The DXF writer and reader both take their group code from here, so the two sides cannot drift
// apart.
AcDb::DxfCode IdArrayDxfCode(IdArrayKind kind) {
  switch (kind) {
    case kIdArrayHardPointer:
      return AcDb::kDxfHardPointerId;
    case kIdArraySoftPointer:
      return AcDb::kDxfSoftPointerId;
    case kIdArrayHardOwner:
      return AcDb::kDxfHardOwnershipId;
    case kIdArraySoftOwner:
      return AcDb::kDxfSoftOwnershipId;
  }
  return AcDb::kDxfInvalid;
}

Acad::ErrorStatus DwgOutIdArray(const AcDbObjectIdArray* ids, AcDbDwgFiler* filer, IdArrayKind kind) {
  // Turning a null list into count 0 also keeps the loop below from dereferencing it.
  const int count = ids != nullptr ? ids->length() : 0;
  filer->writeUInt32(static_cast<Adesk::UInt32>(count));
  for (int i = 0; i < count; ++i) writeId(filer, (*ids)[i], kind);
  return filer->filerStatus();
}

Acad::ErrorStatus DwgInIdArray(AcDbObjectIdArray*& ids, AcDbDwgFiler* filer, IdArrayKind kind) {
  Adesk::UInt32 count = 0;
  if (const Acad::ErrorStatus status = filer->readUInt32(&count); status != Acad::eOk) {
    return statusOr(filer->filerStatus(), status);
  }
  // Returns before the delete, so a list that already holds ids keeps them; a caller that wants an
  // empty result must clear it beforehand.
  if (count == 0) return filer->filerStatus();
  // Tested before the old list is deleted, so a refusal costs the caller nothing. The limit itself
  // passes: 16777216 ids are accepted, 16777217 are refused.
  if (count > rebar::filing::kMaxFiledIds) {
    filer->setFilerStatus(rebar::filing::kDamagedCount);
    return rebar::filing::kDamagedCount;
  }
  // The old list must be null or come from new, and other pointers to it dangle from here on.
  delete ids;
  ids = new AcDbObjectIdArray();
  for (Adesk::UInt32 i = 0; i < count; ++i) {
    AcDbObjectId id;
    if (const Acad::ErrorStatus status = readId(filer, id, kind); status != Acad::eOk) {
      // A stream that ends early must not be read on for the rest of a large count.
      return statusOr(filer->filerStatus(), status);
    }
    // Reached only after a good read, so a failed entry adds nothing: with count 5 and a failure
    // on the third id, the list holds two.
    ids->append(id);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus DxfOutIdArray(const AcDbObjectIdArray* ids, AcDbDxfFiler* filer, IdArrayKind kind) {
  const int count = ids != nullptr ? ids->length() : 0;
  // The count goes out as a kDxfInt32 group, the code DxfInIdArray insists on finding first.
  filer->writeInt32(AcDb::kDxfInt32, count);
  const AcDb::DxfCode code = IdArrayDxfCode(kind);
  for (int i = 0; i < count; ++i) filer->writeObjectId(code, (*ids)[i]);
  return filer->filerStatus();
}

Acad::ErrorStatus DxfInIdArray(AcDbObjectIdArray*& ids, AcDbDxfFiler* filer, IdArrayKind kind) {
  resbuf item{};
  if (const Acad::ErrorStatus status = filer->readItem(&item); status != Acad::eOk) {
    return statusOr(filer->filerStatus(), status);
  }
  // The group is pushed back so that whoever reads next still sees it; the caller's list has not
  // been touched yet.
  if (item.restype != AcDb::kDxfInt32) {
    filer->pushBackItem();
    return Acad::eInvalidDxfCode;
  }
  const Adesk::Int32 count = item.resval.rlong;
  if (count == 0) return filer->filerStatus();
  // The sign is tested before the cast, since -1 as unsigned would become 4294967295.
  if (count < 0 || static_cast<Adesk::UInt32>(count) > rebar::filing::kMaxFiledIds) {
    filer->setError(rebar::filing::kDamagedCount, L"\nError: id list count %d out of range", count);
    return rebar::filing::kDamagedCount;
  }
  delete ids;
  ids = new AcDbObjectIdArray();
  const AcDb::DxfCode code = IdArrayDxfCode(kind);
  for (Adesk::Int32 i = 0; i < count; ++i) {
    if (const Acad::ErrorStatus status = filer->readItem(&item); status != Acad::eOk) {
      return statusOr(filer->filerStatus(), status);
    }
    // A foreign group ends the list early: with count 3 and another code in third place, two ids
    // stay and that group is the next one read.
    if (item.restype != code) {
      filer->pushBackItem();
      return Acad::eInvalidDxfCode;
    }
    AcDbObjectId id;
    // The DXF group delivers the id as an ads_name, which must be converted before it can join the
    // list.
    acdbGetObjectId(id, item.resval.rlname);
    ids->append(id);
  }
  return filer->filerStatus();
}

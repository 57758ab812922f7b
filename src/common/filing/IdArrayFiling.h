// Object-id lists on the DWG and DXF filers: a count, then one id per entry filed as the
// list's kind of reference (hard/soft pointer, hard/soft owner).
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "db/AcDbCore.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

// The kind of reference an id list holds. The values are filed by callers' tables; never
// renumber them.
enum IdArrayKind : int {
  kIdArrayHardPointer = 0,  // DWG hard pointer, DXF group 340
  kIdArraySoftPointer = 1,  // DWG soft pointer, DXF group 330
  kIdArrayHardOwner = 2,    // DWG hard ownership, DXF group 360
  kIdArraySoftOwner = 3,    // DWG soft ownership, DXF group 350
};

// The DXF group code of a kind (340, 330, 360, 350).
AcDb::DxfCode IdArrayDxfCode(IdArrayKind kind);

// DWG: UInt32 count, then the ids. A null list is written as count 0.
Acad::ErrorStatus DwgOutIdArray(const AcDbObjectIdArray* ids, AcDbDwgFiler* filer, IdArrayKind kind);
// Reads a DWG id list. Count 0 leaves `ids` as it was; otherwise the old list is deleted and
// a new one (owned by the caller, `new`) holds the ids read. A count above the id limit sets
// the filer status to rebar::filing::kDamagedCount, answers it and leaves `ids` alone. A read
// that fails part-way keeps the ids read so far; the filer status carries the error.
Acad::ErrorStatus DwgInIdArray(AcDbObjectIdArray*& ids, AcDbDwgFiler* filer, IdArrayKind kind);

// DXF: group 90 with the count (0 for null), then one group of the kind's code per id.
Acad::ErrorStatus DxfOutIdArray(const AcDbObjectIdArray* ids, AcDbDxfFiler* filer, IdArrayKind kind);
// Reads a DXF id list. A first group other than 90, or an id group of another code, is pushed
// back and answered with 51 (Acad::eInvalidDxfCode); ids read before it stay in the new list.
// Count 0 leaves `ids` alone; a negative count or one above the id limit sets the filer's
// error to rebar::filing::kDamagedCount, answers it and leaves `ids` alone.
Acad::ErrorStatus DxfInIdArray(AcDbObjectIdArray*& ids, AcDbDxfFiler* filer, IdArrayKind kind);

// The DWG and DXF records of the position-number lists (both list classes file these): one
// field list (fileFields) run by the four walkers.
#include "common/filing/FilingLimits.h"
#include "common/filing/ListParts.h"
#include "common/filing/RecordFields.h"
#include "concrete/bar/numbering/MoRcBarItemsDef.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace {

// The numbers as one byte block in DWG. DXF: 90 count, one 91 per entry; a group of another
// code where the count or an entry stands is pushed back and answered eBadDxfNumberList; a
// count below 0 or above what a filed byte block holds is refused with kDamagedCount.
constexpr rebar::filing::Int32BlockList kNumbers{
    {.countCode = 90, .entryCode = 91, .otherGroup = Acad::eBadDxfNumberList, .pushBackOtherGroup = true,
     .badCount = rebar::filing::kDamagedCount,
     .badCountMessage = L"\nError: position number count %d out of range",
     .largestCount = rebar::filing::kMaxFiledBytes / rebar::filing::Int32BlockList::kEntryBytes}};

}  // namespace

template <class Walk, class Self>
void MoRcBarItemsDef::fileFields(Walk& walk, Self& self) {
  walk.part(kNumbers, self.numbers_);
}

// Reading: b <= 0 gives an empty list; otherwise b bytes are read and the list gets b / 4
// entries (left-over bytes are read and ignored). A count the stream cannot hold is refused
// and the list is left as it was.
Acad::ErrorStatus MoRcBarItemsDef::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = MoRcObject::dwgInFields(filer); status != Acad::eOk) return status;
  rebar::filing::DwgFieldReader fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus MoRcBarItemsDef::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoRcObject::dwgOutFields(filer); status != Acad::eOk) return status;
  rebar::filing::DwgFieldWriter fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}

// Reading: without the subclass marker the read ends with the filer's status. The list is
// emptied; the first group must be 90 (else pushed back, status 50); the list is sized to
// the count and filled with 0, then each entry must come as a 91 (else pushed back, status
// 50, the entries not yet read staying 0). A filer error ends the read with its status.
Acad::ErrorStatus MoRcBarItemsDef::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = MoRcObject::dxfInFields(filer); status != Acad::eOk) return status;
  if (!filer->atSubclassData(kDxfSubclass)) return filer->filerStatus();
  rebar::filing::DxfFieldReader fields(filer, rebar::filing::DxfFieldReader::InOrder{});
  fileFields(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus MoRcBarItemsDef::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoRcObject::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeSubclassMarker(kDxfSubclass);
  rebar::filing::DxfFieldWriter fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}

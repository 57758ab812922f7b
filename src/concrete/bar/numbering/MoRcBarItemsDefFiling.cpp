// The DWG and DXF records of the position-number lists (both list classes file these): one
// field list (fileFields) run by the four walkers.
#include "common/filing/FilingLimits.h"
#include "common/filing/ListParts.h"
#include "common/filing/RecordBase.h"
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


// A record without its marker reads as empty; its DXF groups are read in order.
constexpr rebar::filing::Record<MoRcObject> kRecord{{
    .subclass = MoRcBarItemsDef::kDxfSubclass,
    .dxfReading = rebar::filing::DxfReading::kInOrder,
    .withoutMarker = rebar::filing::WithoutMarker::kFilerStatus,
}};
}  // namespace

template <class Walk, class Self>
void MoRcBarItemsDef::fileFields(Walk& walk, Self& self) {
  walk.part(kNumbers, self.numbers_);
}

// Reading: b <= 0 gives an empty list; otherwise b bytes are read and the list gets b / 4
// entries (left-over bytes are read and ignored). A count the stream cannot hold is refused
// and the list is left as it was.
Acad::ErrorStatus MoRcBarItemsDef::dwgInFields(AcDbDwgFiler* filer) { return kRecord.dwgIn(*this, filer); }

Acad::ErrorStatus MoRcBarItemsDef::dwgOutFields(AcDbDwgFiler* filer) const { return kRecord.dwgOut(*this, filer); }

// Reading: without the subclass marker the read ends with the filer's status. The list is
// emptied; the first group must be 90 (else pushed back, status 50); the list is sized to
// the count and filled with 0, then each entry must come as a 91 (else pushed back, status
// 50, the entries not yet read staying 0). A filer error ends the read with its status.
Acad::ErrorStatus MoRcBarItemsDef::dxfInFields(AcDbDxfFiler* filer) { return kRecord.dxfIn(*this, filer); }

Acad::ErrorStatus MoRcBarItemsDef::dxfOutFields(AcDbDxfFiler* filer) const { return kRecord.dxfOut(*this, filer); }

// The DWG and DXF records of FQStringArray: one field list (fileFields) run by the four
// walkers. DWG: the MoRcObject part, UInt32 count, the strings. DXF: subclass "FQStringArray",
// 90 count, one group 1 per string. Readers stop at the first string that fails, keeping the
// strings read before it, so that a damaged count never drives reads past a failure.
#include "common/filing/FieldKinds.h"
#include "common/filing/ListParts.h"
#include "common/filing/RecordBase.h"
#include "concrete/formwork/FQStringArray.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace {

using rebar::filing::BoundedUInt32CountKind;
using rebar::filing::CountedList;
using rebar::filing::TextKind;

// The strings behind a UInt32 count in DWG, refused when the stream cannot hold the count's
// strings (each takes at least its UInt32 length); the list is made only for a count above 0.
// DXF: a record whose groups are not a 90 count (none below 0) and as many strings answers
// eBadDxfSequence.
constexpr CountedList<BoundedUInt32CountKind<4>, TextKind> kStringList{
    {.countCode = 90, .entryCode = 1, .otherGroup = Acad::eBadDxfSequence, .pushBackOtherGroup = false,
     .badCount = Acad::eBadDxfSequence}};


// In DXF the strings are emptied before the marker is looked for and read in order.
constexpr rebar::filing::Record<MoRcObject> kRecord{{
    .subclass = FQStringArray::kDxfSubclass,
    .dxfReading = rebar::filing::DxfReading::kInOrder,
    .dxfEmptying = rebar::filing::Emptying::kBeforeMarker,
}};
}  // namespace

template <class Walk, class Self>
void FQStringArray::fileFields(Walk& walk, Self& self) {
  walk.part(kStringList, self.strings_);
}

Acad::ErrorStatus FQStringArray::dwgInFields(AcDbDwgFiler* filer) {
  return kRecord.dwgIn(*this, filer, &FQStringArray::clear);
}

Acad::ErrorStatus FQStringArray::dwgOutFields(AcDbDwgFiler* filer) const { return kRecord.dwgOut(*this, filer); }

Acad::ErrorStatus FQStringArray::dxfInFields(AcDbDxfFiler* filer) {
  return kRecord.dxfIn(*this, filer, &FQStringArray::clear);
}

Acad::ErrorStatus FQStringArray::dxfOutFields(AcDbDxfFiler* filer) const { return kRecord.dxfOut(*this, filer); }

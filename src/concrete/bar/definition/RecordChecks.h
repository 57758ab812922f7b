// Checks a bar definition's record readers make beside the record's field list, so that what a
// reader accepts the writers write back into a record that reads again:
// - the vertex count: a negative count (DXF holds it as a signed 16-bit group) is a damaged
//   record, whose bar would draw nothing (a count of 0 is a definition without a shape of its
//   own, as a yard base definition);
// - the end lengths the reader computes (the refresh after the fields): each is filed again (DXF
//   groups 41 and 42), so one that is not finite (a diameter of 0 or a length beyond the range of
//   a double) would be written as a value no reader takes back;
// - in DXF, the definition's own part: a record without it (its subclass marker damaged or
//   missing, nothing left that a drawing reader could set aside or put the marker before)
//   would leave a definition of diameter 0, whose end lengths no reader takes back.
// Such a record is refused (eFilerError; DXF with the reason as the filer's message, which the
// drawing reader reports with the record's handle and line).
#pragma once
#include <cmath>

#include "common/filing/FilingLimits.h"
#include "concrete/bar/BarEnd.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace bar_filing {

inline bool EndLengthsAreFinite(const BarEnd (&ends)[2]) {
  for (const BarEnd& end : ends) {
    if (!std::isfinite(end.length) || !std::isfinite(end.lengthInDiameters) || !std::isfinite(end.roundedLength)) {
      return false;
    }
  }
  return true;
}

inline Acad::ErrorStatus RefuseEndLengthsNotFinite(AcDbDxfFiler* filer, const BarEnd (&ends)[2]) {
  if (EndLengthsAreFinite(ends)) return Acad::eOk;
  return filer->setError(Acad::eFilerError,
                         L"the bar's end lengths computed from the record are not finite numbers (groups 41, 42)");
}

inline Acad::ErrorStatus RefuseEndLengthsNotFinite(AcDbDwgFiler* filer, const BarEnd (&ends)[2]) {
  if (EndLengthsAreFinite(ends)) return Acad::eOk;
  filer->setFilerStatus(Acad::eFilerError);
  return Acad::eFilerError;
}

// Asked when the filer is not at the definition's subclass marker. A failure of the filer
// (a drawing reader refusing the group under its cursor, which it then sets aside or puts the
// marker before, and reads the record again) is answered as it is; so is a group before the
// extended data that a drawing reader refuses when asked for them. Otherwise the record holds
// no part of the definition and is refused.
inline Acad::ErrorStatus RefuseMissingPart(AcDbDxfFiler* filer, const wchar_t* subclassName) {
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  if (!filer->atEOF() && !filer->atExtendedData() && filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  return filer->setError(Acad::eFilerError, L"the record lacks the bar definition's own groups (subclass marker %ls)",
                         subclassName);
}

inline Acad::ErrorStatus RefuseVertexCount(AcDbDxfFiler* filer, Adesk::Int64 count) {
  if (count >= 0) return Acad::eOk;
  return filer->setError(Acad::eFilerError, L"a bar of %d vertices (group 70)", static_cast<int>(count));
}

inline Acad::ErrorStatus RefuseVertexCount(AcDbDwgFiler* filer, Adesk::Int64 count) {
  if (count >= 0) return Acad::eOk;
  filer->setFilerStatus(rebar::filing::kDamagedCount);
  return rebar::filing::kDamagedCount;
}

}  // namespace bar_filing

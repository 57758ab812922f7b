// The end lengths a bar definition's record reader computes (the refresh after the fields):
// each is filed again (DXF groups 41 and 42), so one that is not finite (a diameter of 0 or a
// length beyond the range of a double) would be written as a value no reader takes back. The
// readers refuse such a record.
#pragma once
#include <cmath>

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

// eFilerError (in the filer's status, DXF with the reason as its message) when an end length
// is not finite; eOk otherwise.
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

}  // namespace bar_filing

// Checks the bar rows' record readers make beside the records' field lists, so that what a
// reader accepts the writers write back into a record that reads again, and a row never holds
// what cannot be right:
// - the sub-rows: a count of intervals is never below 0, and a sub-row of intervals (count
//   above 0) has a spacing above 0 (the row's own editing never makes other pairs; a negative
//   count or a spacing of 0 would place no bar, or every bar on the one before it);
// - a polyline the row keeps inside its record as bytes (its path, a variable row's 2-D guide
//   curve): a coordinate, bulge, width, elevation, thickness, normal or linetype scale that is
//   not finite would be written into DXF as a value no reader takes back (the block read from a
//   file refuses such a value as the file does; the polyline is checked too);
// - a variable row's byte count: a negative count (DXF, or a DWG count of 2^31 and more) is a
//   damaged record.
// Such a record is refused (eFilerError; DXF with the reason as the filer's message, which the
// drawing reader reports with the record's handle and line; DWG with the filer's status, which
// the drawing reader reports with the record's handle).
#pragma once
#include <cmath>

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/entities/AcDbPolyline.h"
#include "base/AcArray.h"

namespace row_filing {

// The sub-row values (n, s, n, s, ...): every value finite, every count at least 0, and a
// spacing above 0 wherever the count is above 0. The index of the first pair that is not,
// -1 when all are sound (a lone value at the end, without its spacing, is never walked).
inline int FirstUnsoundSubRow(const AcGeDoubleArray* subRows) {
  for (int i = 0; subRows != nullptr && i + 1 < subRows->length(); i += 2) {
    const double n = subRows->at(i);
    const double s = subRows->at(i + 1);
    if (!std::isfinite(n) || !std::isfinite(s) || n < 0.0 || s < 0.0 || (n > 0.0 && !(s > 0.0))) return i / 2;
  }
  return -1;
}

inline Acad::ErrorStatus RefuseUnsoundSubRows(AcDbDxfFiler* filer, const AcGeDoubleArray* subRows) {
  const int pair = FirstUnsoundSubRow(subRows);
  if (pair < 0) return Acad::eOk;
  return filer->setError(Acad::eFilerError, L"sub-row %d of the bar row has %g intervals of %g (groups 40)", pair + 1,
                         subRows->at(2 * pair), subRows->at(2 * pair + 1));
}

inline Acad::ErrorStatus RefuseUnsoundSubRows(AcDbDwgFiler* filer, const AcGeDoubleArray* subRows) {
  if (FirstUnsoundSubRow(subRows) < 0) return Acad::eOk;
  filer->setFilerStatus(Acad::eFilerError);
  return Acad::eFilerError;
}

// Every value of the polyline's record is a finite number.
inline bool PolylineIsFinite(const AcDbPolyline& polyline) {
  const AcGeVector3d normal = polyline.normal();
  if (!std::isfinite(normal.x) || !std::isfinite(normal.y) || !std::isfinite(normal.z) ||
      !std::isfinite(polyline.elevation()) || !std::isfinite(polyline.thickness()) ||
      !std::isfinite(polyline.linetypeScale())) {
    return false;
  }
  for (unsigned int i = 0; i < polyline.numVerts(); ++i) {
    AcGePoint2d point;
    double bulge = 0.0;
    double startWidth = 0.0;
    double endWidth = 0.0;
    polyline.getPointAt(i, point);
    polyline.getBulgeAt(i, bulge);
    polyline.getWidthsAt(i, startWidth, endWidth);
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(bulge) || !std::isfinite(startWidth) ||
        !std::isfinite(endWidth)) {
      return false;
    }
  }
  return true;
}

// A polyline holding a value that is not finite: a damaged record (DXF with the reason).
inline Acad::ErrorStatus RefuseNotFinite(AcDbDxfFiler* filer, const wchar_t* what) {
  return filer->setError(Acad::eFilerError, L"the %s of the bar row holds a value that is not a finite number", what);
}

inline Acad::ErrorStatus RefuseNotFinite(AcDbDwgFiler* filer) {
  filer->setFilerStatus(Acad::eFilerError);
  return Acad::eFilerError;
}

inline Acad::ErrorStatus RefusePolylineNotFinite(AcDbDxfFiler* filer, const AcDbPolyline& polyline,
                                                 const wchar_t* what) {
  return PolylineIsFinite(polyline) ? Acad::eOk : RefuseNotFinite(filer, what);
}

inline Acad::ErrorStatus RefusePolylineNotFinite(AcDbDwgFiler* filer, const AcDbPolyline& polyline) {
  return PolylineIsFinite(polyline) ? Acad::eOk : RefuseNotFinite(filer);
}

// A polyline whose bytes did not read: the block refuses a value that is not finite as a file
// does, and such a polyline is a damaged record as above; other bytes ask for a proxy.
inline Acad::ErrorStatus RefusePolylineNotRead(AcDbDxfFiler* filer, const DwgMemoryFiler& block, const wchar_t* what) {
  return block.refusedNotFinite() ? RefuseNotFinite(filer, what) : Acad::eMakeMeProxy;
}

inline Acad::ErrorStatus RefusePolylineNotRead(AcDbDwgFiler* filer, const DwgMemoryFiler& block) {
  return block.refusedNotFinite() ? RefuseNotFinite(filer) : Acad::eMakeMeProxy;
}

}  // namespace row_filing

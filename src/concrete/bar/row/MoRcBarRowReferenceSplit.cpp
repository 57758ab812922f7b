// MoRcBarRowReference: splitting a row and making single bars out of it. Not built yet: every
// split is refused and changes nothing.
#include "concrete/bar/row/MoRcBarRowReference.h"

bool MoRcBarRowReference::splitByCurve(const AcDbCurve&, AcDbObjectIdArray&) { return false; }

bool MoRcBarRowReference::splitByLine(const AcGePoint3d&, const AcGePoint3d&, AcDbObjectIdArray&) { return false; }

bool MoRcBarRowReference::splitAtPoints(const AcGePoint3dArray&, AcDbObjectIdArray&) { return false; }

Acad::ErrorStatus MoRcBarRowReference::makeSingleBar(int, AcDbObjectId&) { return kRefused; }

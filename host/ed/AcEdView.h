// The current view and the current UCS: the view kept by the editor is written into the
// "*Active" viewport record on request; the UCS is the working database's.
// The editor keeps the current view (ViewState: centre, height, width, target, direction, twist,
// lens, perspective; start: a 16 x 9 window centred on (8, 4.5) looking down Z).
// acedSetCurrentView(view, nullptr) takes it from a view record (db/AcDbViewTableRecord.h);
// acedVports2VportTableRecords() writes it into the working database's "*Active" viewport record
// and answers the open's status (viewportWriteBacks() counts the writes).
// The current UCS is the working database's (ucsorg, ucsxdir, ucsydir), read as an orthonormal
// system: X normalised, Z = X × Y normalised, Y = Z × X. acedSetCurrentUCS(m) stores the
// translation and the first two columns (normalised; eInvalidInput when they are zero or not
// perpendicular). acdbUcs2Wcs/acdbWcs2Ucs convert points, or vectors with the displacement flag (no
// origin), in place if asked. Without a working database the UCS calls answer eNoDatabase or false.
#pragma once
#include "base/AcDbResbuf.h"
#include "db/AcDbCore.h"
#include "ge/AcGeMatrix3d.h"

class AcDbViewTableRecord;
class AcDbViewport;

// Writes the current view into the working database's "*Active" viewport record (opened for
// write and closed): eOk, eNoDatabase without a working database, else the open's status.
Acad::ErrorStatus acedVports2VportTableRecords();
// The view of the record becomes the current view (centre, size, target, direction, twist,
// lens, perspective). eInvalidInput for a null record; a paper-space viewport is not
// supported here and answers eNotApplicable.
Acad::ErrorStatus acedSetCurrentView(AcDbViewTableRecord* view, AcDbViewport* viewport);

// The current UCS of the working database as the matrix that maps UCS coordinates to world
// coordinates (columns: X, Y, Z = X x Y, origin). eNoDatabase (and identity) without one.
Acad::ErrorStatus acedGetCurrentUCS(AcGeMatrix3d& ucsToWorld);
// Makes the matrix's system the current UCS: origin its translation, X and Y its first two
// columns (normalised). eInvalidInput when X or Y is zero or they are not perpendicular.
Acad::ErrorStatus acedSetCurrentUCS(const AcGeMatrix3d& ucsToWorld);

// Converts a point (displacement false) or a vector (true: the origin is not applied)
// between the current UCS and world coordinates; from and to may be the same array.
// False without a working database (to is then a copy of from).
Adesk::Boolean acdbUcs2Wcs(const ads_point from, ads_point to, Adesk::Boolean displacement);
Adesk::Boolean acdbWcs2Ucs(const ads_point from, ads_point to, Adesk::Boolean displacement);

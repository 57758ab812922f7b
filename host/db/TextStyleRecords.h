// Text styles of the drawing interface read from and written to the drawing's text-style
// table records. The exchange opens records, so it belongs to the database; the style itself
// (gi/AcGiTextStyle.h) knows no database beyond the pointer it carries.
#pragma once
#include "base/AcDbObjectId.h"
#include "base/AcadErrorStatus.h"
#include "gi/AcGiTextStyle.h"

class AcDbDatabase;

// Fills the style from a text-style table record (size, x scale, oblique angle, font file,
// name), found by id or by name in the style's database (else the working database).
// Statuses: eNullObjectId, eKeyNotFound, or the open's status.
Acad::ErrorStatus fromAcDbTextStyle(AcGiTextStyle& style, const AcDbObjectId& styleId);
Acad::ErrorStatus fromAcDbTextStyle(AcGiTextStyle& style, const ACHAR* styleName);
// Fills the style from the record a text of the style id draws with: the id's text-style
// record, or the database's current text style when the id names none (null, a handle no
// record holds, a record of another table). DXF names a text's style by its record's name and
// writes none for such an id, so a text drawn this way looks the same once saved and opened
// again. The status of the last read (eNullObjectId without a database).
Acad::ErrorStatus fromDrawnTextStyle(AcGiTextStyle& style, const AcDbObjectId& styleId, const AcDbDatabase* database);
// Finds or makes the text-style table record of the style in its database (else the
// working database) and answers its id. A style with a name uses the record of that name,
// updated to the style's values, or adds one. A style without a name uses the first record
// whose size, x scale, oblique angle and font file equal the style's, or adds one named
// "GITEXTSTYLE<n>" (the lowest free n from 1) and gives the style that name.
// Statuses: eNullObjectPointer when there is no database, else the table's or record's.
Acad::ErrorStatus toAcDbTextStyle(AcGiTextStyle& style, AcDbObjectId& styleId);
Acad::ErrorStatus toAcDbTextStyle(AcGiTextStyle& style);
// The record of the given name, made or updated from the style.
Acad::ErrorStatus toAcDbTextStyle(AcGiTextStyle& style, const ACHAR* styleName, AcDbObjectId& styleId);

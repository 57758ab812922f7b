// The drawing readers and writers behind AcDbDatabase's file members. Readers fill a fresh
// database (the caller swaps it in on success); every failure comes with a message that
// names the place ("line 12: ..." / "offset 96: ...") and what was expected.
#pragma once
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/file/ProxyRecord.h"

namespace cadhost::db::file::detail {

Acad::ErrorStatus writeDxfDrawing(AcDbDatabase& db, std::ostream& out, std::wstring& error);
// Reads the stream as it goes (the text is never held whole).
Acad::ErrorStatus readDxfDrawing(std::istream& text, AcDbDatabase& fresh, std::wstring& error);

// The DXF record a proxy kept ("0 <name>" first), met by the binary reader once its drawing is
// read, when the class of its name is loaded there: read by that class as the DXF reader reads a
// record of ENTITIES (`entity`) or OBJECTS, under the handle its head names (which must be free),
// with `defaultOwner` where its head names none. eOk with the object's id, else the failure and
// its message ("line 7: ..." counting the record's lines as a text of its own).
Acad::ErrorStatus readKeptDxfRecord(AcDbDatabase& db, const ProxyRecord& kept, bool entity, AcDbObjectId defaultOwner,
                                    AcDbObjectId& id, std::wstring& error);

// What the read in progress set right and went on with ("line 40: ..."): a reader adds to
// it; the database's members empty it before a read and keep it for
// acdbLastDrawingFileWarnings (DrawingFiles.h).
std::vector<std::wstring>& drawingReadWarnings();

Acad::ErrorStatus writeBinaryDrawing(AcDbDatabase& db, std::ostream& out, std::wstring& error);
// Reads the stream through a window of bounded size (the bytes are never held whole).
Acad::ErrorStatus readBinaryDrawing(std::istream& in, AcDbDatabase& fresh, std::wstring& error);
// The binary reader without comparing the form's checksums, for the fuzz target
// (fuzz/fuzz_binary_drawing.cpp): mutated files then reach the record readers instead of
// stopping at the first checksum. Every other check stays. Not for reading users' files.
Acad::ErrorStatus readBinaryDrawingUnverified(std::string_view bytes, AcDbDatabase& fresh, std::wstring& error);

}  // namespace cadhost::db::file::detail

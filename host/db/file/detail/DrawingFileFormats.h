// The drawing readers and writers behind AcDbDatabase's file members. Readers fill a fresh
// database (the caller swaps it in on success); every failure comes with a message that
// names the place ("line 12: ..." / "offset 96: ...") and what was expected.
#pragma once
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "db/AcDbDatabase.h"

namespace cadhost::db::file::detail {

Acad::ErrorStatus writeDxfDrawing(AcDbDatabase& db, std::ostream& out, std::wstring& error);
// Reads the stream as it goes (the text is never held whole).
Acad::ErrorStatus readDxfDrawing(std::istream& text, AcDbDatabase& fresh, std::wstring& error);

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

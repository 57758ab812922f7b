// DXF text: the pairs of a DXF memory filer as lines, a right-aligned group code ("%3d") and
// a value line each, readable by other CAD programs and read back to the same pairs.
//   integers: decimal, at the width of the code's type; reals: the shortest text that reads
//   back to the same double, always with "."; points: three groups (code, code + 10,
//   code + 20); text: UTF-8, control characters as "^" + (character + 64) and "^" as "^ ";
//   binary chunks: upper-case hexadecimal; ids: the object's handle in hexadecimal ("0" null).
#pragma once
#include <iosfwd>

#include "db/AcDbCore.h"

class AcDbDatabase;
class DxfMemoryFiler;

// Writes every pair of the filer. eFilerError when the stream fails.
Acad::ErrorStatus writeDxfText(const DxfMemoryFiler& filer, std::ostream& out);

// Appends the pairs read from the text to the filer. Handles of id groups are resolved in
// the database; one that does not resolve (or no database) gives the null id, and the
// filer's status is set to eKeyNotFound with a message, the rest still being read. Text
// that is not DXF stops the reading with eFilerError and the line in the message.
// Answers the filer's status.
Acad::ErrorStatus readDxfText(std::istream& in, DxfMemoryFiler& filer, AcDbDatabase* database);

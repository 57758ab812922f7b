// The DXF body shared by both proxy kinds: the kept data as binary chunks after the
// proxy's subclass marker, read back into a record of the form it names.
#pragma once
#include "db/AcDbDxfFiler.h"
#include "db/file/ProxyRecord.h"

namespace cadhost::db::file::detail {

// 100 <marker>, 90 <proxy id>, 91 class number, [for entities: 92 graphics size in bytes
// and 310 chunks of the graphics], 95 0, 70 form, 93 data size in bits, 310 chunks (127 bytes
// each), 94 0.
Acad::ErrorStatus writeProxyDxf(AcDbDxfFiler* filer, const ProxyRecord& record, const ACHAR* marker,
                                Adesk::Int32 proxyId, bool entity);
// Reads what writeProxyDxf wrote into the record (its class data taken from the kept bytes
// when they are binary); eBadDxfSequence without the marker, eInvalidInput for data that
// does not decode. The body ends at the first group that is none of its own (each is read
// once, 92 only for entities, 310 only after 92, 93 or a chunk): that group and the rest are
// left unread, for the drawing reader to keep.
Acad::ErrorStatus readProxyDxf(AcDbDxfFiler* filer, ProxyRecord& record, const ACHAR* marker);

// The class name that opens a binary record (UInt32 count of UTF-16 units, then the units);
// empty when the bytes do not start with one.
std::wstring classNameOfBinaryRecord(const std::vector<std::uint8_t>& bytes);

}  // namespace cadhost::db::file::detail

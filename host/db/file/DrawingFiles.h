// Drawing files: the DXF interchange form and the host's binary drawing form, read and
// written through AcDbDatabase (dxfOut/dxfIn, saveAs/readDwgFile, each with a path and a
// stream form). This header adds what the database members do not carry: the report of
// the latest failure and the warnings of the latest read.
//
// DXF (AC1021, UTF-8): HEADER ($ACADVER, $DWGCODEPAGE, $HANDSEED, $CLAYER, $CELTYPE,
// $TEXTSTYLE, $TILEMODE, $ISOLINES, $UCSORG/$UCSXDIR/$UCSYDIR), CLASSES (every registered
// custom class and every proxy's class: 1 DXF name, 2 C++ name, 3 application, 90 proxy
// flags, 91 instances, 280 was a proxy, 281 is an entity), TABLES (VPORT, LTYPE, LAYER,
// STYLE, BLOCK_RECORD), BLOCKS (a BLOCK/ENDBLK pair per block record, the entities of
// blocks other than the two spaces inside), ENTITIES (model and paper space, 67 1 for
// paper space), OBJECTS (the named-object dictionary first, then every other object in
// handle order). Each record is "0 <DXF name>", "5 <handle>", "330 <owner handle>" and the
// object's dxfOutFields. Erased objects are left out.
//
// Binary: "CHDRAW02", UInt32 form version 2, then length-prefixed blocks in the DWG
// filer's byte form (db/filer/DwgMemoryFiler.h) with ids written as handles (UInt64):
// the header; the class list and a UInt64 object count; then per object UInt64 handle,
// UInt8 flags (1 erased, 2 proxy graphics follow, 4 kept DXF data follow), UInt32 length and
// the record (class name String + dwgOutFields), with flag 2 a UInt32 length and the proxy
// graphics (ProxyGraphicsFormat.h), with flag 4 a UInt32 length and what the object keeps for
// DXF (detail/BinaryKeptData.h; the header ends with the DXF tables kept whole); and
// "CHDRAWEN". A UInt32 CRC-32 (zlib's) follows the header
// (covering everything from the mark), the object count (covering the class list and the
// count), each record (covering its handle, flags, length and record) and each graphics
// or kept block. All numbers little-endian. The reader refuses a part whose checksum does not match
// before it uses the part, and a file of the older form 1 ("CHDRAW01", without checksums).
//
// Proxy graphics: an entity whose class is not the host's own is saved with what it draws
// (AcDbEntity::saveAs); in DXF as 92/310 groups of its AcDbEntity part. A proxy replays them.
//
// A record the host cannot read (class not registered, or its reader answers
// eMakeMeProxy) becomes an AcDbProxyObject or AcDbProxyEntity holding it whole; saving in
// the form it came from writes it back unchanged (byte for byte, group for group).
#pragma once
#include <string>
#include <vector>

#include "base/AdeskTypes.h"

// What the latest drawing-file read or write of the process reported ("<file>, line 12:
// ..." or "<file>, offset 96: ..."); empty after a success.
const ACHAR* acdbLastDrawingFileError();
// What the latest drawing-file read of the process set right and went on with, each as
// "<file>, line 40: ..." (a dictionary entry naming no object, dropped; a code page the host
// does not read); empty when there was nothing, and after a failed read.
const std::vector<std::wstring>& acdbLastDrawingFileWarnings();

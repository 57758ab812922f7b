// The record a proxy keeps: a drawing-file record whose class this host cannot read (not
// registered, or its reader answered eMakeMeProxy), held whole so that saving writes it
// back unchanged, together with what the file said about its class.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/AdeskTypes.h"

class AcDbDwgFiler;

namespace cadhost::db::file {

// One DXF group as it stood in the file: the code and the value line, UTF-8, unparsed.
struct DxfRawGroup {
  int code = 0;
  std::string value;
  bool operator==(const DxfRawGroup&) const = default;
};

struct ProxyRecord {
  // The file form the record came from; it is written back in that form unchanged.
  enum class Form : Adesk::UInt8 { kBinary = 0, kDxf = 1 };
  Form form = Form::kBinary;
  std::wstring className;  // the record's C++ class name, as the file's class list gives it
  std::wstring dxfName;
  std::wstring appName;
  Adesk::Int32 proxyFlags = 0;
  // kBinary: the record's bytes as read (class name and fields), the object's handle excluded.
  std::vector<std::uint8_t> bytes;
  // kDxf: every group of the record, "0 <DXF name>" first.
  std::vector<DxfRawGroup> groups;
  // An entity's proxy graphics (ProxyGraphicsFormat.h, or another program's), as the file
  // kept them beside the record; empty for objects. Kept apart from the record's own data:
  // keptData and the filing below leave them out.
  std::vector<std::uint8_t> graphics;

  bool operator==(const ProxyRecord&) const = default;

  // The data kept, as one byte block: the bytes themselves, or the groups as UInt32 count
  // then per group Int16 code, UInt32 length and the UTF-8 value (little-endian).
  std::vector<std::uint8_t> keptData() const;
  // Sets bytes or groups from a block made by keptData for the form; false when damaged.
  bool setKeptData(Form keptForm, const std::vector<std::uint8_t>& data);

  // Whole-record filing for copies, undo and the binary form of a DXF-born proxy: UInt8
  // form, class, DXF and application names (String), Int32 proxy flags, UInt32 length and
  // the kept data (Bytes).
  void dwgOut(AcDbDwgFiler* filer) const;
  void dwgIn(AcDbDwgFiler* filer);
};

// The proxy flags of the runtime class registration that the host honours.
enum ProxyFlag : Adesk::Int32 {
  kProxyEraseAllowed = 0x1,
  kProxyTransformAllowed = 0x2,
  kProxyCloningAllowed = 0x80,
};

}  // namespace cadhost::db::file

// The head of the DXF record a proxy kept from DXF holds (its groups after the record's 0, up
// to the first subclass marker or embedded object): where it names a handle or an owner, and
// a group put in their place. Both readers set a kept head right where it would read back
// otherwise than the proxy stands.
#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "base/AdeskTypes.h"
#include "db/file/ProxyRecord.h"

class AcDbObject;

namespace cadhost::db::file::detail {

// Where the head holds groups of the codes, as the DXF reader splits the head: what 102
// groups enclose is not the head's own.
std::vector<std::size_t> dxfHeadGroups(const std::vector<DxfRawGroup>& groups, int code, int otherCode);

// The record a proxy kept from DXF holds (an AcDbProxyEntity or AcDbProxyObject with groups);
// null for any other object.
const ProxyRecord* keptDxfRecordOf(const AcDbObject& object);

// The kept groups as a writer writes them for the proxy that stands under `handle` with
// `owner`: the head's handle groups (5, 105) name the handle (one 5 after the record's 0 when
// it has none) and its first owner group (330), when it names one (not 0), the owner. A copy (COPY, a
// wblock) keeps its source's record, and written as it stands it would give the file two
// records of one handle. Nothing when the head names them already.
std::optional<std::vector<DxfRawGroup>> dxfGroupsNaming(const std::vector<DxfRawGroup>& groups, Adesk::UInt64 handle,
                                                        Adesk::UInt64 owner);
// The record as a writer files it for the proxy (dxfGroupsNaming with the proxy's handle and
// owner); nothing when it is not of DXF groups or names them already (it is filed as it is).
std::optional<ProxyRecord> recordNamingItsObject(const ProxyRecord& record, const AcDbObject& proxy);

// The kept record of the proxy (one keptDxfRecordOf answers for, open for write) with the
// head's groups at `found` replaced by one group of the code naming the handle, after the
// head's handle (or after the record's 0 when it has none).
void putHandleInDxfHead(AcDbObject& proxy, const std::vector<std::size_t>& found, int code, Adesk::UInt64 handle);

}  // namespace cadhost::db::file::detail

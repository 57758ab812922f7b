/*
 * Finds the handle and owner groups in the head of a proxy's kept DXF groups and makes them agree
 * with the object that holds them. One scan of the head yields positions, and both ways of
 * correcting it build on that scan. For writing, a corrected copy is returned and the proxy keeps
 * its own record; for repair, a changed copy is set back into the proxy. Positions hold only until
 * a group is inserted or erased, so the order of edits matters throughout.
 */
#include "db/file/detail/ProxyDxfHead.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/AcDbObjectId.h"
#include "db/AcDbCore.h"
#include "db/file/AcDbProxyEntity.h"
#include "db/file/AcDbProxyObject.h"
#include "db/file/detail/DxfRecordIn.h"

namespace cadhost::db::file::detail {

std::vector<std::size_t> dxfHeadGroups(const std::vector<DxfRawGroup>& groups, int code, int otherCode) {
  std::vector<std::size_t> found;
  // Index 0 is the record's own 0 group, so the scan starts after it.
  for (std::size_t i = 1; i < groups.size(); ++i) {
    const int c = groups[i].code;
    if (c == 100 || c == AcDb::kDxfEmbeddedObjectStart) break;
    if (c == 102) {
      while (i + 1 < groups.size() && groups[i + 1].code != 102) ++i;
      ++i;
    } else if (c == code || c == otherCode) {
      found.push_back(i);
    }
  }
  return found;
}

const ProxyRecord* keptDxfRecordOf(const AcDbObject& object) {
  const ProxyRecord* kept = nullptr;
  if (object.isKindOf(AcDbProxyEntity::desc())) kept = &static_cast<const AcDbProxyEntity&>(object).record();
  if (object.isKindOf(AcDbProxyObject::desc())) kept = &static_cast<const AcDbProxyObject&>(object).record();
  return kept != nullptr && kept->form == ProxyRecord::Form::kDxf && !kept->groups.empty() ? kept : nullptr;
}

std::optional<std::vector<DxfRawGroup>> dxfGroupsNaming(const std::vector<DxfRawGroup>& groups, Adesk::UInt64 handle,
                                                        Adesk::UInt64 owner) {
  if (groups.empty()) return std::nullopt;
  auto names = [](const DxfRawGroup& g, Adesk::UInt64 value) {
    Adesk::UInt64 named = 0;
    return parseDxfHandle(g.value, named) && named == value;
  };
  auto text = [](Adesk::UInt64 value) {
    const std::wstring wide = AcDbHandle(value).text();
    return std::string(wide.begin(), wide.end());
  };
  const std::vector<std::size_t> handles = dxfHeadGroups(groups, 5, 105);
  const std::vector<std::size_t> owners = dxfHeadGroups(groups, 330, 330);
  // A head without a handle group counts as wrong, because all_of alone would be true for an empty
  // list.
  const bool handleRight =
      !handles.empty() && std::all_of(handles.begin(), handles.end(), [&](std::size_t at) { return names(groups[at], handle); });
  // (An owner of 0 names none: the record belongs where it stands.)
  const bool ownerRight = owners.empty() || names(groups[owners.front()], owner) || names(groups[owners.front()], 0);
  if (handleRight && ownerRight) return std::nullopt;
  std::vector<DxfRawGroup> named = groups;
  for (std::size_t at : handles) named[at].value = text(handle);
  if (!owners.empty()) named[owners.front()].value = text(owner);
  // Inserted last, since it shifts every later position and would make those in owners point one
  // group too early.
  if (handles.empty()) named.insert(named.begin() + 1, DxfRawGroup{5, text(handle)});
  return named;
}

std::optional<ProxyRecord> recordNamingItsObject(const ProxyRecord& record, const AcDbObject& proxy) {
  // A proxy with a null id has no handle of its own to name, so its record is left as it is.
  if (record.form != ProxyRecord::Form::kDxf || proxy.objectId().isNull()) return std::nullopt;
  std::optional<std::vector<DxfRawGroup>> named =
      dxfGroupsNaming(record.groups, proxy.objectId().handle().value(), proxy.ownerId().handle().value());
  if (!named) return std::nullopt;
  ProxyRecord filed = record;
  filed.groups = std::move(*named);
  return filed;
}

void putHandleInDxfHead(AcDbObject& proxy, const std::vector<std::size_t>& found, int code, Adesk::UInt64 handle) {
  // The result is dereferenced unchecked, so the proxy must be one that keptDxfRecordOf answers
  // for.
  ProxyRecord repaired = *keptDxfRecordOf(proxy);
  std::vector<DxfRawGroup>& groups = repaired.groups;
  // Erasing from the back keeps the smaller positions still to be erased valid; this relies on
  // found being in ascending order, as dxfHeadGroups returns it.
  for (auto it = found.rbegin(); it != found.rend(); ++it) groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(*it));
  // Searched after the erasing, which may have moved the handle. For codes 0, 5, 330 with the 330
  // replaced, the handle is at 1 and the new group goes in at 2; a new 5 goes in at 1.
  const std::vector<std::size_t> handles = code == 5 ? std::vector<std::size_t>() : dxfHeadGroups(groups, 5, 105);
  const std::size_t at = handles.empty() ? 1 : handles.back() + 1;
  const std::wstring text = AcDbHandle(handle).text();
  groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(at), DxfRawGroup{code, std::string(text.begin(), text.end())});
  if (proxy.isKindOf(AcDbProxyEntity::desc())) {
    static_cast<AcDbProxyEntity&>(proxy).setRecord(std::move(repaired));
  } else {
    static_cast<AcDbProxyObject&>(proxy).setRecord(std::move(repaired));
  }
}

}  // namespace cadhost::db::file::detail

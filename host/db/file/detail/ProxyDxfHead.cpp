#include "db/file/detail/ProxyDxfHead.h"

#include <string>
#include <utility>

#include "base/AcDbObjectId.h"
#include "db/AcDbCore.h"
#include "db/file/AcDbProxyEntity.h"
#include "db/file/AcDbProxyObject.h"

namespace cadhost::db::file::detail {

std::vector<std::size_t> dxfHeadGroups(const std::vector<DxfRawGroup>& groups, int code, int otherCode) {
  std::vector<std::size_t> found;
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

void putHandleInDxfHead(AcDbObject& proxy, const std::vector<std::size_t>& found, int code, Adesk::UInt64 handle) {
  ProxyRecord repaired = *keptDxfRecordOf(proxy);
  std::vector<DxfRawGroup>& groups = repaired.groups;
  for (auto it = found.rbegin(); it != found.rend(); ++it) groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(*it));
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

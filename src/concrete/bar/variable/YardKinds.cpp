// The yard definition of the source's kind.
#include "concrete/bar/variable/YardKinds.h"

#include "concrete/bar/MoRcBarDefinition.h"
#include "concrete/bar/variants/MoRcBarDefinitionBinder.h"
#include "concrete/bar/variants/MoRcBarDefinitionSpatial.h"
#include "concrete/bar/variants/MoRcBarYardDefinition.h"
#include "concrete/bar/variants/MoRcBarYardDefinitionBinder.h"
#include "concrete/bar/variants/MoRcBarYardDefinitionSpatial.h"

std::wstring JoinedSteelText(const MoRcBarDefinition& source) {
  const wchar_t* first = source.firstText();
  const wchar_t* second = source.secondText();
  std::wstring joined = first != nullptr ? first : L"";
  joined += L',';
  joined += second != nullptr ? second : L"";
  return joined;
}

std::unique_ptr<MoRcBarYardDefinition> MakeYardOfKind(const MoRcBarDefinition& source, const wchar_t* itemKey) {
  if (source.isKindOf(MoRcBarDefinitionBinder::desc())) {
    return std::make_unique<MoRcBarYardDefinitionBinder>(source, itemKey);
  }
  if (source.isKindOf(MoRcBarDefinitionSpatial::desc())) {
    return std::make_unique<MoRcBarYardDefinitionSpatial>(source, itemKey);
  }
  return std::make_unique<MoRcBarYardDefinition>(source, itemKey);
}

// ReplaceByYardDefinition: a placed bar of a variable-length set, reshaped onto a new plain
// definition, moves onto a new member of the same set when the new shape still belongs to it.
#include <cwctype>
#include <string>

#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/placed/gripedit/ReplaceByYardDefinition.h"
#include "concrete/bar/variable/VariableBarMaker.h"
#include "concrete/bar/variants/MoRcBarBaseDefinition.h"
#include "concrete/bar/variants/MoRcBarYardDefinition.h"
#include "ge/AcGeMatrix3d.h"

namespace {

// True when `text` begins with `prefix`, compared without case over the prefix's length; an
// absent text is the empty text.
bool BeginsWithNoCase(const wchar_t* text, const wchar_t* prefix) {
  const std::wstring whole = text != nullptr ? text : L"";
  const std::wstring start = prefix != nullptr ? prefix : L"";
  if (start.size() > whole.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (std::towlower(static_cast<wint_t>(whole[i])) != std::towlower(static_cast<wint_t>(start[i]))) return false;
  }
  return true;
}

// The set the previous definition belongs to, when the new shape can join it.
struct SetToJoin {
  AcDbObjectId baseId;
  AcGeMatrix3d coordSystem;
  double factor = 1.0;
  int baseNumber = 0;
};

bool FindSetToJoin(AcDbObjectId previousId, const MoRcBarDefinition& newDefinition, SetToJoin& set) {
  OpenedObject<MoRcBarYardDefinition> previous(previousId, AcDb::kForRead);
  if (!previous) return false;
  if (!previous->getMatchTransform(&newDefinition, nullptr)) return false;
  if (previous->diameter() != newDefinition.diameter() ||
      !BeginsWithNoCase(previous->secondText(), newDefinition.secondText())) {
    return false;
  }
  set.baseId = previous->baseDefinitionId();
  set.coordSystem = previous->coordSystem();
  OpenedObject<MoRcBarBaseDefinition> base(set.baseId, AcDb::kForRead);
  if (!base) return false;
  set.factor = base->factor();
  base->getItemNumber(set.baseNumber);
  return true;
}

}  // namespace

void ReplaceByYardDefinition(AcDbObjectId newId, AcDbObjectId previousId, MoRcBarReference& placedBar) {
  AcDbObjectId yardId;
  {
    OpenedObject<MoRcBarDefinition> newDefinition(newId, AcDb::kForRead);
    if (!newDefinition) return;
    SetToJoin set;
    if (!FindSetToJoin(previousId, *newDefinition, set)) return;
    Adesk::Int32 number = set.baseNumber;
    AcDbObjectId baseId = set.baseId;
    const int made = MakeVariableBarDefinitions(*newDefinition, number, yardId, baseId, /*makeBase=*/false, set.factor,
                                                /*count=*/1);
    if (made != variable_bar::kMade || yardId.isNull()) return;
    // The bar leaves the plain definition before that definition goes.
    placedBar.setDefinitionId(yardId, 0);
    placedBar.alignTo(set.coordSystem, nullptr, &AcGeMatrix3d::kIdentity);
  }
  OpenedObject<MoRcBarDefinition> plain(newId, AcDb::kForWrite);
  if (plain) plain->erase();
}

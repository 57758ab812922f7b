// MoRcBarDefinition::makeVariable: a definition becomes variable in place while at most one
// placed bar uses it; otherwise a copy under a new position number carries the change (or,
// when asked, the copy stays plain and this definition becomes the variable one).
#include <memory>
#include <string>

#include "common/base/ClassRegistration.h"
#include "common/status/Status.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/detail/SplitPosting.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "rx/AcRxClass.h"

namespace {

// Disposes of a copy whose posting was refused: deleted while it is outside the database,
// erased and closed should the posting have added it before refusing.
void DiscardCopy(std::unique_ptr<MoRcBarDefinition> copy) {
  if (copy->objectId().isNull()) return;  // the unique_ptr deletes it
  MoRcBarDefinition* resident = copy.release();
  resident->erase();
  resident->close();
}

}  // namespace

Acad::ErrorStatus MoRcBarDefinition::makeVariable(Adesk::Int32 variantCount, Adesk::Int32 labelStyle,
                                                  const wchar_t* newItemKey, AcDbObjectId* idOut,
                                                  Adesk::Boolean keepCopyVariable) {
  assertWriteEnabled();
  variantCount_ = variantCount;
  labelStyle_ = labelStyle;
  if (variable_ != 0 && newItemKey == nullptr) return status::kAlreadyVariable;

  AcDbObjectIdArray placedBars;
  collectPlacedBars(placedBars);
  if (newItemKey == nullptr && placedBars.length() <= 1) {
    setVariable();
    return Acad::eOk;
  }

  std::wstring key;
  if (newItemKey != nullptr) {
    key = newItemKey;
  } else {
    Adesk::Int32 last = 0;
    const int listStatus = ItemNumberList().lastNumber(last);
    if (listStatus != 0) return status::Code(listStatus);
    key = std::to_wstring(last + 1);
  }

  if (IsKindOfNamed(*this, L"MoRcBarYardDefinition")) {
    setVariable();
    if (idOut != nullptr) *idOut = objectId();
    return status::kNewDefinitionMade;
  }

  // The copy keeps the kind of a spatial or a binder definition (tested in this order); any
  // other class is copied as a plain definition.
  const AcRxClass* copyClass = MoRcBarDefinition::desc();
  for (const ACHAR* name : {L"MoRcBarDefinitionBinder", L"MoRcBarDefinitionSpatial"}) {
    if (IsKindOfNamed(*this, name)) copyClass = acrxFindClass(name);
  }
  std::unique_ptr<MoRcBarDefinition> copy(makeCopyOfClass(copyClass, key.c_str(), *vertices_));
  copy->setVariable();

  const bool downgraded = !objectId().isNull() && isWriteEnabled() && downgradeOpen() == Acad::eOk;
  const Acad::ErrorStatus posted =
      copy->postToDictionary(nullptr, nullptr, nullptr, nullptr, /*checkTaken=*/Adesk::kTrue);
  if (downgraded) upgradeOpen();

  if (!bar_detail::CountsAsPosted(posted)) {
    DiscardCopy(std::move(copy));
    return posted;
  }

  if (idOut != nullptr) *idOut = copy->objectId();
  if (!keepCopyVariable) {
    copy->assertWriteEnabled();
    copy->variable_ = 0;
    copy->variableMark_ = 0;
    setVariable();
  }
  MoRcBarDefinition* registered = copy.release();
  if (registered->objectId().isNull()) {
    delete registered;  // a posting that succeeded without a database keeps nothing to close
  } else {
    registered->close();
  }
  return status::kNewDefinitionMade;
}

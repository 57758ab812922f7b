// MakeVariableBarDefinitions: the base definition (new, chosen or found), the yard definition
// of the source's kind, the link between them and both postings.
#include "concrete/bar/variable/VariableBarMaker.h"

#include <cwchar>
#include <memory>
#include <string>

#include "common/database/OpenedObject.h"
#include "common/wrappers/FormworkAccessors.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/detail/BarFamily.h"
#include "concrete/bar/detail/SplitPosting.h"
#include "concrete/bar/numbering/DictionaryLookup.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "concrete/bar/variable/BaseSetCandidates.h"
#include "concrete/bar/variable/YardKinds.h"
#include "concrete/bar/variants/MoRcBarBaseDefinition.h"
#include "concrete/bar/variants/MoRcBarYardDefinition.h"

namespace {

using variable_bar::kFailed;
using variable_bar::kMade;
using variable_bar::kNumberOfAnotherSet;

const wchar_t* TextOrEmpty(const wchar_t* text) { return text != nullptr ? text : L""; }

// A definition made here and not (yet) handed to the drawing: deleted when it never entered
// the database, erased and closed when a refused posting had already added it.
void Discard(std::unique_ptr<MoRcBarDefinition> definition) {
  if (!definition || definition->objectId().isNull()) return;  // the unique_ptr deletes it
  MoRcBarDefinition* resident = definition.release();
  resident->erase();
  resident->close();
}

// Closes a definition that the posting took into the database.
void CloseFiled(std::unique_ptr<MoRcBarDefinition> definition, AcDbObjectId& idOut) {
  idOut = definition->objectId();
  MoRcBarDefinition* resident = definition.release();
  if (idOut.isNull()) {
    delete resident;  // nothing holds it: a posting that kept nothing
  } else {
    resident->close();
  }
}

// The base definition filed under the number, checked against the source: its id, kFailed
// when it is not filed or does not open, kNumberOfAnotherSet when it is no base definition of
// the source's diameter and grade.
int FiledBaseOfSource(const MoRcBarDefinition& source, Adesk::Int32 number, AcDbObjectId& baseId) {
  AcDbObjectId id;
  if (FindBarDefinitionByNumber(number, id) != 0) return kFailed;
  OpenedObject<MoRcBarDefinition> filed(id, AcDb::kForRead);
  if (!filed) return kFailed;
  if (!filed->isKindOf(MoRcBarBaseDefinition::desc()) || filed->diameter() != source.diameter() ||
      std::wcscmp(TextOrEmpty(filed->firstText()), TextOrEmpty(source.firstText())) != 0) {
    return kNumberOfAnotherSet;
  }
  baseId = id;
  return kMade;
}

// Sets the factor of the base filed under the number (opened for write) by the factor rule.
void SetFactorOfFiledBase(Adesk::Int32 number, double factor) {
  AcDbObjectId id;
  if (FindBarDefinitionByNumber(number, id) != 0) return;
  OpenedObject<MoRcBarBaseDefinition> base(id, AcDb::kForWrite);
  if (base && FactorRuleApplies(factor)) base->setFactor(factor);
}

// Step A: the base definition with makeBase. kMade with baseId, or the failure.
int MakeOrFindBase(MoRcBarDefinition& source, Adesk::Int32& number, AcDbObjectId& baseId, double factor) {
  auto base = std::make_unique<MoRcBarBaseDefinition>(source, std::to_wstring(number).c_str());
  if (FactorRuleApplies(factor)) base->setFactor(factor);

  if (number > 0) {
    BaseSetCandidates candidates = FindBaseSetCandidates(source, number);
    if (candidates.rows && !candidates.requestedIsCandidate) {
      const wchar_t* element = ActualElementName();
      wchar_t grade[kCandidateTextCapacity];
      std::wcsncpy(grade, TextOrEmpty(source.firstText()), kCandidateTextCapacity - 1);
      grade[kCandidateTextCapacity - 1] = L'\0';
      wchar_t elements[kCandidateTextCapacity];
      std::wcsncpy(elements, TextOrEmpty(element), kCandidateTextCapacity - 1);
      elements[kCandidateTextCapacity - 1] = L'\0';
      QDItemsList* requestedRow = candidates.rows->append();
      if (requestedRow != nullptr) requestedRow->setValues(number, source.diameter(), 0.0, grade, elements);
      const Adesk::Int32 chosen = AskForBaseSet(*candidates.rows);
      if (chosen > 0 && chosen != number) {
        base.reset();  // never posted: the chosen set is used instead
        number = chosen;
        SetFactorOfFiledBase(number, factor);
        return FiledBaseOfSource(source, number, baseId);
      }
    }
  }

  std::wstring equalKey;
  const Acad::ErrorStatus posted =
      base->postToDictionary(&equalKey, nullptr, nullptr, nullptr, /*checkTaken=*/Adesk::kTrue);
  switch (static_cast<int>(posted)) {
    case 0:
      CloseFiled(std::unique_ptr<MoRcBarDefinition>(base.release()), baseId);
      return kMade;
    case 23:
      Discard(std::unique_ptr<MoRcBarDefinition>(base.release()));
      return FiledBaseOfSource(source, number, baseId);
    case 26: {
      Discard(std::unique_ptr<MoRcBarDefinition>(base.release()));
      AcDbObjectId equal;
      if (FindBarDefinitionByItem(equalKey.c_str(), equal) != 0) return kFailed;
      baseId = equal;
      number = bar_detail::KeyNumber(equalKey.c_str());
      return kMade;
    }
    default:
      Discard(std::unique_ptr<MoRcBarDefinition>(base.release()));
      return kFailed;
  }
}

// Step F's end: the posted yard joins the base's set with its count.
int AddToSet(AcDbObjectId baseId, AcDbObjectId yardId, Adesk::Int32 count) {
  OpenedObject<MoRcBarBaseDefinition> base(baseId, AcDb::kForWrite);
  if (base.status() == Acad::eWasOpenForRead) {
    // Someone reads the base: read it too and upgrade this open.
    if (base.open(baseId, AcDb::kForRead) != Acad::eOk || base->upgradeOpen() != Acad::eOk) return kFailed;
  }
  if (!base) return kFailed;
  base->addYardId(yardId, count);
  return kMade;
}

}  // namespace

int MakeVariableBarDefinitions(MoRcBarDefinition& source, Adesk::Int32& number, AcDbObjectId& yardId,
                               AcDbObjectId& baseId, bool makeBase, double factor, Adesk::Int32 count) {
  if (makeBase) {
    const int found = MakeOrFindBase(source, number, baseId, factor);
    if (found != kMade) return found;
  } else {
    AcDbObjectId filed;
    if (FindBarDefinitionByNumber(number, filed) != 0) return kFailed;
    baseId = filed;
  }

  Adesk::Int32 yardNumber = 0;
  if (number != 0 && !NextYardItemNumber(yardNumber)) return kFailed;

  std::unique_ptr<MoRcBarYardDefinition> yard = MakeYardOfKind(source, std::to_wstring(yardNumber).c_str());
  yard->setBaseDefinitionId(baseId);
  const Acad::ErrorStatus posted =
      yard->postToDictionary(nullptr, nullptr, nullptr, nullptr, /*checkTaken=*/Adesk::kTrue);
  if (!bar_detail::CountsAsPosted(posted)) {
    Discard(std::unique_ptr<MoRcBarDefinition>(yard.release()));
    return kFailed;
  }
  CloseFiled(std::unique_ptr<MoRcBarDefinition>(yard.release()), yardId);
  return AddToSet(baseId, yardId, count);
}

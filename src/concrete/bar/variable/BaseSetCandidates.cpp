// The candidate search of the variable-bar maker, the factor rule and the question.
#include "concrete/bar/variable/BaseSetCandidates.h"

#include <cmath>
#include <cwchar>

#include "common/database/OpenedObject.h"
#include "common/errors/BarMessages.h"
#include "common/wrappers/FormworkAccessors.h"
#include "concrete/bar/definition/BarDefinitionUsers.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/numbering/DictionaryLookup.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "concrete/bar/variants/MoRcBarBaseDefinition.h"
#include "interfaces/BarModuleProcedures.h"

namespace {

// Lets the text comparisons and copies below take a null text, which wcscmp and wcsncpy do not
// accept.
const wchar_t* TextOrEmpty(const wchar_t* text) { return text != nullptr ? text : L""; }

// An exact, case-sensitive comparison; a missing text and an empty one count as the same grade.
bool SameGrade(const MoRcBarDefinition& one, const MoRcBarDefinition& other) {
  return std::wcscmp(TextOrEmpty(one.firstText()), TextOrEmpty(other.firstText())) == 0;
}

// Copies the text into the buffer, cut to its capacity.
void CopyCut(wchar_t (&buffer)[kCandidateTextCapacity], const wchar_t* text) {
  std::wcsncpy(buffer, TextOrEmpty(text), kCandidateTextCapacity - 1);
  // wcsncpy writes no terminator when the text fills the space it was given, so the last cell is
  // set here.
  buffer[kCandidateTextCapacity - 1] = L'\0';
}

// The name of the formwork of a formwork cut, or false when either does not open.
bool FormworkNameOfCut(AcDbObjectId cut, wchar_t (&name)[kCandidateTextCapacity]) {
  std::wstring formworkName;
  if (!BarDefinitionUsersOf().formworkNameOfCut(cut, formworkName)) return false;
  CopyCut(name, formworkName.c_str());
  return true;
}

}  // namespace

// Values just below 1 count as 1: 0.9995 passes, 0.99 does not.
bool FactorRuleApplies(double factor) { return factor > 1.0 || std::abs(factor - 1.0) < 0.001; }

// Goes from the base set to its first yard and from there to the formwork cuts that own it. The
// text is emptied first, so each early return leaves a valid empty string.
void SetElementsText(AcDbObjectId base, wchar_t (&text)[kCandidateTextCapacity]) {
  text[0] = L'\0';
  AcDbObjectId firstYard;
  {
    OpenedObject<MoRcBarBaseDefinition> set(base, AcDb::kForRead);
    if (!set) return;
    const auto yards = set->getYards();
    if (yards.empty()) return;
    // Only the id leaves this block, so the set is no longer held open when the yard is opened.
    firstYard = yards.front().id;
  }
  AcDbObjectIdArray owners;
  {
    OpenedObject<MoRcBarDefinition> yard(firstYard, AcDb::kForRead);
    if (!yard || yard->getOwners(owners) != Acad::eOk) return;
  }
  bool named = false;
  for (int i = 0; i < owners.length(); ++i) {
    wchar_t name[kCandidateTextCapacity];
    // A cut whose formwork cannot be read is passed over, and the next readable one supplies the
    // name.
    if (!FormworkNameOfCut(owners.at(i), name)) continue;
    if (!named) {
      CopyCut(text, name);
      named = true;
    } else if (std::wcscmp(text, name) != 0) {
      const std::size_t used = std::wcslen(text);
      // The first differing name ends the search: "W1", "W1", "W2" gives "W1, ...". The count
      // leaves room for the terminator, so a long name cuts the suffix short instead of
      // overrunning the buffer.
      std::wcsncat(text, L", ...", kCandidateTextCapacity - 1 - used);
      return;
    }
  }
}

BaseSetCandidates FindBaseSetCandidates(const MoRcBarDefinition& source, Adesk::Int32 requested) {
  BaseSetCandidates found;
  AcArray<Adesk::Int32> numbers;
  if (!UsedItemNumbers(numbers)) return found;
  const double diameter = source.diameter();
  for (int i = 0; i < numbers.length(); ++i) {
    AcDbObjectId id;
    if (FindBarDefinitionByNumber(numbers.at(i), id) != 0) continue;
    OpenedObject<MoRcBarBaseDefinition> base(id, AcDb::kForRead);
    // Diameters are compared exactly, without a tolerance.
    if (!base || base->diameter() != diameter || !SameGrade(*base, source)) continue;
    const double length = base->length(Adesk::kTrue, Adesk::kTrue, Adesk::kFalse, 0);
    wchar_t grade[kCandidateTextCapacity];
    CopyCut(grade, base->firstText());
    // Closed before SetElementsText opens the same id again; the length and grade were copied
    // while it was open.
    base.close();
    wchar_t elements[kCandidateTextCapacity];
    SetElementsText(id, elements);
    // The first match creates the list head, which is itself a row, and later matches append to
    // it. A null `rows` therefore means no candidates.
    QDItemsList* row = found.rows ? found.rows->append() : (found.rows = std::make_unique<QDItemsList>()).get();
    if (row == nullptr) break;  // out of memory: the rows so far are offered
    row->setValues(numbers.at(i), diameter, length, grade, elements);
    // Reached only by a number that passed the tests above and has its row.
    if (numbers.at(i) == requested) found.requestedIsCandidate = true;
  }
  return found;
}

// Returns 0 when the module or its procedure is missing. The module stays loaded only for the
// question, so the procedure pointer must not be used after FreeLibrary.
Adesk::Int32 AskForBaseSet(QDItemsList& rows) {
  HMODULE bar = LoadLibraryW(bar_module::kFileName);
  if (bar == nullptr) return 0;
  auto select = reinterpret_cast<bar_module::SelectQDPosNumProc>(GetProcAddress(bar, bar_module::kSelectQDPosNumName));
  const Adesk::Int32 chosen = select != nullptr ? select(MessageOwnerWindow(), &rows) : 0;
  FreeLibrary(bar);
  return chosen;
}

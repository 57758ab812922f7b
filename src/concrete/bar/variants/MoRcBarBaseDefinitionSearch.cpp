// MoRcBarBaseDefinition: the search for an equal set while a new set is registered. The first
// numbered, fixed-length base definition of the same diameter, set length and grade is put to
// the user through "BmWarningDlg" of the bar module: reuse it (26), register the new set (0)
// or cancel (123).
#include <memory>
#include <string>

#include "common/status/Status.h"
#include "concrete/bar/detail/BarFamily.h"
#include "concrete/bar/variants/MoRcBarBaseDefinition.h"
#include "common/database/OpenForReadOrNotify.h"
#include "db/AcDbDictionary.h"
#include "ed/AcEdOutput.h"
#include "interfaces/BarModuleProcedures.h"
#include "win/WinApi.h"

namespace {

constexpr int kReuse = 1;
constexpr int kRegisterNew = 2;

using bar_module::BmWarningDlgProc;

// The bar module, loaded for one question and freed on every path.
class BarModule {
 public:
  BarModule() : module_(LoadLibraryW(L"MoRcBar.dll")) {}
  ~BarModule() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  BarModule(const BarModule&) = delete;
  BarModule& operator=(const BarModule&) = delete;

  explicit operator bool() const { return module_ != nullptr; }
  BmWarningDlgProc question() const {
    return reinterpret_cast<BmWarningDlgProc>(GetProcAddress(module_, bar_module::kBmWarningDlgName));
  }

 private:
  HMODULE module_;
};

// Asks whether the equal set numbered `itemNumber` is to be reused: the dialog's answer, or 2
// (register a new set) when the module or its procedure is missing.
int AskEqualSet(double diameter, const wchar_t* grade, Adesk::Int32 itemNumber) {
  const BarModule module;
  if (!module) {
    acutPrintf(L"\nLibrary 'MoRcBar.dll' not found!");
    return kRegisterNew;
  }
  const BmWarningDlgProc ask = module.question();
  if (ask == nullptr) {
    acutPrintf(L"\nFunction 'BmWarningDlg' not found!");
    return kRegisterNew;
  }
  double diameterTimes1000 = diameter * 1000.0;
  return ask(adsw_acadMainWnd(), &diameterTimes1000, grade != nullptr ? grade : L"", itemNumber);
}

}  // namespace

Acad::ErrorStatus MoRcBarBaseDefinition::findEqualInDictionary(std::wstring* keyOut, AcDbObjectId* idOut,
                                                               AcGeMatrix3d* transformOut) {
  OpenedObject<AcDbDictionary> dictionary;
  if (const Acad::ErrorStatus status = bar_detail::OpenFamilyDictionary(*this, AcDb::kForRead, dictionary);
      status != Acad::eOk) {
    return status::kEqualSearchStopped;
  }
  std::unique_ptr<AcDbDictionaryIterator> it(dictionary->newIterator());
  if (it == nullptr) {
    bar_detail::ShowDictionaryFailure(L"AcDbDictionaryIterator cannot be created");
    return Acad::eOk;
  }
  for (; !it->done(); it->next()) {
    if (it->objectId() == objectId()) continue;
    OpenedObject<MoRcBarBaseDefinition> candidate;
    if (OpenForReadOrNotify(candidate, it->objectId()) != Acad::eOk) continue;
    if (!getMatchTransform(candidate.get(), transformOut)) continue;
    if (std::wstring(candidate->itemKey()) == L"0" || candidate->isVariable()) continue;

    const std::wstring candidateKey = candidate->itemKey();
    const Adesk::Int32 candidateNumber = ItemNumberOf(candidate.get());
    const AcDbObjectId candidateId = it->objectId();
    candidate.close();
    it.reset();
    dictionary.close();
    const int answer = AskEqualSet(diameter_, firstText(), candidateNumber);
    if (answer == kRegisterNew) return Acad::eOk;
    if (answer != kReuse) return status::kEqualSearchStopped;
    if (keyOut != nullptr) *keyOut = candidateKey;
    if (idOut != nullptr) *idOut = candidateId;
    // The members of this set are offered to the equal one.
    OpenedObject<MoRcBarBaseDefinition> equal(candidateId, AcDb::kForWrite);
    if (equal) {
      for (const YardEntry& entry : getYards()) {
        AcDbObjectId member = entry.id;
        equal->addYardById(member, entry.count, transformOut);
      }
    }
    return status::kEqualDefinitionFound;
  }
  return Acad::eOk;
}

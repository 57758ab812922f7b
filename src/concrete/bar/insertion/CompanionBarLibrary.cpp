// Calls into the bar module's dialogs, each bound for one call.
#include "concrete/bar/insertion/CompanionBarLibrary.h"

#include "common/errors/BarMessages.h"
#include "common/errors/Messages.h"
#include "common/status/MessageNumbers.h"
#include "concrete/bar/insertion/ScopedModule.h"
#include "ed/AcEdOutput.h"
#include "interfaces/BarModuleProcedures.h"

namespace {

// Stands for both a missing module and a missing procedure; only the missing module also shows a
// message.
constexpr int kNoAnswer = -1;
constexpr int kRegisterNewSet = 2;

// Asks one of the two taken-number questions.
int askAboutNumber(const char* procedureName, Adesk::Int32 number) {
  const ScopedModule module(bar_module::kFileName);
  if (!module) {
    ShowBarError(message::kBarModuleMissing, static_cast<int>(kMessageStop));
    return kNoAnswer;
  }
  const auto ask = module.procedure<bar_module::BarWarningDlgProc>(procedureName);
  if (ask == nullptr) return kNoAnswer;
  const std::wstring text = PositionNumberText(number);
  // The text must stay in a local until the dialog returns, since the dialog receives only a
  // pointer into it.
  return ask(MessageOwnerWindow(), text.c_str());
}

}  // namespace

// Numbers below 1 all read as zero: -3 gives "0", while 12 gives "12".
std::wstring PositionNumberText(Adesk::Int32 number) { return number < 1 ? L"0" : std::to_wstring(number); }

int AskTakenNumberInUse(Adesk::Int32 number) { return askAboutNumber(bar_module::kBarWarningDlgName, number); }

int AskTakenNumberUnused(Adesk::Int32 number) { return askAboutNumber(bar_module::kWarningDlgName, number); }

// An answer of 0 also covers a module or procedure that could not be found, and no message is
// shown for either.
int SelectCandidateNumber(QDItemsList* candidates) {
  const ScopedModule module(bar_module::kFileName);
  if (!module) return 0;
  const auto select = module.procedure<bar_module::SelectQDPosNumProc>(bar_module::kSelectQDPosNumName);
  if (select == nullptr) return 0;
  return select(MessageOwnerWindow(), candidates);
}

// When the question cannot be asked, the answer is kRegisterNewSet and a line is printed on the
// command line.
int AskEqualSetReuse(double diameter, const wchar_t* grade, Adesk::Int32 number) {
  const ScopedModule module(bar_module::kFileName);
  if (!module) {
    acutPrintf(L"\nLibrary 'MoRcBar.dll' not found!");
    return kRegisterNewSet;
  }
  const auto ask = module.procedure<bar_module::BmWarningDlgProc>(bar_module::kBmWarningDlgName);
  if (ask == nullptr) {
    acutPrintf(L"\nFunction 'BmWarningDlg' not found!");
    return kRegisterNewSet;
  }
  // The dialog takes the diameter by address, so the scaled value needs its own variable: 0.012 is
  // passed as 12.0.
  double diameterTimes1000 = diameter * 1000.0;
  return ask(MessageOwnerWindow(), &diameterTimes1000, grade != nullptr ? grade : L"", number);
}

// Stand-in of the product line's command module of the descriptions, MoRcDescCommands.arx: it
// registers the description commands and, when one runs, binds the description function of
// MoShDescription.arx by name, calls it and frees the application again. The edit commands
// first ask for a selection and hand its entities over. A describing command that added no
// description says so and fails (a script names its line).
#include <cstring>
#include <stdexcept>
#include <string>

#include "base/AcDbResbuf.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "ed/AcEdOutput.h"
#include "ed/input/AcEdSelectionSets.h"
#include "interfaces/DescriptionCommands.h"
#include "rx/AcEdCommandStack.h"
#include "rx/AcRx.h"
#include "win/WinApi.h"

#define DESC_COMMANDS_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

namespace dc = description_commands;

constexpr const ACHAR* kCommandGroup = L"MORCDESCCOMMANDS";

// Binds the export of the application by name and calls it with the arguments; a missing
// application or export is named on the command line.
template <class Proc, class... Args>
void CallDescriptionFunction(const char* name, Args... args) {
  HMODULE application = LoadLibraryW(dc::kApplicationFileName);
  if (application == nullptr) {
    acutPrintf(L"\nUnable to find : %s", dc::kApplicationFileName);
    return;
  }
  if (auto* call = reinterpret_cast<Proc>(GetProcAddress(application, name))) {
    call(args...);
  } else {
    const std::wstring wideName(name, name + std::strlen(name));
    acutPrintf(L"\nUnable to find : %s", wideName.c_str());
  }
  FreeLibrary(application);
}

// The entities of an interactive selection, in selection order; empty when nothing was chosen.
AcDbObjectIdArray SelectedEntities() {
  AcDbObjectIdArray ids;
  ads_name set{};
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, set) != RTNORM) return ids;
  Adesk::Int32 length = 0;
  if (acedSSLength(set, &length) == RTNORM) {
    for (Adesk::Int32 i = 0; i < length; ++i) {
      ads_name entity{};
      AcDbObjectId id;
      if (acedSSName(set, i, entity) == RTNORM && acdbGetObjectId(id, entity) == Acad::eOk) ids.append(id);
    }
  }
  acedSSFree(set);
  return ids;
}

// The last entity of model space: a describing command that made a description appended it
// after this one. Asked from the end, so that it costs the same in any drawing.
AcDbObjectId LastModelSpaceEntity() {
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTable* table = nullptr;
  if (database == nullptr || database->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return {};
  AcDbBlockTableRecord* space = nullptr;
  const Acad::ErrorStatus opened = table->getAt(L"*Model_Space", space, AcDb::kForRead);
  table->close();
  if (opened != Acad::eOk) return {};
  AcDbObjectId last;
  AcDbBlockTableRecordIterator* iterator = nullptr;
  if (space->newIterator(iterator, /*atBeginning=*/false) == Acad::eOk) {
    if (!iterator->done()) iterator->getEntityId(last);
    delete iterator;
  }
  space->close();
  return last;
}

// Runs a describing command's function; when model space gained no entity the command says so
// and fails.
void Describe(const wchar_t* command, const char* function) {
  const AcDbObjectId before = LastModelSpaceEntity();
  CallDescriptionFunction<dc::CommandProc>(function);
  if (LastModelSpaceEntity() != before) return;
  acutPrintf(L"\n%s: no description was made.\n", command);
  throw std::runtime_error("no description was made");
}

void ManualDescription() { Describe(L"MORCMUC", dc::kManualDescName); }
void SemiAutomaticDescription() { Describe(L"MORCSUC", dc::kSemiAutoDescName); }
void BarDescription() { Describe(L"MORCBDESC", dc::kBarDescName); }
void AutomaticDescription() { Describe(L"MORCAUC", dc::kAutoDescName); }
void RowDescription() { Describe(L"MORCRDC", dc::kRowDescName); }
void DescriptionContent() { CallDescriptionFunction<dc::CommandProc>(dc::kContDescModiName); }
void DescriptionComposition() { CallDescriptionFunction<dc::CommandProc>(dc::kModiCompDescName); }
void EditDescriptions() {
  const AcDbObjectIdArray ids = SelectedEntities();
  if (!ids.isEmpty()) CallDescriptionFunction<dc::EditSelectedProc>(dc::kEditBarDescriptionName, &ids);
}
void EditRowDimensions() {
  const AcDbObjectIdArray ids = SelectedEntities();
  if (!ids.isEmpty()) CallDescriptionFunction<dc::EditSelectedProc>(dc::kEditBarRowDimensionName, &ids);
}

struct CommandEntry {
  const ACHAR* name;
  AcRxFunctionPtr function;
};

// The product line's names first, then the commands of this module's own naming.
constexpr CommandEntry kCommands[] = {
    {L"MORCMUC", &ManualDescription},
    {L"MORCSUC", &SemiAutomaticDescription},
    {L"MORCBDESC", &BarDescription},
    {L"MORCAUC", &AutomaticDescription},
    {L"MORCRDC", &RowDescription},
    {L"MORCDESCCONTENT", &DescriptionContent},
    {L"MORCDESCCOMPOSE", &DescriptionComposition},
    {L"MORCEDITDESC", &EditDescriptions},
    {L"MORCEDITROWDIM", &EditRowDimensions},
};

}  // namespace

DESC_COMMANDS_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId) {
  switch (message) {
    case AcRx::kInitAppMsg:
      acrxRegisterAppMDIAware(appId);
      for (const CommandEntry& command : kCommands) {
        acedRegCmds->addCommand(kCommandGroup, command.name, command.name, 0, command.function);
      }
      break;
    case AcRx::kUnloadAppMsg:
      acedRegCmds->removeGroup(kCommandGroup);
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}

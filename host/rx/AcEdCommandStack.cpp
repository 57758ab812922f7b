// The command stack: commands in named groups, each with a global and a local name.
// Lookups ignore case and search the most recently added command first, so a later group
// can stand in for a command of an earlier one.
#include "rx/AcEdCommandStack.h"

#include "rx/AcRxDictionary.h"
#include "rx/TextNoCase.h"

using cadhost::rx::equalsNoCase;

ACRX_DEFINE_MEMBERS(AcEdCommand);
ACRX_DEFINE_MEMBERS(AcEdCommandStack);

AcEdCommand::AcEdCommand(std::wstring group, std::wstring globalName, std::wstring localName,
                         Adesk::Int32 flags, AcRxFunctionPtr function)
    : group_(std::move(group)),
      global_(std::move(globalName)),
      local_(std::move(localName)),
      flags_(flags),
      function_(function) {}

AcEdCommandStack::~AcEdCommandStack() {
  for (AcEdCommand* command : commands_) delete command;
}

Acad::ErrorStatus AcEdCommandStack::addCommand(const ACHAR* group, const ACHAR* globalName,
                                               const ACHAR* localName, Adesk::Int32 flags,
                                               AcRxFunctionPtr function) {
  if (group == nullptr || globalName == nullptr || group[0] == L'\0' || globalName[0] == L'\0') {
    return Acad::eInvalidInput;
  }
  // A command without a local name is known locally by its global name.
  const std::wstring local = localName != nullptr && localName[0] != L'\0' ? localName : globalName;
  for (const AcEdCommand* command : commands_) {
    if (!equalsNoCase(command->groupName(), group)) continue;
    if (equalsNoCase(command->globalName(), globalName) || equalsNoCase(command->localName(), local)) {
      return Acad::eDuplicateKey;
    }
  }
  commands_.push_back(new AcEdCommand(group, globalName, local, flags, function));
  return Acad::eOk;
}

Acad::ErrorStatus AcEdCommandStack::removeGroup(const ACHAR* group) {
  if (group == nullptr) return Acad::eKeyNotFound;
  bool found = false;
  for (auto it = commands_.begin(); it != commands_.end();) {
    if (equalsNoCase((*it)->groupName(), group)) {
      delete *it;
      it = commands_.erase(it);
      found = true;
    } else {
      ++it;
    }
  }
  return found ? Acad::eOk : Acad::eKeyNotFound;
}

AcEdCommand* AcEdCommandStack::lookupCmd(const ACHAR* name, bool global) const {
  if (name == nullptr) return nullptr;
  for (auto it = commands_.rbegin(); it != commands_.rend(); ++it) {
    const ACHAR* candidate = global ? (*it)->globalName() : (*it)->localName();
    if (equalsNoCase(candidate, name)) return *it;
  }
  return nullptr;
}

AcEdCommand* AcEdCommandStack::lookupGlobalCmd(const ACHAR* name) const { return lookupCmd(name, true); }
AcEdCommand* AcEdCommandStack::lookupLocalCmd(const ACHAR* name) const { return lookupCmd(name, false); }

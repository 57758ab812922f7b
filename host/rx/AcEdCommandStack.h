// The command stack ("ACAD_REGISTERED_COMMANDS"): command groups with global and local
// names, looked up without regard to case.
#pragma once
#include <string>
#include <vector>

#include "base/AcadErrorStatus.h"
#include "rx/AcRxObject.h"

using AcRxFunctionPtr = void (*)();

// Pairs a command record, fixed once constructed, with the stack that creates, finds and destroys
// such records. The stack owns them through raw pointers, so a pointer from a lookup dangles once
// its group is removed or the stack is destroyed.
class AcEdCommand : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcEdCommand);
  AcEdCommand(std::wstring group, std::wstring globalName, std::wstring localName,
              Adesk::Int32 flags, AcRxFunctionPtr function);
  const ACHAR* globalName() const { return global_.c_str(); }
  const ACHAR* localName() const { return local_.c_str(); }
  const ACHAR* groupName() const { return group_.c_str(); }
  Adesk::Int32 commandFlags() const { return flags_; }
  AcRxFunctionPtr functionAddr() const { return function_; }

 private:
  std::wstring group_, global_, local_;
  Adesk::Int32 flags_;
  AcRxFunctionPtr function_;
};

class AcEdCommandStack : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcEdCommandStack);
  ~AcEdCommandStack() override;

  // Duplicates are refused only within one group, when either the global or the local name
  // matches; another group may reuse both. An empty group or global name gives eInvalidInput.
  Acad::ErrorStatus addCommand(const ACHAR* group, const ACHAR* globalName,
                               const ACHAR* localName, Adesk::Int32 flags,
                               AcRxFunctionPtr function);
  // eKeyNotFound when the group does not exist.
  Acad::ErrorStatus removeGroup(const ACHAR* group);
  AcEdCommand* lookupGlobalCmd(const ACHAR* name) const;
  AcEdCommand* lookupLocalCmd(const ACHAR* name) const;
  AcEdCommand* lookupCmd(const ACHAR* name, bool global) const;

 private:
  // Kept in order of addition, which the newest-first lookup depends on.
  std::vector<AcEdCommand*> commands_;
};

AcEdCommandStack* acedRegCmdsPtr();
#define acedRegCmds acedRegCmdsPtr()

// The automatic description's exports: the command, and the callbacks its dialog binds by name
// while it is open. Each passes straight to src/description/commands/automatic/.
#include <type_traits>

#include "description/commands/automatic/AutoDescCallbacks.h"
#include "description/commands/automatic/AutoDescription.h"
#include "interfaces/DescriptionCommands.h"
#include "interfaces/DescriptionDialogs.h"

// Gives code bound by name a fixed set of C-linkage symbols in front of functions that live
// elsewhere. Each wrapper hands its arguments on and returns the result unchanged, and keeps no
// state. The static_assert after each one compares its type with the interface header, because a
// lookup by name checks no types: a changed signature stops the build here.
#define APPLICATION_EXPORT extern "C" __attribute__((visibility("default")))

APPLICATION_EXPORT void AutoDesc() { AutomaticDescription(); }
static_assert(std::is_same_v<decltype(&AutoDesc), description_commands::CommandProc>);

APPLICATION_EXPORT AutoDescParams* GetNumbersForDialog(AutoDescParams* params) {
  return rebar::description::GetNumbersForDialog(params);
}
static_assert(std::is_same_v<decltype(&GetNumbersForDialog), description_dialogs::GetNumbersForDialogProc>);

// The namespace is needed: an unqualified AddEntities() would find this export and call itself
// without end.
APPLICATION_EXPORT bool AddEntities() { return rebar::description::AddEntities(); }
static_assert(std::is_same_v<decltype(&AddEntities), description_dialogs::EntitiesCallbackProc>);

APPLICATION_EXPORT bool RemoveEntities() { return rebar::description::RemoveEntities(); }
static_assert(std::is_same_v<decltype(&RemoveEntities), description_dialogs::EntitiesCallbackProc>);

APPLICATION_EXPORT bool ShowEntities() { return rebar::description::ShowEntities(); }
static_assert(std::is_same_v<decltype(&ShowEntities), description_dialogs::EntitiesCallbackProc>);

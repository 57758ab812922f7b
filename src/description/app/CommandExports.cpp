// The description functions the product line's commands bind by name, and the selection by
// crossing that other modules call: each passes straight to its command in
// src/description/commands/.
#include <type_traits>

#include "description/commands/editing/CompositionChange.h"
#include "description/commands/editing/EditModule.h"
#include "description/commands/itemless/ItemlessDescription.h"
#include "description/commands/manual/ManualDescription.h"
#include "description/commands/manual/SemiAutomaticDescription.h"
#include "description/commands/rowdescription/RowDescCommand.h"
#include "description/commands/selection/SelectByCrossing.h"
#include "interfaces/DescriptionCommands.h"
#include "interfaces/DescriptionDialogs.h"

// Puts C-linkage names in front of the description commands, the two edits of selected objects,
// the dialog's changes and the crossing selection. Control goes straight through: a wrapper tests
// nothing, keeps nothing and returns what its target returns. The static_assert beside each
// wrapper ties its type to the interface headers, the only check between this side and callers
// that find the function by name.
#define APPLICATION_EXPORT extern "C" __attribute__((visibility("default")))

APPLICATION_EXPORT void ManualDesc() { ManualDescription(); }
static_assert(std::is_same_v<decltype(&ManualDesc), description_commands::CommandProc>);

APPLICATION_EXPORT void SemiAutoDesc() { SemiAutomaticDescription(); }
static_assert(std::is_same_v<decltype(&SemiAutoDesc), description_commands::CommandProc>);

APPLICATION_EXPORT void BarDesc() { ItemlessDescription(); }
static_assert(std::is_same_v<decltype(&BarDesc), description_commands::CommandProc>);

APPLICATION_EXPORT void RowDesc() { RowDescription(); }
static_assert(std::is_same_v<decltype(&RowDesc), description_commands::CommandProc>);

// The exported name is what callers look up, so it must stay as spelled; renaming it would still
// compile here and fail only at the lookup. The function behind it can be renamed freely.
APPLICATION_EXPORT void ContDescModi() { ChangeContentOfPicked(); }
static_assert(std::is_same_v<decltype(&ContDescModi), description_commands::CommandProc>);

APPLICATION_EXPORT void ModiCompDesc() { ChangeCompositionOfPicked(); }
static_assert(std::is_same_v<decltype(&ModiCompDesc), description_commands::CommandProc>);

// The edit of the selected bar descriptions or bar-row dimensions in the edit module.
APPLICATION_EXPORT void EditBarDescription(const AcDbObjectIdArray* ids) { EditBarDescriptions(ids); }
// The wrapper passes the id pointer on untested, so a null pointer would reach EditBarDescriptions
// as it came.
static_assert(std::is_same_v<decltype(&EditBarDescription), description_commands::EditSelectedProc>);

APPLICATION_EXPORT void EditBarRowDimension(const AcDbObjectIdArray* ids) { EditBarRowDimensions(ids); }
static_assert(std::is_same_v<decltype(&EditBarRowDimension), description_commands::EditSelectedProc>);

// The item-less dialog's changes of the description being dragged.
APPLICATION_EXPORT void ChangeMasks(const wchar_t* mask, MoShBarDescription* description) {
  // Qualified because the export has the same name and parameters; the unqualified name would find
  // the export too.
  rebar::description::ChangeMasks(mask, description);
}
static_assert(std::is_same_v<decltype(&ChangeMasks), description_dialogs::ChangeMasksProc>);

APPLICATION_EXPORT void ChangeDescLayer(const wchar_t* textLayer, MoShBarDescription* description) {
  rebar::description::ChangeDescLayer(textLayer, description);
}
static_assert(std::is_same_v<decltype(&ChangeDescLayer), description_dialogs::ChangeDescLayerProc>);

// The 16 arguments in the order other modules pass them; `typedText`, when given, holds
// kTypedTextCapacity (500) characters.
APPLICATION_EXPORT int SelectByCrossing(const wchar_t* prompt, AcDbObjectIdArray* ids, AcGePoint3d* point,
                                        CrossingTest test, void* testData, bool chooseOne, AcRxClass* mainClass,
                                        bool reserved, bool keepSameItems, const AcArray<AcRxClass*>* otherClasses,
                                        const wchar_t* keywords, wchar_t* typedText, AcArray<int>* markers,
                                        bool textEndsPick, int* number, int restrictOthers) {
  // Neighbouring arguments share types, for instance reserved and keepSameItems, both bool. Two of
  // them swapped here would still compile, so compare this call with the parameter list by
  // position.
  return rebar::description::SelectByCrossing(prompt, ids, point, test, testData, chooseOne, mainClass, reserved,
                                              keepSameItems, otherClasses, keywords, typedText, markers,
                                              textEndsPick, number, restrictOthers);
}
// Compares the return type and every parameter type in order, but not the meaning: two swapped
// bool parameters would pass.
static_assert(std::is_same_v<decltype(&SelectByCrossing), description_commands::SelectByCrossingProc>);


// The callbacks the dialog library binds by name in this application: the preview rows of the
// single-description dialogs.
#include <type_traits>

#include "description/commands/binding/PreviewRows.h"
#include "interfaces/DescriptionDialogs.h"

#define APPLICATION_EXPORT extern "C" __attribute__((visibility("default")))

// The preview rows of a description of one cut; always true.
APPLICATION_EXPORT bool ModelessParams(const wchar_t* mask, wchar_t* text1, wchar_t* text2, int viewClass,
                                       AcDbObjectId cut) {
  return ModelessPreviewRows(mask, text1, text2, viewClass, cut);
}
static_assert(std::is_same_v<decltype(&ModelessParams), description_dialogs::ModelessParamsProc>);

// The preview rows of an item-less description of several cuts; false for null cuts.
APPLICATION_EXPORT bool ItemlessParams(const wchar_t* mask, wchar_t* text1, wchar_t* text2, int viewClass,
                                       const AcDbObjectIdArray* cuts) {
  return ItemlessPreviewRows(mask, text1, text2, viewClass, cuts);
}
static_assert(std::is_same_v<decltype(&ItemlessParams), description_dialogs::ItemlessParamsProc>);

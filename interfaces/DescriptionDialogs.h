// The crossing between the application MoShDescription.arx and its dialog library
// MoShDescription.dll. Neither links against the other: each loads the other by its bare file
// name, binds an undecorated export, calls it and frees the library (a modeless dialog keeps
// the dialog library loaded until its End export). What both sides read is here once: the
// parameter block of the single-description dialogs, the signatures of the dialog library's
// 17 exports and of the application's preview callbacks. Blocks that only cross by pointer
// and are declared elsewhere are named here without their layout.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "interfaces/FieldLayout.h"
#include "win/WinApi.h"

class MoShBarDescription;
struct SchemeCutParams;
struct MaskItem;
struct AutoDescParams;
struct RowDescParams;
struct BarListItem;

namespace description_dialogs {

constexpr const wchar_t* kDialogLibraryFileName = L"MoShDescription.dll";
constexpr const wchar_t* kApplicationFileName = L"MoShDescription.arx";
// The resource library of the dialog library: its templates, icons and dialog strings.
constexpr const wchar_t* kDialogResourcesFileName = L"MoShDescription.fqr";

// Characters of each caller-owned layer-name buffer, terminator included.
constexpr int kLayerNameCapacity = 100;
// Characters of each preview row buffer the preview callbacks fill, terminator included.
constexpr int kPreviewTextCapacity = 60;

// Applies a mask to the descriptions being edited: (userData, mask, withoutRefLine,
// inCircleOrBox).
using ApplyMaskCallback = void (*)(void* userData, const wchar_t* mask, bool withoutRefLine, bool inCircleOrBox);
// Applies layers to the descriptions being edited: (userData, bubble, leader, number, text).
using ApplyLayersCallback = void (*)(void* userData, const wchar_t* bubbleLayer, const wchar_t* leaderLayer,
                                     const wchar_t* numberLayer, const wchar_t* textLayer);

}  // namespace description_dialogs

// The parameter block of the single-description dialogs (manual, semi-automatic, item-less
// and edit). It lives in the stack frame of the description function that opens a dialog and
// stays valid until the dialog is closed; the dialog library only borrows it. The field order
// and the character counts are fixed for both sides (the byte offsets follow from them; text
// is wchar_t, 4 bytes here).
struct DescDialogParams {
  static constexpr int kMaskCapacity = 300;      // characters of `mask`, terminator included
  static constexpr int kTypeAheadCapacity = 62;  // characters of `typeAhead`, terminator included

  MoShBarDescription* description;  // the dragged description (item-less path only), else null
  std::int32_t viewClass;           // view class 1-5 of the first described cut
  std::int32_t itemNumber;          // position number shown in the preview bubble
  AcDbObjectId cutId;               // the first described cut
  wchar_t* bubbleLayer;             // caller's buffer of kLayerNameCapacity: bubble layer (kind 8)
  wchar_t* numberLayer;             // position-number layer (kind 7)
  wchar_t* textLayer;               // label-text layer (kind 11)
  wchar_t* leaderLayer;             // leader layer (kind 8)
  const wchar_t* caption;           // dialog caption; null keeps the template's
  wchar_t mask[kMaskCapacity];      // first label row, optionally '\' and the second row
  bool inCircleOrBox;               // last in-circle-or-box answer of the shape editor
  bool withoutRefLine;              // bubble and mask rows only, no reference line
  bool inCircleOrBoxSetting;        // the manual dialog's "InCircleOrBox" setting
  bool dialogOpen;                  // a modeless dialog currently shows this block
  bool cancelled;                   // layer names unavailable or the layer dialog failed
  bool recline;                     // fold the bar scheme into the cut after creation
  bool semiAutomatic;               // the block belongs to the semi-automatic description
  bool itemLess;                    // item-less description (edit path only)
  void* userData;                   // item-less: the picked cuts; edit: the descriptions edited
  description_dialogs::ApplyMaskCallback applyMask;      // edit path only
  description_dialogs::ApplyLayersCallback applyLayers;  // edit path only
  HWND documentWindow;              // the host's document window
  bool maskButtonPressed;           // semi-automatic: the shape button was pressed
  bool typeOnHide;                  // hiding the manual dialog types `typeAhead`
  bool typedOnHide;                 // the dialog has typed `typeAhead`
  bool reserved;                    // keeps `typeAhead` where both sides expect it
  wchar_t typeAhead[kTypeAheadCapacity];  // typed into the document window on hiding
  SchemeCutParams* schemeCutParams;  // settings of the bar scheme, or null
};

static_assert(std::is_standard_layout_v<DescDialogParams>);
static_assert(sizeof(bool) == 1 && sizeof(void*) == 8 && sizeof(AcDbObjectId) == 8 && sizeof(HWND) == 8);
static_assert(sizeof(DescDialogParams::mask) == DescDialogParams::kMaskCapacity * sizeof(wchar_t));
static_assert(sizeof(DescDialogParams::typeAhead) == DescDialogParams::kTypeAheadCapacity * sizeof(wchar_t));
// The field order: each field at the first place of its alignment after the one before (no
// field moved, none inserted; 4-byte wchar_t leaves the scheme pointer 4 bytes of padding).
#define DESC_DIALOG_PARAMS_FOLLOWS(field, previous) INTERFACE_FIELD_FOLLOWS(DescDialogParams, field, previous)
static_assert(offsetof(DescDialogParams, description) == 0);
DESC_DIALOG_PARAMS_FOLLOWS(viewClass, description);
DESC_DIALOG_PARAMS_FOLLOWS(itemNumber, viewClass);
DESC_DIALOG_PARAMS_FOLLOWS(cutId, itemNumber);
DESC_DIALOG_PARAMS_FOLLOWS(bubbleLayer, cutId);
DESC_DIALOG_PARAMS_FOLLOWS(numberLayer, bubbleLayer);
DESC_DIALOG_PARAMS_FOLLOWS(textLayer, numberLayer);
DESC_DIALOG_PARAMS_FOLLOWS(leaderLayer, textLayer);
DESC_DIALOG_PARAMS_FOLLOWS(caption, leaderLayer);
DESC_DIALOG_PARAMS_FOLLOWS(mask, caption);
DESC_DIALOG_PARAMS_FOLLOWS(inCircleOrBox, mask);
DESC_DIALOG_PARAMS_FOLLOWS(withoutRefLine, inCircleOrBox);
DESC_DIALOG_PARAMS_FOLLOWS(inCircleOrBoxSetting, withoutRefLine);
DESC_DIALOG_PARAMS_FOLLOWS(dialogOpen, inCircleOrBoxSetting);
DESC_DIALOG_PARAMS_FOLLOWS(cancelled, dialogOpen);
DESC_DIALOG_PARAMS_FOLLOWS(recline, cancelled);
DESC_DIALOG_PARAMS_FOLLOWS(semiAutomatic, recline);
DESC_DIALOG_PARAMS_FOLLOWS(itemLess, semiAutomatic);
DESC_DIALOG_PARAMS_FOLLOWS(userData, itemLess);
DESC_DIALOG_PARAMS_FOLLOWS(applyMask, userData);
DESC_DIALOG_PARAMS_FOLLOWS(applyLayers, applyMask);
DESC_DIALOG_PARAMS_FOLLOWS(documentWindow, applyLayers);
DESC_DIALOG_PARAMS_FOLLOWS(maskButtonPressed, documentWindow);
DESC_DIALOG_PARAMS_FOLLOWS(typeOnHide, maskButtonPressed);
DESC_DIALOG_PARAMS_FOLLOWS(typedOnHide, typeOnHide);
DESC_DIALOG_PARAMS_FOLLOWS(reserved, typedOnHide);
DESC_DIALOG_PARAMS_FOLLOWS(typeAhead, reserved);
DESC_DIALOG_PARAMS_FOLLOWS(schemeCutParams, typeAhead);
static_assert(sizeof(DescDialogParams) == offsetof(DescDialogParams, schemeCutParams) + sizeof(SchemeCutParams*));
#undef DESC_DIALOG_PARAMS_FOLLOWS

namespace description_dialogs {

// ---- exports of the dialog library, MoShDescription.dll ----
#define DESCRIPTION_DIALOG_EXPORTS(X)                                                                          \
  X(DescEditDialog, bool, HWND parent, DescDialogParams* params)                                               \
  X(AutoDescDialog, bool, HWND parent, AutoDescParams* params, wchar_t* bubbleLayer, wchar_t* leaderLayer,     \
    wchar_t* numberLayer, wchar_t* textLayer, wchar_t* rowDimensionLayer)                                      \
  X(BarSelectDialog, int, HWND parent, BarListItem** rows, int count, int* chosen)                             \
  X(LayerDialog, int, HWND parent, wchar_t* bubbleLayer, wchar_t* leaderLayer, wchar_t* numberLayer,           \
    wchar_t* textLayer, wchar_t* rowDimensionLayer, int helpTopic)                                             \
  X(RowQuestion, int, HWND parent)                                                                             \
  X(InvalidateWindow, BOOL, HWND window)                                                                       \
  X(DescContModDial, bool, HWND parent, bool allowCancel, MaskItem* rows, int count)                           \
  X(ItemLessDialog, bool, HWND parent, HWND documentWindow, DescDialogParams* params)                          \
  X(ItemLessDialogEnd, bool)                                                                                   \
  X(ModMaskDialog, bool, HWND parent, HWND documentWindow, DescDialogParams* params)                           \
  X(ModMaskDialogEnd, bool)                                                                                    \
  X(RowDescDialog, bool, RowDescParams* params)                                                                \
  X(RowDescDialogEnd, bool)                                                                                    \
  X(UpdateDialog, void)                                                                                        \
  X(GetCurLayers, bool)                                                                                        \
  X(OnModelessMaskButton, void)                                                                                \
  X(OnRowDescParams, void)

// One procedure type (<Name>Proc) and one export name (k<Name>Name) per export.
#define DESCRIPTION_DIALOG_DECLARE(name, result, ...) \
  using name##Proc = result (*)(__VA_ARGS__);         \
  constexpr const char* k##name##Name = #name;
DESCRIPTION_DIALOG_EXPORTS(DESCRIPTION_DIALOG_DECLARE)
#undef DESCRIPTION_DIALOG_DECLARE

// ---- callbacks of the application, MoShDescription.arx, that the dialog library binds ----
// The two preview rows of a description of one cut, into buffers of kPreviewTextCapacity;
// always true.
using ModelessParamsProc = bool (*)(const wchar_t* mask, wchar_t* text1, wchar_t* text2, int viewClass,
                                    AcDbObjectId cut);
// The same for an item-less description of several cuts; false, buffers untouched, for null
// cuts.
using ItemlessParamsProc = bool (*)(const wchar_t* mask, wchar_t* text1, wchar_t* text2, int viewClass,
                                    const AcDbObjectIdArray* cuts);
constexpr const char* kModelessParamsName = "ModelessParams";
constexpr const char* kItemlessParamsName = "ItemlessParams";
// The item-less dialog's changes of the dragged description: its label rows from a mask (the
// part before the first '\' and the part after it) and its label-text layer by name. Nothing
// happens when either argument is null.
using ChangeMasksProc = void (*)(const wchar_t* mask, MoShBarDescription* description);
using ChangeDescLayerProc = void (*)(const wchar_t* textLayer, MoShBarDescription* description);
constexpr const char* kChangeMasksName = "ChangeMasks";
constexpr const char* kChangeDescLayerName = "ChangeDescLayer";
// Types the dialogs' input into the waiting prompt of the current document: only "MORC\n" and
// the single Esc (0x1B) are taken; the host's status of the queueing, invalid input for any
// other text.
using SendStringProc = int (*)(const wchar_t* text);
constexpr const char* kSendStringName = "SendString";
// The colour the layer standard gives a layer name of a layer kind; 0 without the layer
// standard.
using GetLayerColorProc = int (*)(const wchar_t* layerName, int layerKind);
constexpr const char* kGetLayerColorName = "GetLayerColor";
// The automatic description's counts for its dialog: from the block's category flags it fills
// BarCount, BarCount6, ItemCount and ItemCount6 and answers the same block.
using GetNumbersForDialogProc = AutoDescParams* (*)(AutoDescParams* params);
constexpr const char* kGetNumbersForDialogName = "GetNumbersForDialog";
// The automatic description's AddEntities, RemoveEntities and ShowEntities: no arguments; the
// dialog library ignores the answer.
using EntitiesCallbackProc = bool (*)();
constexpr const char* kAddEntitiesName = "AddEntities";
constexpr const char* kRemoveEntitiesName = "RemoveEntities";
constexpr const char* kShowEntitiesName = "ShowEntities";

}  // namespace description_dialogs

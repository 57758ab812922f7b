// The blocks the description commands hand to the edit module MoRcEdit.dll: the values several
// selected bar descriptions (BubleDlg) or bar-row dimensions (RowDescDlg) share, a differing value
// marked as the field's "differs" value. Both sides compile this header; field order and
// character counts are asserted here. Texts are wchar_t (4 bytes on this platform), terminated.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "interfaces/FieldLayout.h"
#include "interfaces/settings/FQDataConcreteDim.h"
#include "interfaces/settings/FQDataItemingBar.h"
#include "interfaces/settings/FQDataItemingNet.h"

namespace description_edit {

constexpr const wchar_t* kEditModuleFileName = L"MoRcEdit.dll";
constexpr const char* kBubbleDialogName = "BubleDlg";
constexpr const char* kRowDimensionDialogName = "RowDescDlg";

// Characters of a label mask and of a layer name in the bubble block.
constexpr int kEditMaskCapacity = 256;
constexpr int kEditLayerCapacity = 100;
// View classes of a description: 1 perpendicular, 2 parallel, 3 general, 4 and 5 row cuts.
constexpr int kViewClassCount = 5;

}  // namespace description_edit

// The shared values of several bar descriptions. A mask field holds the first description's mask
// of that view class; a layer field is empty when the descriptions differ in it, else the layer
// standard's keyword of the name (or the name); a position number is 0 when they differ.
struct BubbleEditParams {
  std::int64_t reserved0 = 0;
  wchar_t mask1[description_edit::kEditMaskCapacity] = {};  // view class 1
  wchar_t mask2[description_edit::kEditMaskCapacity] = {};  // view class 2
  wchar_t mask3[description_edit::kEditMaskCapacity] = {};  // view class 3
  std::int32_t reserved1 = 0;
  std::int32_t withoutLeaders123 = 0;  // classes 1 to 3: 0 or 1
  wchar_t mask4[description_edit::kEditMaskCapacity] = {};  // view class 4
  wchar_t mask5[description_edit::kEditMaskCapacity] = {};  // view class 5
  std::int32_t reserved2 = 0;
  std::int32_t withoutLeaders45 = 0;  // classes 4 and 5: 0 or 1
  std::int32_t absentClasses = 0;     // bit c-1 set for each view class c no description was read of
  std::int32_t positionNumbers[description_edit::kViewClassCount] = {};
  wchar_t bubbleLayer[description_edit::kEditLayerCapacity] = {};
  wchar_t leaderLayer[description_edit::kEditLayerCapacity] = {};
  wchar_t numberLayer[description_edit::kEditLayerCapacity] = {};
  wchar_t textLayer[description_edit::kEditLayerCapacity] = {};
  bool applyItemingSettings = false;  // false on the way in; set by the module
};

// The shared values of several bar-row dimensions: the settings record holds the common values
// (a double that differs is -1.0, an int -1, a text style name empty).
struct RowDimEditParams {
  void* reserved = nullptr;
  FQDataConcreteDim record;
  std::int32_t textMode = 0;          // -1 when the dimensions differ; 0 without text
  std::int32_t options = 0;           // 12 or 0
  bool textSideCommon = true;         // all dimensions have the same text side
  std::int32_t firstMarkKind = -1;    // -1 when different
  std::int32_t secondMarkKind = -1;   // -1 when different
};

namespace description_edit {

// MoRcEdit.dll's dialogs: 1 for an accepted edit.
using BubbleDialogProc = int (*)(BubbleEditParams* params, FQDataItemingBar* bar, FQDataItemingNet* net, int mode);
using RowDimensionDialogProc = int (*)(RowDimEditParams* params);

}  // namespace description_edit

static_assert(std::is_standard_layout_v<BubbleEditParams>);
static_assert(sizeof(BubbleEditParams::mask1) / sizeof(wchar_t) == description_edit::kEditMaskCapacity);
static_assert(sizeof(BubbleEditParams::bubbleLayer) / sizeof(wchar_t) == description_edit::kEditLayerCapacity);
static_assert(sizeof(BubbleEditParams::positionNumbers) / sizeof(std::int32_t) == description_edit::kViewClassCount);
static_assert(offsetof(BubbleEditParams, mask1) == 8);
INTERFACE_FIELD_FOLLOWS(BubbleEditParams, mask2, mask1);
INTERFACE_FIELD_FOLLOWS(BubbleEditParams, mask3, mask2);
INTERFACE_FIELD_FOLLOWS(BubbleEditParams, reserved1, mask3);
INTERFACE_FIELD_FOLLOWS(BubbleEditParams, withoutLeaders123, reserved1);
INTERFACE_FIELD_FOLLOWS(BubbleEditParams, mask4, withoutLeaders123);
INTERFACE_FIELD_FOLLOWS(BubbleEditParams, mask5, mask4);
INTERFACE_FIELD_FOLLOWS(BubbleEditParams, reserved2, mask5);
INTERFACE_FIELD_FOLLOWS(BubbleEditParams, withoutLeaders45, reserved2);
INTERFACE_FIELD_FOLLOWS(BubbleEditParams, absentClasses, withoutLeaders45);
INTERFACE_FIELD_FOLLOWS(BubbleEditParams, positionNumbers, absentClasses);
INTERFACE_FIELD_FOLLOWS(BubbleEditParams, bubbleLayer, positionNumbers);
INTERFACE_FIELD_FOLLOWS(BubbleEditParams, leaderLayer, bubbleLayer);
INTERFACE_FIELD_FOLLOWS(BubbleEditParams, numberLayer, leaderLayer);
INTERFACE_FIELD_FOLLOWS(BubbleEditParams, textLayer, numberLayer);
INTERFACE_FIELD_FOLLOWS(BubbleEditParams, applyItemingSettings, textLayer);

// The record's virtual table first, then its text-style pointer and its values; the record
// follows the reserved pointer at offset 8 and the edit fields follow the record.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(RowDimEditParams, record) == 8);
static_assert(sizeof(FQDataConcreteDim) == 96);
static_assert(offsetof(RowDimEditParams, textMode) == 104);
static_assert(offsetof(RowDimEditParams, options) == 108);
static_assert(offsetof(RowDimEditParams, textSideCommon) == 112);
static_assert(offsetof(RowDimEditParams, firstMarkKind) == 116);
static_assert(offsetof(RowDimEditParams, secondMarkKind) == 120);
static_assert(sizeof(RowDimEditParams) == 128);
#pragma GCC diagnostic pop

// The parameter block of the modeless row-description dialog, embedded in the row-description
// creator of MoShDescription.arx and handed by address to the dialog library MoShDescription.dll,
// which keeps the address while its dialog lives. The dialog sets `changed` on every apply; the
// dragging dimension jig applies the choices at its next sample and clears it. Field order and
// the five layer names' character counts are fixed for both sides (text is wchar_t, 4 bytes here).
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "interfaces/FieldLayout.h"
#include "win/WinApi.h"

struct SchemeCutParams;
struct RowDescParams;

// The dialog's callback into the creator, whenever it applies its controls or is refreshed:
// fills the two preview texts (each of RowDescParams::kPreviewTextCapacity characters) and
// completes and makes the layers; (text1, text2, userData, params).
using RowDescChangeCallback = bool (*)(wchar_t* text1, wchar_t* text2, void* userData, RowDescParams* params);

struct RowDescParams {
  // Characters of each layer-name field, terminator included.
  static constexpr int kLayerNameCapacity = 60;
  // Characters of each preview text the callback fills, terminator included.
  static constexpr int kPreviewTextCapacity = 60;

  bool changed = false;        // the dialog changed the options (set by every apply, cleared by the jigs)
  bool suppressFirst = false;  // the first extension line is not drawn
  bool suppressLast = false;   // the last extension line is not drawn
  HWND mainWindow = nullptr;      // the host's main window
  HWND documentWindow = nullptr;  // the host's document window: the dialog's parent, target of the Esc characters
  bool keepBitmapType = false;  // the dialog reads and writes the registry value "BitmapType"
  bool keepDistType = false;    // the dialog writes the registry value "DistType"
  wchar_t bubbleLayer[kLayerNameCapacity] = L"";     // bubble layer (kind 8)
  wchar_t numberLayer[kLayerNameCapacity] = L"";     // position-number layer (kind 7)
  wchar_t textLayer[kLayerNameCapacity] = L"";       // label-text layer (kind 11)
  wchar_t leaderLayer[kLayerNameCapacity] = L"";     // leader layer (kind 8), kept between openings
  wchar_t dimensionLayer[kLayerNameCapacity] = L"";  // bar-row dimension layer (kind 12)
  RowDescChangeCallback onChange = nullptr;  // the creator's callback
  void* userData = nullptr;                  // the creator, handed back to onChange
  std::int32_t itemNumber = 0;               // position number of the row's bar definition
  // The dimension's layout picture: 0 projected on the row's direction, 1 measured along the
  // bars' own axes, 2 as 1 with the bars taken as not uniform; -1 when the pictures are not offered.
  std::int32_t bitmapType = 0;
  bool radialRow = false;        // the segment being dragged is radial
  std::int32_t distType = 0;     // where distances between radial bars are measured: 0 minimal, 1 middle, 2 maximal
  std::int32_t barCount = 0;     // bars of the segment being dragged
  bool dialogOpen = false;       // the dialog is shown (set by the creator, cleared by the dialog when it goes)
  ::SchemeCutParams* schemeCutParams = nullptr;  // the creator's bar-scheme settings
  bool droopBar = false;         // fold the bar schemes into the cut
  bool takeOptions = false;      // re-creation: the dialog takes the options and row style from the block
  std::int32_t rowStyle = 0;     // row style 0..11 of the re-created dimension
};

static_assert(std::is_standard_layout_v<RowDescParams>);
static_assert(sizeof(bool) == 1 && sizeof(std::int32_t) == 4 && sizeof(void*) == 8 && sizeof(HWND) == 8);
static_assert(sizeof(RowDescParams::bubbleLayer) == RowDescParams::kLayerNameCapacity * sizeof(wchar_t));
static_assert(sizeof(RowDescParams::numberLayer) == RowDescParams::kLayerNameCapacity * sizeof(wchar_t));
static_assert(sizeof(RowDescParams::textLayer) == RowDescParams::kLayerNameCapacity * sizeof(wchar_t));
static_assert(sizeof(RowDescParams::leaderLayer) == RowDescParams::kLayerNameCapacity * sizeof(wchar_t));
static_assert(sizeof(RowDescParams::dimensionLayer) == RowDescParams::kLayerNameCapacity * sizeof(wchar_t));
// The field order: each field at the first place of its alignment after the one before.
#define ROW_DESC_PARAMS_FOLLOWS(field, previous) INTERFACE_FIELD_FOLLOWS(RowDescParams, field, previous)
static_assert(offsetof(RowDescParams, changed) == 0);
ROW_DESC_PARAMS_FOLLOWS(suppressFirst, changed);
ROW_DESC_PARAMS_FOLLOWS(suppressLast, suppressFirst);
ROW_DESC_PARAMS_FOLLOWS(mainWindow, suppressLast);
ROW_DESC_PARAMS_FOLLOWS(documentWindow, mainWindow);
ROW_DESC_PARAMS_FOLLOWS(keepBitmapType, documentWindow);
ROW_DESC_PARAMS_FOLLOWS(keepDistType, keepBitmapType);
ROW_DESC_PARAMS_FOLLOWS(bubbleLayer, keepDistType);
ROW_DESC_PARAMS_FOLLOWS(numberLayer, bubbleLayer);
ROW_DESC_PARAMS_FOLLOWS(textLayer, numberLayer);
ROW_DESC_PARAMS_FOLLOWS(leaderLayer, textLayer);
ROW_DESC_PARAMS_FOLLOWS(dimensionLayer, leaderLayer);
ROW_DESC_PARAMS_FOLLOWS(onChange, dimensionLayer);
ROW_DESC_PARAMS_FOLLOWS(userData, onChange);
ROW_DESC_PARAMS_FOLLOWS(itemNumber, userData);
ROW_DESC_PARAMS_FOLLOWS(bitmapType, itemNumber);
ROW_DESC_PARAMS_FOLLOWS(radialRow, bitmapType);
ROW_DESC_PARAMS_FOLLOWS(distType, radialRow);
ROW_DESC_PARAMS_FOLLOWS(barCount, distType);
ROW_DESC_PARAMS_FOLLOWS(dialogOpen, barCount);
ROW_DESC_PARAMS_FOLLOWS(schemeCutParams, dialogOpen);
ROW_DESC_PARAMS_FOLLOWS(droopBar, schemeCutParams);
ROW_DESC_PARAMS_FOLLOWS(takeOptions, droopBar);
ROW_DESC_PARAMS_FOLLOWS(rowStyle, takeOptions);
static_assert(sizeof(RowDescParams) == offsetof(RowDescParams, rowStyle) + sizeof(std::int32_t));
#undef ROW_DESC_PARAMS_FOLLOWS

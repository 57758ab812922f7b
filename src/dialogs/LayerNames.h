// Layers of the product line as the dialogs use them: the default layer name of a layer kind
// from the layer standard, and the product line's layer tool for one kind.
#pragma once
#include <string>

#include "interfaces/LayerStandardProcedures.h"

class FQSStrings;

// Layer kinds of the layer standard the dialogs name.
inline constexpr int kLayerKindNumber = 7;
inline constexpr int kLayerKindBubble = 8;
inline constexpr int kLayerKindText = 11;
inline constexpr int kLayerKindRowDimension = 12;

// The first layer name of the kind in the layer standard (MoRcLayerManager.arx through a
// FQConcreteLayer of this call): true with `out` = that name, empty when the kind has no layers.
// The layer standard unavailable: "What a shame", false. False, `out` unchanged, when the
// standard refuses the kind.
bool DefaultLayerName(std::wstring& out, int layerKind);
// DefaultLayerName into a caller's layer-name buffer of the contract's layer-name capacity, cut
// to fit (a null buffer is passed over); false, the buffer untouched, when it answers false.
bool DefaultLayerNameInto(wchar_t* buffer, int layerKind);

// A layer name into a caller's layer-name buffer of the contract's capacity, with its
// terminator, cut to fit; a null buffer is passed over.
void CopyLayerName(const std::wstring& name, wchar_t* buffer);

// The layer names of the kind, in the layer standard's order, into `names` (cleared first):
// `GetKeyWordLayers` of a bound layer standard called with the library's name collector.
// Answers the procedure's answer (false: the standard refuses the kind).
bool CollectLayerNames(layer_procedures::GetKeyWordLayers* getKeyWordLayers, int layerKind, FQSStrings& names);

// Runs the layer tool of the product line for one kind: "LayerButtonUniversal" of
// "MoRcFormwork.arx", loaded by name for the call and freed after it, answers its bool.
// The module missing: message 5068 without owner, false; the procedure missing: message 5024
// without owner, false.
bool CallLayerButtonUniversal(int layerKind);

// The layers a new description goes on: layer names (from the layer dialog or the layer
// standard) turned into layer ids through the layer standard, which makes a missing layer with
// the properties it gives its layer kind.
#pragma once
#include "base/AcDbObjectId.h"

// The layer-standard kinds of a description's layers.
namespace description_layer_kind {
inline constexpr short kBubbleAndLeader = 8;
inline constexpr short kNumber = 7;
inline constexpr short kText = 11;
inline constexpr short kRowDimension = 12;
}  // namespace description_layer_kind

// Makes or finds each named layer, in the order bubble, leader, number, text, row dimension,
// and stores its id. A null or empty name is passed over and its id kept; the row-dimension
// layer is handled only when both its name and its out id are given. False when the layer
// standard cannot be bound (no id touched) or refuses a kind (the ids made before keep their
// new values); true otherwise, and after an exception (shown in the error box).
bool MakeLayers(const wchar_t* bubbleLayer, const wchar_t* leaderLayer, const wchar_t* numberLayer,
                const wchar_t* textLayer, AcDbObjectId* bubbleId, AcDbObjectId* leaderId, AcDbObjectId* numberId,
                AcDbObjectId* textId, const wchar_t* rowDimensionLayer = nullptr,
                AcDbObjectId* rowDimensionId = nullptr);

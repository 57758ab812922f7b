// The small services MoShDescription.arx exports for the dialog library and the product line's
// modules: a layer's colour by the layer standard, a picked description's mask, and the command
// input the dialogs type into a waiting prompt.
#pragma once
#include <string>
#include <vector>

#include "base/AcadErrorStatus.h"

// Named as the exports that call them, which the application declares without a namespace.
namespace rebar::description {

// The colour the layer standard gives the layer name of the layer kind (its FindColorUser,
// through a wrapper made for the call); 0 when the layer standard cannot be bound.
int GetLayerColor(const wchar_t* layerName, int layerKind);

// Lets the user pick a description ("\nVyber popis: ", the current document locked for write
// while asking) and copies its label rows joined with "\" into the buffer of `length`
// characters: true when they fit. A bar summary gives its active mask, cut to length - 1
// characters. False, and nothing asked or written, for a null buffer or a length below 1;
// false for any answer other than a pick, and for anything else picked.
bool GetMaskFromDescription(wchar_t* buffer, int length);

// The texts the dialogs type into a waiting prompt: the keyword "MORC" with its Enter, and the
// single Esc with which the semi-automatic dialog cancels the selection.
inline constexpr const wchar_t* kMaskKeywordInput = L"MORC\n";
inline constexpr const wchar_t* kCancelInput = L"\x1b";
// Queues one of those texts as command input of the current document (after giving its window
// the focus) and answers the document manager's status. Any other text would run whatever
// command it spells: it is refused with eInvalidInput, nothing is queued, and it is recorded.
Acad::ErrorStatus SendString(const wchar_t* text);
// The texts SendString refused, in order (a null text as empty); cleared by the process-state
// reset.
const std::vector<std::wstring>& RefusedSentStrings();

}  // namespace rebar::description

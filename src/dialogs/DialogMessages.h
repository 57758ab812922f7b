// Messages and strings of the dialog library: texts shown through the settings module's
// message box, the numbered messages and prompts of "MoRcConcrete.fqr". The returned buffers
// are static (100 characters for messages, 200 for prompts) and overwritten by the next call.
// LoadDialogString with flag 1 while a library is held releases the old reference first.
#pragma once
#include "win/WinApi.h"

// Characters of the message and prompt buffers, terminator included.
inline constexpr int kDialogMessageCapacity = 100;
inline constexpr int kDialogPromptCapacity = 200;

// Flags of LoadDialogString: 1 loads "MoRcConcrete.fqr" into the library's slot first, 2 frees
// it afterwards.
inline constexpr int kDialogStringLoad = 1;
inline constexpr int kDialogStringFree = 2;

// Shows the text with the exclamation icon through "MsgBox" of "MoFqBase18.dbx" (the library's
// own module cache) and answers its result; a null text shows nothing and answers 0, as does
// a missing module or procedure.
int ShowDialogText(HWND owner, const wchar_t* text);
// Shows message `id` (LoadDialogString with flags 3, null when empty) through ShowDialogText.
void ShowDialogMessage(HWND owner, int id);
// String `id` of "MoRcConcrete.fqr" in the message buffer (at most 99 characters). No library
// in the slot: "Unable to load the string dictionary" is shown; a missing string: "Unable to
// load a string" and an empty buffer. Null when nullWhenEmpty is set and the buffer is empty.
wchar_t* LoadDialogString(int id, bool nullWhenEmpty, int flags);
// String `id` of "MoRcConcrete.fqr", loaded and freed around the read, in the prompt buffer;
// "Unable to load module" and null when the library or the string is missing.
wchar_t* LoadPromptString(int id);

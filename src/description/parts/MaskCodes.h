// The codes of a description mask and their parser. A mask is literal text with codes such as
// "&I" (position number), "&N" (count) or "&D1" (diameter in millimetres): "&", one capital
// letter and, for some letters, one digit. The parser reads one code or one literal piece at a
// time; expanding a mask against the described objects is the descriptions' work. The code
// numbers themselves: common/status/MaskCodes.h.
#pragma once
#include <optional>
#include <string>

#include "common/status/MaskCodes.h"

// The text "&P" stands for: the diameter sign as the host's texts write it.
inline constexpr const wchar_t* kDiameterSignText = L"%%c";

// Reads one code at the cursor. False (nothing read) when the cursor is not on "&". Otherwise
// the cursor moves past the code, `code` and `digit` (the unit digit 1-4 of "&A", "&D", "&L",
// else 0) are set and `codeText` is the code as written ("&N", "&A1"); "&P" gives "%%c" with
// code 0. A letter that starts no code (a lower-case letter, a digit, a blank, the end) gives
// "&" with code 0, and "&A", "&D" or "&L" without a digit 1-4 gives those two characters with
// code 0: the cursor then stays on the character that broke the code, which is read again as
// literal text.
bool ParseMaskCode(const wchar_t*& cursor, std::wstring& codeText, int& code, int& digit);

// Copies the characters from the cursor up to the next "&" or the end into `text` (replacing
// it) and moves the cursor there; true when at least one character was copied.
bool CopyMaskLiteral(const wchar_t*& cursor, std::wstring& text);

// A growing text owned by its holder, none while nothing was written.
using OwnedText = std::optional<std::wstring>;

// Appends `text` to the owned text; one that has none becomes a copy of it. A null `text`
// appends nothing.
void AppendToString(OwnedText& output, const wchar_t* text);

// Skips the leading blanks of the text in place and cuts it at its next blank.
void TrimToFirstWord(std::wstring& text);

// The mask with its leading blanks skipped (null stays null).
const wchar_t* SkipLeadingBlanks(const wchar_t* mask);

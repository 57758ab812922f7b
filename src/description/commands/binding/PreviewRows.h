// The two preview rows the dialog library shows for a description being set up: the row
// masks expanded for the described cuts and converted for the preview's drawing.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"

// Converts an expanded row for the preview, writing at most n - 1 characters and a terminator
// into dst, walking src once: "%%c" becomes '|' and the character 198 (the diameter sign in
// the Symbol font, which '|' selects for the next character) when two places are left, else
// its first character; '.' becomes ".." (drawn as one point), or ',' when one place is left;
// every other character is copied. Nothing is written for n below 1.
void PreviewTexts(wchar_t* dst, const wchar_t* src, int n);

// The preview rows of a description of one cut into text1 and text2 (60 characters each):
// the mask split at its first backslash (a null mask: the default masks of the view class,
// plain variant), each row cut to 99 characters, expanded for the cut and converted by
// PreviewTexts; a row that expands to nothing leaves its buffer empty. Always true.
bool ModelessPreviewRows(const wchar_t* mask, wchar_t* text1, wchar_t* text2, int viewClass, AcDbObjectId cut);
// The same for an item-less description of several cuts, each row one label of all of them.
// False, with the buffers untouched, for null cuts; otherwise true.
bool ItemlessPreviewRows(const wchar_t* mask, wchar_t* text1, wchar_t* text2, int viewClass,
                         const AcDbObjectIdArray* cuts);

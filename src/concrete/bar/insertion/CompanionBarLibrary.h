// The questions the bar library puts to the user through the dialogs of the product line's
// bar module "MoRcBar.dll": each call loads the module by its bare file name, binds the
// procedure, calls it with the host's main window as owner and frees the module on every
// path. Nothing stays loaded between calls.
#pragma once
#include <string>

#include "base/AdeskTypes.h"

class QDItemsList;

// The decimal text of a position number as the dialogs get it: "0" for any number below 1.
std::wstring PositionNumberText(Adesk::Int32 number);

// "BarWarningDlg": the number is taken and placed bars use it. Answers the dialog's Int32
// (1, 17 or another value). Module missing: message 5316 (error icon) and -1; procedure
// missing: -1 without a message.
int AskTakenNumberInUse(Adesk::Int32 number);

// "WarningDlg": the number is taken and no placed bar uses it. Answers 6 or 1 (erase the
// definition filed under it) or another value; missing module or procedure as above.
int AskTakenNumberUnused(Adesk::Int32 number);

// "SelectQDPosNum" with the head of the candidate list: the chosen number, 0 or below for
// none. A missing module or procedure chooses none (0), without a message.
int SelectCandidateNumber(QDItemsList* candidates);

// "BmWarningDlg" with the diameter (millimetres, passed times 1000), the grade and the number
// of the equal set: 1 reuse it, 2 register a new set, another value cancel. A missing module
// prints "\nLibrary 'MoRcBar.dll' not found!", a missing procedure "\nFunction 'BmWarningDlg'
// not found!", and a new set is registered (2).
int AskEqualSetReuse(double diameter, const wchar_t* grade, Adesk::Int32 number);

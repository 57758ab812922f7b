// The settings module of the product line, MoFqBase18.dbx: its file name, the names of the
// procedures the system binds and their signatures. Shared by the system's callers and by
// whatever module stands under that name.
#pragma once
#include <cstdint>

#include "base/AcDbObjectId.h"
#include "win/WinApi.h"

struct UnitSettings;
class FQDataConcrete;
class FQDataBar;
class FQDataBarDraw;
class FQDataNetDraw;
class FQDataItemingBar;
class FQDataItemingNet;

namespace settings_module {

constexpr const wchar_t* kFileName = L"MoFqBase18.dbx";

// Characters (the NUL included) that a procedure writes at most into a text buffer it is
// handed; callers hand buffers of at least this size.
constexpr int kTextCapacity = 100;

// "MsgBox" (text, Windows message-box type, owner) -> the pressed button's Windows code.
using MsgBoxProc = int (*)(const wchar_t* text, UINT type, HWND owner);

// The current drawing-units record, owned by the module; SetSettingPtr makes a record
// current (null: the module's own record again).
using GetSettingPtrProc = UnitSettings* (*)();
using SetSettingPtrProc = void (*)(UnitSettings* record);

// Conversions in place on the caller's value; each answers 1 when it converted, else 0.
// A text buffer, when given, receives the value written as text: at most kTextCapacity
// characters, the NUL included. `decimals`: 0 or more is the number of decimal places, -1
// the record's places, below -1 the record's places with trailing zeros dropped; `flags` is
// carried for the module. A text handed in to a "to stored" procedure is read in place of
// the value.
using ToStoredProc = int (*)(const wchar_t* text, double* value);   // RozmerProUlozeni and the like
using FromStoredProc = int (*)(double* value, wchar_t* text, int decimals, int flags);  // RozmerProNacteni(C)
using FromStoredTextProc = int (*)(double* value, wchar_t* text);  // RozmerTextu...ProNacteni...
using ConvertProc = int (*)(double* value);                        // RozmerTextuAcad2XL, ...KotyProAcad/ZAcadu

// Concrete settings: fill the caller's record / make its values current; the code of the
// current concrete standard.
using ConcreteSettingsProc = int (*)(FQDataConcrete* record);
using ConcreteStandardProc = std::int32_t (*)();

// The module's current records; the caller reads them at once and never frees them.
using DataBarProc = FQDataBar* (*)();
using DataConcreteProc = FQDataConcrete* (*)();
using DataBarDrawProc = FQDataBarDraw* (*)();
using DataNetDrawProc = FQDataNetDraw* (*)();
using DataItemingBarProc = FQDataItemingBar* (*)();
using DataItemingNetProc = FQDataItemingNet* (*)();

// The id of the current formwork.
using ActualFormworkProc = AcDbObjectId (*)();

// Editor input through the module. FQinitGet (control bits, keywords) sets up the next
// input as acedInitGet does. FQgetAngle (output angle in radians, prompt, base point or
// null, current angle), FQgetDist (output distance, prompt, base point or null, current
// distance), FQgetDistScale (the same, the distance divided by unit factor times drawing
// scale: a size on paper in stored form) and FQgetPoint (output x, y, z, prompt, base point
// or null) answer the editor's result code (RTNORM, RTNONE, RTCAN, ...) and write their
// output only on RTNORM.
using InitGetProc = int (*)(int controlBits, const wchar_t* keywords);
using GetAngleProc = int (*)(double* angle, const wchar_t* prompt, const double* basePoint, double current);
using GetDistProc = int (*)(double* distance, const wchar_t* prompt, const double* basePoint, double current);
using GetPointProc = int (*)(double* point, const wchar_t* prompt, const double* basePoint);
constexpr const char* kInitGetName = "FQinitGet";
constexpr const char* kGetAngleName = "FQgetAngle";
constexpr const char* kGetDistName = "FQgetDist";
constexpr const char* kGetDistScaleName = "FQgetDistScale";
constexpr const char* kGetPointName = "FQgetPoint";

// Numbers written as text with a fixed number of decimals and always a '.' as the decimal
// point, into the caller's buffer of kTextCapacity characters: FormatujDouble (text, value,
// decimals), FormatujString (text, a text read as a number, decimals). 1 when written, 0
// (an empty text) for a value that is no finite number.
using FormatDoubleProc = int (*)(wchar_t* text, double value, int decimals);
using FormatStringProc = int (*)(wchar_t* text, const wchar_t* number, int decimals);
constexpr const char* kFormatDoubleName = "FormatujDouble";
constexpr const char* kFormatStringName = "FormatujString";

// GetRGBColor (colour index, index used when the first is not a colour) -> the colour as the
// platform's RGB value (red in the low byte).
using GetRGBColorProc = int (*)(int colourIndex, int fallbackIndex);
constexpr const char* kGetRGBColorName = "GetRGBColor";

}  // namespace settings_module

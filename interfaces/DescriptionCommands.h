// The description functions MoShDescription.arx exports for the product line's commands: the
// command module binds each by its undecorated name when its command runs and frees the
// application again afterwards.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"

class AcDbEntity;
class AcGePoint3d;
class AcRxClass;

namespace description_commands {

constexpr const wchar_t* kApplicationFileName = L"MoShDescription.arx";

// Manual, semi-automatic, automatic, item-less and row description, the content change of a picked
// description and the change of the descriptions' composition: no arguments, no answer.
using CommandProc = void (*)();
constexpr const char* kManualDescName = "ManualDesc";
constexpr const char* kSemiAutoDescName = "SemiAutoDesc";
constexpr const char* kBarDescName = "BarDesc";
constexpr const char* kContDescModiName = "ContDescModi";
constexpr const char* kModiCompDescName = "ModiCompDesc";
// The automatic description: an area around part of a cut view, its dialog, the layout.
constexpr const char* kAutoDescName = "AutoDesc";
// The row description of a picked bar cut or re-creation of a picked bar-row dimension.
constexpr const char* kRowDescName = "RowDesc";

// The edit of several selected bar descriptions or bar-row dimensions in the edit module.
using EditSelectedProc = void (*)(const AcDbObjectIdArray* ids);
constexpr const char* kEditBarDescriptionName = "EditBarDescription";
constexpr const char* kEditBarRowDimensionName = "EditBarRowDimension";

// The selection by crossing, which other modules of the product line call as well: (prompt,
// ids out, point out, the caller's test and its data, choose one, main class, not read, keep
// same items, further classes, keywords, typed text out, markers out, text ends the pick,
// number out, restrict others) -> the answer code. `typedText`, when given, is a buffer of
// kTypedTextCapacity characters: the text is cut to fit.
constexpr int kTypedTextCapacity = 500;
using SelectByCrossingProc = int (*)(const wchar_t* prompt, AcDbObjectIdArray* ids, AcGePoint3d* point,
                                     bool (*test)(AcDbEntity*, void*), void* testData, bool chooseOne,
                                     AcRxClass* mainClass, bool reserved, bool keepSameItems,
                                     const AcArray<AcRxClass*>* otherClasses, const wchar_t* keywords,
                                     wchar_t* typedText, AcArray<int>* markers, bool textEndsPick, int* number,
                                     int restrictOthers);
constexpr const char* kSelectByCrossingName = "SelectByCrossing";

}  // namespace description_commands

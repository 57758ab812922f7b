// The command-line list entry of the specialised bar definitions.
#include "concrete/bar/variants/VariantListLine.h"

#include <string>

#include "concrete/bar/definition/ListInMillimetres.h"
#include "ed/AcEdOutput.h"

// Prints a definition's entry from one length, rounded and with its ends, which serves both the
// drawing-unit line and the millimetre listing after it, so the two agree.
void PrintVariantListLine(const MoRcBarDefinition& definition, const wchar_t* typeText) {
  const double barLength =
      definition.length(/*rounded=*/Adesk::kTrue, /*withEnds=*/Adesk::kTrue, /*oneVariant=*/Adesk::kFalse, 0);
  // The %s below needs a string, so a missing name prints as empty text.
  const wchar_t* name = definition.name() != nullptr ? definition.name() : L"";
  if (definition.variableFlag()) {
    // A named string keeps the buffer behind c_str() alive through the print call.
    const std::wstring variableType = std::wstring(typeText) + L" - Variable Length";
    // The empty string padded by %14s indents both lines by 14 blanks.
    acutPrintf(L"\n%14s Item : %s.X     Type : %s     Name : %s\n%14s Diameter : %.4f     Length : %.4f\n", L"",
               definition.itemKey(), variableType.c_str(), name, L"", definition.diameter(), barLength);
  } else {
    acutPrintf(L"\n%14s Item : %s     Type : %s     Name : %s\n%14s Diameter : %.4f     Length : %.4f\n", L"",
               definition.itemKey(), typeText, name, L"", definition.diameter(), barLength);
  }
  PrintListInMillimetres(definition.diameter(), barLength);
}

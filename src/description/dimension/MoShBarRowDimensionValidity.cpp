// MoShBarRowDimension: whether its links still hold, and its open and close. Until they are
// built every dimension counts as valid and open and close are the platform's.
#include "description/dimension/MoShBarRowDimension.h"

Acad::ErrorStatus MoShBarRowDimension::validateLinks(bool& invalid) {
  invalid = false;
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::subOpen(AcDb::OpenMode mode) { return MoShDimension::subOpen(mode); }

Acad::ErrorStatus MoShBarRowDimension::subClose() { return MoShDimension::subClose(); }

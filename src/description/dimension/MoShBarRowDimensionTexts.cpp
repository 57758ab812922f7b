// MoShBarRowDimension: the texts of the dimension line. Until they are built the dimension
// has no text to lay out and keeps its offset and text angle as they are.
#include "description/dimension/MoShBarRowDimension.h"

void MoShBarRowDimension::setOffset(const AcGeVector3d&, double) { assertWriteEnabled(); }

double MoShBarRowDimension::textAngle(const AcGePoint3d&, const AcGePoint3d&) const { return textAngle_; }

bool MoShBarRowDimension::hasText() const { return false; }

bool MoShBarRowDimension::layoutTexts(const AcArray<Adesk::Int32>&, const AcGePoint3dArray&, AcGeVector3dArray,
                                      AcGeCircArc3d) {
  return false;
}

void MoShBarRowDimension::updateTextAngle() {}

// MoShBarRowDimension: the drawing of a dimension over separate cuts of bars lying in the
// drawing plane. Until it is built such a dimension draws nothing.
#include "description/dimension/MoShBarRowDimension.h"

void MoShBarRowDimension::drawLyingTexts(AcGiCommonDraw*) {}
void MoShBarRowDimension::drawLyingMarks(AcGiCommonDraw*) {}
void MoShBarRowDimension::drawLyingLines(AcGiCommonDraw*) {}

// The class of a bar definition's two-part name "shape;sizes": the shape part before the
// first ';' and, for the TT2 shape, two positive sizes after it.
#pragma once

class MoRcBarDefinition;

// 0 without a shape part (no name, or a name starting with ';'); for "TT2" (any case) 3 when
// the part after ';' reads as two integers "a,b" both above 0, else 0; 2 for "TT3" or "TT4"
// (any case); 1 for any other shape part.
int ClassifyBarShapeName(const MoRcBarDefinition* definition);
// The same for the name text itself (null: no name).
int ClassifyShapeNameText(const wchar_t* name);

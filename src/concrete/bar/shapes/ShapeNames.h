// The class of a bar definition's two-part name "shape;sizes": the shape part before the
// first ';' and, for the TT2 shape, two positive sizes after it.
#pragma once
#include <optional>
#include <string>

#include "base/AdeskTypes.h"

class MoRcBarDefinition;

// 0 without a shape part (no name, or a name starting with ';'); for "TT2" (any case) 3 when
// the part after ';' reads as two integers "a,b" both above 0, else 0; 2 for "TT3" or "TT4"
// (any case); 1 for any other shape part.
int ClassifyBarShapeName(const MoRcBarDefinition* definition);
// The same for the name text itself (null: no name).
int ClassifyShapeNameText(const wchar_t* name);

// The part of the definition's name before the first ';' (the whole name without one); none
// for a missing or empty name.
std::optional<std::wstring> NameFirstPartCopy(const MoRcBarDefinition* definition);
// The part after the first ';': false when the name is missing or empty, holds no ';', or
// nothing follows it.
bool NameSecondPartCopy(const MoRcBarDefinition* definition, std::wstring& secondPart);
// The second part read as "a,b": true with both values only when both are above 0.
bool ParseNameSizes(const MoRcBarDefinition* definition, int& first, int& second);
// 16 when the name has no first part; otherwise 0 and the definition's shape number in
// `shapeNumber` when it is given.
int GetNamedShapeNumber(const MoRcBarDefinition* definition, Adesk::Int32* shapeNumber);
// The size text of a named shape. With a second part: true and that part when its sizes read
// as two positive values, else false. Without one: true and the item key; for the shape
// numbers 26 and 27 the text is "key,second part" with the absent second part empty ("12,").
bool ShapeSizeText(const MoRcBarDefinition* definition, std::wstring& text);

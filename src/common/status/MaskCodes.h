// The codes of the description masks by number: what a description asks the described objects
// for (MoFqEntity::getPropertyText, MoRcBarDefinition::getPropertyText) and what a mask item
// records. The numbers are those the product line's objects answer and its dialogs file, so they
// never change. Placed bars, rows, bar cuts, definitions and descriptions name the codes they
// answer with these, never a bare number.
#pragma once

// 0 stands for a code text without a value: the diameter sign "&P" and the texts the parser
// keeps as they are.
enum MaskCode : int {
  kMaskNoCode = 0,
  kMaskPosition = 1,           // "&I": the position number (the definition's item key)
  kMaskCount = 2,              // "&N": the number of bars
  kMaskSpacing = 3,            // "&A" and a unit digit: the spacing, or the least and greatest
  kMaskBarsPerLength = 4,      // "&F": bars per unit length
  kMaskQuantity = 5,           // "&T": how many bars of the position the drawing holds
  kMaskSteel = 6,              // "&S": the steel (the definition's second text)
  kMaskDiameter = 7,           // "&D" and a unit digit
  kMaskLength = 8,             // "&L" and a unit digit
  kMaskDescribedBars = 9,      // "&B": the bars a description's leaders point at
  kMaskFormworkQuantity = 10,  // "&T1": the quantity in the current formwork
  kMaskFormworkQuantityBare = 11,  // "&T2": the described objects answer it as "&T1"
};

// MoShBarDescription's listing: the platform's, then what a user reads of the description: its
// rows as the drawing shows them (mask rows first, then label rows) and the objects it
// describes, by handle.
#include "description/entities/MoShBarDescription.h"
#include "description/support/DescriptionSupport.h"
#include "ed/AcEdOutput.h"

void MoShBarDescription::subList() const {
  MoShDescription::subList();
  // The rows as last laid out for the screen; a description never drawn has none to show.
  const StoreGeomAndText& shown = layout();
  for (int i = 0; i < shown.stringCount(); ++i) {
    const std::wstring* text = shown.stringAt(i);
    if (text != nullptr && !text->empty()) ListLine(L"Text", text->c_str());
  }
  // Without resolving, the described ids are only read.
  AcDbObjectIdArray described;
  const_cast<MoShBarDescription*>(this)->describedObjectIds(described, /*resolve=*/false);
  ListObjects(L"Describes", described);
  acutPrintf(L"\n");
}

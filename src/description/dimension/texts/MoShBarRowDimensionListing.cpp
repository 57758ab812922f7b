// MoShBarRowDimension's listing: the platform's, then what a user reads of the dimension: the
// cuts it measures and the line descriptions of its runs, by handle, and the text of each run
// as the dimension line shows it.
#include <string>

#include "description/dimension/MoShBarRowDimension.h"
#include "description/support/DescriptionSupport.h"
#include "ed/AcEdOutput.h"

void MoShBarRowDimension::subList() const {
  AcDbEntity::subList();
  ListObjects(L"Cuts", runs_.cutIds);
  const DescStringArray& texts = textLayout_.rows;
  ListLine(L"Runs", std::to_wstring(texts.count()).c_str());
  for (int i = 0; i < texts.count(); ++i) {
    const std::wstring label = L"Run " + std::to_wstring(i + 1);
    ListLine(label.c_str(), texts.at(i).text());
  }
  if (!links_.descriptionIds.isEmpty()) ListObjects(L"Descriptions", links_.descriptionIds);
  acutPrintf(L"\n");
}

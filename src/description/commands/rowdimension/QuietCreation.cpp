// The row description without any interaction, as the automatic description makes it for a row
// cut: one dimension per segment appended at once, its schemes folded when asked, and one
// description per run made by the dimension itself.
#include <memory>

#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "description/commands/rowdescription/RowDescCreator.h"
#include "description/commands/rowdimension/RowDimensionSteps.h"
#include "description/dimension/MoShBarArcDimension.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/dimension/runs/IndexRunIterator.h"

namespace {

// Turns one row cut into finished dimensions with no prompt or drag. createQuietly checks the cut,
// has splitRow divide it, and then reads boundaries_, radial_ and curved_ side by side, entry k
// describing the segment between boundaries k and k + 1. A segment goes through append, marks,
// optional folding and descriptions in that order, because the later steps find the dimension by
// its database id. A failed append or reopening stops the creation, while the results of marks,
// folding and descriptions are ignored.
constexpr const wchar_t* kSourcePath = L"RowDescCreator";

}  // namespace

Acad::ErrorStatus CRowDescCreator::createQuietly(AcDbObjectId rowCutId, AcDbObjectId& dimensionId, int minimumBars,
                                                 bool foldSchemes, SchemeCutParams* schemeSettings) {
  quiet_ = true;
  {
    OpenedObject<MoRcBarCut> cut(rowCutId, AcDb::kForRead);
    if (!cut) {
      FQ_ASSERTION_BOX(L"Cannot open MoRcBarCut", kSourcePath, kSourcePath);
      return cut.status();
    }
    if (MoRcBarRowCut::cast(cut.get()) == nullptr) return status::kRefusedOrUnavailable;
  }
  cuts_.setLogicalLength(0);
  cuts_.append(rowCutId);
  isRowCut_ = true;
  status_ = splitRow(/*quiet=*/true);
  if (status_ != Acad::eOk) return status_;
  // Refused only when both longest runs fall short: with minimumBars 3, a straight 2 beside a
  // radial 5 still goes on.
  if (longestStraight_ < minimumBars && longestRadial_ < minimumBars) return status::kRefusedOrUnavailable;
  // Neighbouring segments share a boundary bar: boundaries 0, 4, 9 give dimensions over 0 to 4 and
  // 4 to 9. Writing k + 1 on the left keeps an empty list from wrapping the unsigned size.
  for (std::size_t k = 0; k + 1 < boundaries_.size(); ++k) {
    const Adesk::Int32 first = boundaries_[k];
    const Adesk::Int32 last = boundaries_[k + 1];
    std::unique_ptr<MoShBarRowDimension> made;
    if (radial_[k]) {
      auto arc = std::make_unique<MoShBarArcDimension>(
          MoShBarRowDimension::CreationParams{true, notVariable_, cuts_, first, last});
      static_cast<void>(arc->fitRadiusToBars());
      made = std::move(arc);
    } else {
      made = std::make_unique<MoShBarRowDimension>(
          MoShBarRowDimension::CreationParams{true, curved_[k] ? false : notVariable_, cuts_, first, last});
      if (curved_[k]) made->setCurved(true);
      made->setAligned(true);
    }
    AcDbObjectId id;
    const Acad::ErrorStatus appended =
        AppendToCurrentSpace(made.get(), &id, L"*Model_Space", /*closeEntity=*/true, /*useOpenRecord=*/false);
    // Here made still owns the dimension and deletes it on return; dimensions of earlier segments
    // stay in the drawing.
    if (appended != Acad::eOk) return appended;
    // The drawing owns it from the append on.
    static_cast<void>(made.release());
    dimensionId = id;
    {
      // The write open ends with this block, since foldSchemes and createRunDescriptionsQuietly
      // open the same dimension again by id.
      OpenedObject<MoShBarRowDimension> dimension(id, AcDb::kForWrite);
      if (!dimension) {
        FQ_ASSERTION_BOX(L"Cannot open a barrowdimension", kSourcePath, kSourcePath);
        return dimension.status();
      }
      static_cast<void>(dimension->computeMarks());
    }
    if (foldSchemes) {
      static_cast<void>(this->foldSchemes(id, schemeSettings));
      HideDimensionCuts(id);
    }
    static_cast<void>(createRunDescriptionsQuietly(id));
  }
  return Acad::eOk;
}

Acad::ErrorStatus CRowDescCreator::createRunDescriptionsQuietly(AcDbObjectId dimensionId) {
  OpenedObject<MoShBarRowDimension> dimension(dimensionId, AcDb::kForWrite);
  if (!dimension) {
    FQ_ASSERTION_BOX(L"Cannot open MoShBarRowDimension", kSourcePath, kSourcePath);
    return dimension.status();
  }
  loadDefaultMasks();
  const bool single = dimension->needsSingleDescription();
  dimension->setSingleRun(single);
  // The iterator gets the same flag as the dimension, so both divide the row alike. The loop below
  // handles the first run before it asks for a next one.
  IndexRunIterator runs(*dimension, single);
  runs.first();
  do {
    Adesk::Int32 first = 0;
    Adesk::Int32 last = 0;
    runs.runBounds(first, last, /*adjust=*/false);
    AcDbObjectId made;
    static_cast<void>(dimension->createDescriptions(
        first, last, mask1_, mask2_[0] != L'\0' ? mask2_ : nullptr, runs.isFirst(), runs.isLast(), made,
        bubbleLayerId_, leaderLayerId_, numberLayerId_, textLayerId_, runs.runNumber(), AcGeVector3d::kIdentity,
        -1.0, AcGeVector3d::kIdentity, AcGeVector3d::kIdentity, /*useLimits=*/false, AcGePoint3d::kOrigin,
        AcGePoint3d::kOrigin));
  } while (runs.next());
  return Acad::eOk;
}

// CBubbleCreator: the bar cuts one new description will describe, each with the point where its
// leader ends and the position of the described bar in a row cut (-1 for a single cut), and
// the creation of the description by dragging it into place with the description jig.
#pragma once
#include <optional>
#include <string>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"

struct DescDialogParams;

class CBubbleCreator {
 public:
  CBubbleCreator() = default;
  virtual ~CBubbleCreator() = default;

  // Appends the triple unless the pair (cut, position) is held already. Always true.
  bool addCut(AcDbObjectId cut, const AcGePoint3d& leaderEnd, int position);
  // addCut for each entry of the two lists with the same cut. Always true.
  bool addCuts(AcDbObjectId cut, const AcGePoint3dArray& leaderEnds, const AcArray<int>& positions);
  // The first leader end and position; false when none is held.
  bool firstPick(AcGePoint3d& point, int& position) const;
  // The system of the first position's bar of the first cut; false without a cut or bar.
  bool firstBarTransform(AcGeMatrix3d& transform) const;
  // Adds the cuts with their leaders ending where the first pick lies on the first bar: on a
  // row cut's bar by mapping the pick into that bar's system, on a single cut at the bar's
  // point nearest to the mapped pick. False without a first cut that opens and has a first
  // segment.
  bool addWindowCuts(const AcDbObjectIdArray& cuts, const AcArray<int>& positions);
  // Drags the description of the held cuts into place and appends it: the mask row "&I", the
  // label rows of the block's mask, prompts 5606 and 5607, the four layers, the angle dragged
  // after the position, the leaders snapped onto their bars when asked. Entries repeating a
  // cut and bar point are dropped first, and every held cut loses its highlight whatever the
  // outcome. The made description is bubble-only as the block's withoutRefLine says and is
  // registered with its cuts. False (nothing left in the drawing) without cuts, after a
  // creation, without a position number or when the drag is cancelled.
  bool create(AcDbObjectId bubbleLayer, AcDbObjectId leaderLayer, AcDbObjectId numberLayer, AcDbObjectId textLayer,
              DescDialogParams* params, AcDbObjectId* newId, bool snapLeaders);
  // The created description; false before create succeeded.
  bool createdId(AcDbObjectId& id) const;
  // Whether every held cut would give the description of the first one with the block's mask.
  bool haveSameContent(const DescDialogParams* params) const;

  const AcDbObjectIdArray& cuts() const { return cuts_; }
  const AcGePoint3dArray& leaderEnds() const { return leaderEnds_; }
  const AcArray<int>& positions() const { return positions_; }

 private:
  void removeHighlights() const;
  void dropDuplicates();

  AcDbObjectIdArray cuts_;
  AcGePoint3dArray leaderEnds_;
  AcArray<int> positions_;
  AcDbObjectId descriptionId_;
  bool created_ = false;
};

// The block's mask split at its first backslash: the label rows of a description (the second
// absent without a backslash).
struct MaskRows {
  std::wstring first;
  std::optional<std::wstring> second;
  const wchar_t* secondOrNull() const { return second ? second->c_str() : nullptr; }
};
MaskRows SplitMask(const wchar_t* mask);

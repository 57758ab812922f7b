// BarRowDimensionLinks: what a bar cut reads of a bar-row dimension that labels it, and what a
// description asks of a dimension it shows texts for or that lists it as a row description. The
// dimension classes live above the concrete classes and beside the descriptions, so both reach
// an opened dimension through this side interface (dynamic_cast from the opened object)
// instead of its class.
#pragma once
#include <cstddef>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "base/AcadErrorStatus.h"
#include "common/status/Status.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcGiTextStyle.h"

class BarRowDimensionLinks {
 public:
  virtual ~BarRowDimensionLinks() = default;

  // Whether the dimension measures a bar row (its cuts' positions) rather than single cuts.
  virtual bool isRow() const = 0;
  // Appends the ids of the cuts the dimension measures, in its order, to `out`.
  virtual void cutIds(AcDbObjectIdArray& out) const = 0;
  // `out` becomes a copy of the flags, one per measured cut in the order of cutIds; a cut
  // whose flag is 0 explodes into nothing.
  virtual void positionFlags(AcArray<Adesk::Int32>& out) const = 0;
  // Appends the ids of the dimension's folded schemes (null entries included) to `out`; a
  // dimension without schemes appends nothing.
  virtual void schemeIds(AcDbObjectIdArray& out) const { static_cast<void>(out); }
  // Replaces the measured cuts by the list (taken over); the dimension must be open for
  // write. A copied row cut points the copy of its dimension at itself with it.
  virtual void setCutIds(AcDbObjectIdArray cutIds) = 0;
  // Appends the ids of the row descriptions linked with the dimension to `out` and, when
  // `positions` is given, the position index each one labels (in step); a dimension without
  // linked descriptions appends nothing.
  virtual void descriptionIds(AcDbObjectIdArray& out, AcArray<Adesk::Int32>* positions = nullptr) const {
    static_cast<void>(out);
    static_cast<void>(positions);
  }

  // ---- what a description's leaders ask ----
  // The points at the two ends of the run of positions first..last, from the dimension's
  // geometry, for the leaders that end on that run. The default has no geometry:
  // eNotApplicable, the points untouched.
  virtual Acad::ErrorStatus runEndPoints(AcGePoint3d& start, AcGePoint3d& end, int first, int last) const {
    static_cast<void>(start);
    static_cast<void>(end);
    static_cast<void>(first);
    static_cast<void>(last);
    return Acad::eNotApplicable;
  }

  // ---- what a description's masks ask ----
  // Gathers the cuts of the same bar definition that lie identically in the cut view of its
  // first cut and adds them to its cuts. The default has none to gather.
  virtual void updateIdenticalCuts() {}
  // The count prefix of its labels: "<number of cuts>x" into the text (at most capacity - 1
  // characters) and true when it measures a row and has more than one cut; false otherwise.
  virtual bool countPrefix(wchar_t* text, std::size_t capacity) const {
    static_cast<void>(text);
    static_cast<void>(capacity);
    return false;
  }
  // The value of a mask code for the run of positions first..last that a row description
  // labels. The run is moved onto the dimension's runs (first and last answered) and the
  // value written into `text` (a buffer of `capacity` characters): codes 9 (bars of the run),
  // 3 (spacing) and 4 (bars per unit length) by the dimension itself, others as its
  // getPropertyText. The unit digit, kind and decimals may be replaced; `preformatted` is
  // answered (true: the text is written as it is shown). 0 when it wrote a text;
  // eNotApplicable (2) for an invalid dimension, status::kNoPositionRuns when it has no runs.
  // The default has no runs.
  struct RunQuery {
    int code = 0;
    AcDbObjectId descriptionId;
    int first = 0;
    int last = 0;
    int digit = 0;
    int unitKind = 0;
    int decimals = 0;
    bool preformatted = false;
    bool hasBarCountCode = false;
  };
  virtual Acad::ErrorStatus clampToRuns(RunQuery& query, wchar_t* text, std::size_t capacity) {
    static_cast<void>(query);
    static_cast<void>(text);
    static_cast<void>(capacity);
    return status::kNoPositionRuns;
  }

  // ---- what a row description placed along a run asks ----
  // The dimension's row style (0 to 11). The default has none: 0.
  virtual Adesk::Int32 rowStyle() const { return 0; }
  // When the dimension is drawn as an arc: the arc's centre, its start, middle and end points
  // and its turning sense (true: counter-clockwise), and true. False, nothing written, when it
  // is not curved (the default). The point is not used.
  virtual bool arcRunGeometry(const AcGePoint3d& unusedPoint, AcGePoint3d& centre, AcGePoint3d& start,
                              AcGePoint3d& middle, AcGePoint3d& end, bool& counterClockwise) {
    static_cast<void>(unusedPoint);
    static_cast<void>(centre);
    static_cast<void>(start);
    static_cast<void>(middle);
    static_cast<void>(end);
    static_cast<void>(counterClockwise);
    return false;
  }
  // The distance text of the run first..last (of the run a linked description labels when
  // `descriptionId` is not null) by the dimension's text mode, into `text` (a buffer of
  // `capacity` characters, cut to fit), with the text style to draw it in and, in `height`, the
  // dimension's text offset (how far a line description draws the text off its line). 0 when
  // it wrote a text; status::kRefusedOrUnavailable (20092) for a description it does not list
  // or a run it does not have. The layer is not used. The default has no runs.
  virtual Acad::ErrorStatus distanceText(AcDbObjectId descriptionId, Adesk::Int32 first, Adesk::Int32 last,
                                         AcGiTextStyle& textStyle, AcDbObjectId unusedLayer, wchar_t* text,
                                         std::size_t capacity, double& height) {
    static_cast<void>(descriptionId);
    static_cast<void>(first);
    static_cast<void>(last);
    static_cast<void>(textStyle);
    static_cast<void>(unusedLayer);
    static_cast<void>(height);
    if (text != nullptr && capacity > 0) text[0] = L'\0';
    return status::kNoPositionRuns;
  }

  // ---- what a description moved with its dimension asks ----
  // The unit vector in which the dimension line stands off the row. The default has no
  // geometry: the zero vector (a description then takes the whole move).
  virtual AcGeVector3d offsetDirection() const { return AcGeVector3d(); }
  // Whether one of the measured cuts or of the schemes is in the list.
  bool referencesAnyOf(const AcDbObjectIdArray& ids) const {
    AcDbObjectIdArray referenced;
    cutIds(referenced);
    schemeIds(referenced);
    for (const AcDbObjectId& id : referenced) {
      if (!id.isNull() && ids.contains(id)) return true;
    }
    return false;
  }
};

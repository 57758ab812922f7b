// The rectangle drag of the area pick: the second corner of a rectangle is taken with the host's
// rectangle cursor from the first corner, with the orthogonal mode off while it is dragged.
#pragma once
#include "db/entities/AcDbLine.h"
#include "ed/jig/AcEdJig.h"
#include "ge/AcGePoint3d.h"

class RectJig : public AcEdJig {
 public:
  RectJig() = default;
  ~RectJig() override = default;

  // Asks for a point with the rectangle cursor from the first corner; the point it already
  // holds answers no change.
  DragStatus sampler() override;
  // Nothing moves: the cursor draws the rectangle.
  Adesk::Boolean update() override;
  AcDbEntity* entity() const override;

 private:
  friend int DragRectangle(RectJig& jig, const AcGePoint3d& firstCorner, AcGePoint3d& point, const ACHAR* prompt,
                           const ACHAR* keywords, int& keywordIndex);

  AcDbEntity* entity_ = nullptr;  // the zero-length line of the running drag
  AcGePoint3d basePoint_;
  AcGePoint3d currentPoint_;
  const ACHAR* prompt_ = nullptr;
  const ACHAR* keywords_ = nullptr;
};

// What DragRectangle answers.
enum DragRectangleResult { kRectangleNone = 0, kRectanglePoint = 1, kRectangleKeyword = 2 };

// Drags the rectangle from the first corner with ORTHOMODE off (set back as it was, whatever
// the drag answered). kRectanglePoint with the corner in `point`; kRectangleKeyword for a
// keyword of the list (keywordIndex 0); kRectangleNone for a cancel, Enter or other input.
int DragRectangle(RectJig& jig, const AcGePoint3d& firstCorner, AcGePoint3d& point, const ACHAR* prompt,
                  const ACHAR* keywords, int& keywordIndex);

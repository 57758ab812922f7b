// RCSelAcrossPtJig: the point-or-text input of the selection by crossing. It shows the
// entity-selection cursor and ends with a point, a keyword of the caller's list, a number,
// other text, an empty input or a cancel; the point entity it drags never enters a drawing.
#pragma once
#include <memory>
#include <string>

#include "ed/jig/AcEdJig.h"
#include "ge/AcGePoint3d.h"

class AcDbPoint;

class RCSelAcrossPtJig : public AcEdJig {
 public:
  // What the last sample was.
  enum Status { kCancelled = 0, kNumber = 1, kPoint = 2, kKeyword = 3, kEmptyInput = 4, kOtherText = 5 };
  // Characters of the result text and of the keyword list, terminator included.
  static constexpr std::size_t kTextCapacity = 500;

  explicit RCSelAcrossPtJig(bool numbersAllowed);
  ~RCSelAcrossPtJig() override;

  DragStatus sampler() override;
  Adesk::Boolean update() override;
  AcDbEntity* entity() const override;

  // The caller's keywords, blank-separated (at most 499 characters kept).
  void setKeywords(const wchar_t* keywords);

  Status status() const { return status_; }
  const AcGePoint3d& lastPoint() const { return lastPoint_; }
  const std::wstring& resultText() const { return resultText_; }

 private:
  AcGePoint3d lastPoint_;
  AcGePoint3d currentPoint_;
  std::wstring resultText_;
  std::wstring keywords_;
  Status status_ = kCancelled;
  std::unique_ptr<AcDbPoint> point_;
  bool numbersAllowed_;
};

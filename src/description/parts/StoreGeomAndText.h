// StoreGeomAndText: what laying out a description gives, kept until the next layout and never
// filed as such: the text of each row as drawn with its point (mask rows first, then label
// rows; a null text for a row whose text was not stored, so that texts and points stay
// parallel), and the base segment of each leader node (entry i for node i). A second geometry
// list has the same operations; nothing fills it. The store owns what it holds.
#pragma once
#include <memory>
#include <string>

#include "description/parts/OwnedList.h"
#include "ge/AcGeEntity3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePoint3d.h"

class StoreGeomAndText {
 public:
  StoreGeomAndText() = default;
  StoreGeomAndText(const StoreGeomAndText&) = delete;
  StoreGeomAndText& operator=(const StoreGeomAndText&) = delete;
  virtual ~StoreGeomAndText() { clear(); }

  // Deletes every text and geometry entry and empties the four lists.
  void clear();
  // Appends the text (null too) and the point; the geometry entries only when given.
  void add(std::unique_ptr<std::wstring> text, const AcGePoint3d& position,
           std::unique_ptr<AcGeLineSeg3d> geometry = nullptr, std::unique_ptr<AcGeEntity3d> second = nullptr);
  // At or past the end the entry is appended; otherwise it replaces (and deletes) entry i. A
  // null entry changes nothing (the geometry list holds no empty entry).
  void setGeometryAt(int i, std::unique_ptr<AcGeLineSeg3d> geometry);
  // Replaces (and deletes) entry i of the second list; false, nothing taken, out of range.
  bool setSecondGeometryAt(int i, std::unique_ptr<AcGeEntity3d> geometry);
  // False, nothing changed, when i is not below positionCount().
  bool setPositionAt(int i, const AcGePoint3d& position);

  int stringCount() const { return strings_.length(); }
  int positionCount() const { return positions_.length(); }
  int geometryCount() const { return geometry_.length(); }
  int secondGeometryCount() const { return geometry2_.length(); }
  // Entries i, which must be below their counts; the store keeps what they point to.
  const std::wstring* stringAt(int i) const { return strings_.at(i); }
  const AcGeLineSeg3d* geometryAt(int i) const { return geometry_.at(i); }
  const AcGeEntity3d* secondGeometryAt(int i) const { return geometry2_.at(i); }
  AcGePoint3d positionAt(int i) const { return positions_.at(i); }
  const AcGePoint3d& positionRefAt(int i) const { return positions_.at(i); }

 private:
  OwnedList<AcGeLineSeg3d> geometry_;
  OwnedList<AcGeEntity3d> geometry2_;
  OwnedList<std::wstring> strings_;
  AcArray<AcGePoint3d> positions_;
};

// DescStringArray: the ordered text rows of one owner (a description's mask rows first, then
// its label rows; the texts of a bar-row dimension) with a vector filed beside them. The array
// owns its rows and stores copies of what it is given: the caller keeps what it passed.
#pragma once
#include <cstdint>

#include "common/filing/RecordAccess.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "description/parts/DescString.h"
#include "description/parts/OwnedList.h"
#include "ge/AcGeVector3d.h"

class DescStringArray {
 public:
  static constexpr const wchar_t* kDxfSubclass = L"DescStringArray";
  // The version the block record is written in.
  static constexpr Adesk::Int32 kVersion = 0;

  // No rows, a zero vector.
  DescStringArray() = default;
  // A deep copy: rows of their own.
  DescStringArray(const DescStringArray& other) { copyFrom(other); }
  DescStringArray& operator=(const DescStringArray& other) {
    if (this != &other) copyFrom(other);
    return *this;
  }
  virtual ~DescStringArray() = default;

  int count() const { return rows_.length(); }
  // Row i; i must be below count().
  DescString& at(int i) { return *rows_.at(i); }
  const DescString& at(int i) const { return *rows_.at(i); }

  // Appends a copy of `row`.
  void append(const DescString& row);
  // Inserts a copy of `row` before row i (i equal to count() appends); false, nothing
  // inserted, for i above count() or below 0.
  bool insertAt(int i, const DescString& row);
  // Copies `row` into row i (DescString::copyFrom); false, nothing changed, for i out of range.
  bool setAt(int i, const DescString& row);
  // Deletes row i and closes the gap; false, nothing removed, for i out of range.
  bool removeAt(int i);
  // Removes row 0 until none is left.
  void removeAll();
  // Deletes every row.
  void clear() { rows_.clear(); }
  // Clears, then appends a copy of each row of `other` in order and copies its vector.
  void copyFrom(const DescStringArray& other);

  const AcGeVector3d& offset() const { return offset_; }
  // eInvalidInput, nothing stored, for a vector that is not finite.
  Acad::ErrorStatus setOffset(const AcGeVector3d& offset);

  // The block record: the array's header, its vector and count, then each row's record. The
  // readers empty the array first. DWG: the filer's status; a row that fails to read ends the
  // block, the rows before it kept. DXF: the marker "DescStringArray" is needed (else
  // eBadDxfSequence, the rows untouched); a group of another code is refused with the expected
  // code printed (eBadDxfSequence); a row whose reader answers other than eOk ends the block
  // with that answer; when the filer has failed the reader answers eOk and the filer's status
  // stands. The rows read before an error stay.
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);

 private:
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self);
  friend struct rebar::filing::RecordAccess;

  OwnedList<DescString> rows_;
  AcGeVector3d offset_;
};

// The formwork's levels: MoRcFormworkLevel (an optional name, two flags, two values) and
// MoRcFormworkLevelSet (an ordered list of levels with one flag). Plain classes filed inside
// the formwork's DWG record and copied with it; not in its DXF record.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "db/AcDbDwgFiler.h"

class MoRcFormworkLevel {
 public:
  MoRcFormworkLevel();
  MoRcFormworkLevel(const MoRcFormworkLevel& other);
  MoRcFormworkLevel& operator=(const MoRcFormworkLevel& other);
  virtual ~MoRcFormworkLevel();

  // Takes the other's name (or none), flags and values.
  virtual void copyFrom(const MoRcFormworkLevel& other);
  // UInt32 1, Bool has a name, the name when there is one, two Bools, two Doubles. The
  // version read is not checked.
  virtual Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer);
  virtual Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const;
  // A copy of the text; null removes the name.
  virtual void setName(const ACHAR* name);

  const ACHAR* name() const { return name_ ? name_->c_str() : nullptr; }
  bool firstFlag() const { return firstFlag_; }
  bool secondFlag() const { return secondFlag_; }
  double firstValue() const { return firstValue_; }
  double secondValue() const { return secondValue_; }
  void setFlags(bool first, bool second) {
    firstFlag_ = first;
    secondFlag_ = second;
  }
  void setValues(double first, double second) {
    firstValue_ = first;
    secondValue_ = second;
  }

  // Names compared exactly (absent equals only absent), flags and values exactly.
  bool operator==(const MoRcFormworkLevel& other) const;
  bool operator!=(const MoRcFormworkLevel& other) const { return !(*this == other); }

 private:
  bool firstFlag_ = false;
  bool secondFlag_ = false;
  double firstValue_ = 0.0;
  double secondValue_ = 0.0;
  std::optional<std::wstring> name_;
};

class MoRcFormworkLevelSet {
 public:
  MoRcFormworkLevelSet();
  virtual ~MoRcFormworkLevelSet();
  MoRcFormworkLevelSet(const MoRcFormworkLevelSet&) = default;
  MoRcFormworkLevelSet& operator=(const MoRcFormworkLevelSet&) = default;

  // UInt32 1, UInt32 count, the levels, Int32 flag. A level that fails ends the read or
  // write with its status: the levels read before it stay and the flag is not read.
  virtual Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer);
  virtual Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const;

  Adesk::Int32 flag() const { return flag_; }
  void flag(Adesk::Int32 value) { flag_ = value; }
  std::vector<MoRcFormworkLevel>& levels() { return levels_; }
  const std::vector<MoRcFormworkLevel>& levels() const { return levels_; }

 private:
  std::vector<MoRcFormworkLevel> levels_;
  Adesk::Int32 flag_ = 0;
};

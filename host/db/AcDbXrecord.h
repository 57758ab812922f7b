// The platform's xrecord: an ordered chain of DXF groups kept by value (texts, integers, reals,
// points). Set and read as result-buffer chains. Its filing works inside another record's
// filer as well, so an owner may keep an xrecord of its own that never enters a database.
//   DWG: the object part, Int32 number of groups, then per group Int16 code and its value
//        (Int16, Int32, Int64, Double, Point3d or String by the code's value type).
//   DXF: 100 AcDbXrecord, then the groups as they stand.
#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "base/AcDbResbuf.h"
#include "db/AcDbObject.h"
#include "ge/AcGePoint3d.h"

class AcDbXrecord : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbXrecord);
  AcDbXrecord();
  ~AcDbXrecord() override;

  // A new chain of the groups (null when there are none); the caller frees it with acutRelRb.
  // eOk.
  Acad::ErrorStatus rbChain(resbuf** chain, AcDbDatabase* auxDb = nullptr) const;
  // The groups become copies of the chain's. A group whose code carries no value an xrecord
  // keeps (object names, binary chunks, codes without a value type) answers eInvalidInput and
  // changes nothing.
  Acad::ErrorStatus setFromRbChain(const resbuf& chain, AcDbDatabase* auxDb = nullptr);
  // Number of groups held.
  int groupCount() const { return static_cast<int>(groups_.size()); }

  // A group code the DWG reader does not know, or a value its code cannot hold, refuses the
  // record (the filer's eFilerError); a count never sizes an allocation.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  // The reader takes the groups after the marker up to a group it cannot keep, a marker, the
  // extended data or the end of the object.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  struct Group {
    using Value = std::variant<Adesk::Int16, Adesk::Int32, Adesk::Int64, double, AcGePoint3d, std::wstring>;
    Adesk::Int16 code = 0;
    Value value;
  };

 private:
  std::vector<Group> groups_;
};

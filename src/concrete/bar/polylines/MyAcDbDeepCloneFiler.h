// A deep-clone filer that names a DWG version of its own and reads every object id back as
// null: a platform polyline filed through it becomes the product line's polyline with no
// references to the source's database.
#pragma once
#include "db/clone/AcDbDeepCloneFiler.h"

class MyAcDbDeepCloneFiler : public AcDbDeepCloneFiler {
 public:
  MyAcDbDeepCloneFiler(AcDb::DwgVersion version, AcDb::MaintenanceReleaseVersion maintenance);
  ~MyAcDbDeepCloneFiler() override;

  // The two numbers given to the constructor; eOk.
  Acad::ErrorStatus dwgVersion(AcDb::DwgVersion& version, AcDb::MaintenanceReleaseVersion& maintenance) const override;
  // Each reads through the platform filer, then clears the id it read; the read's status.
  Acad::ErrorStatus readHardOwnershipId(AcDbHardOwnershipId* id) override;
  Acad::ErrorStatus readSoftOwnershipId(AcDbSoftOwnershipId* id) override;
  Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* id) override;
  Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId* id) override;

 private:
  AcDb::DwgVersion version_;
  AcDb::MaintenanceReleaseVersion maintenance_;
};

// The converter's filer: its own DWG version, and every kind of object id read back null while
// the rest of the stream reads on.
#include <gtest/gtest.h>

#include "src/concrete/bar/shapes/ShapesDrawing.h"
#include "concrete/bar/polylines/MyAcDbDeepCloneFiler.h"

namespace {

// Checks that the filer reports its fixed version numbers and gives back a null id for each of the
// four kinds of reference without losing its place in the stream. A real layer id is written once
// per kind, followed by an integer, and after the rewind the reads must follow the same order. The
// integer comes back as 77 only if each id read used up exactly what its write had stored.
class NullIdFiler : public shapes_test::ShapesDrawing {};

TEST_F(NullIdFiler, AnswersItsVersionAndReadsEveryIdBackNull) {
  const AcDbObjectId layer = addLayer(L"Ids");
  MyAcDbDeepCloneFiler filer(AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent);
  AcDb::DwgVersion version{};
  AcDb::MaintenanceReleaseVersion maintenance{};
  EXPECT_EQ(filer.dwgVersion(version, maintenance), Acad::eOk);
  EXPECT_EQ(static_cast<int>(version), 29);
  EXPECT_EQ(static_cast<int>(maintenance), 6);

  filer.writeHardOwnershipId(AcDbHardOwnershipId(layer));
  filer.writeSoftOwnershipId(AcDbSoftOwnershipId(layer));
  filer.writeHardPointerId(AcDbHardPointerId(layer));
  filer.writeSoftPointerId(AcDbSoftPointerId(layer));
  filer.writeInt32(77);
  filer.seek(0, 0);

  // The targets start out holding the real layer id, so a null afterwards shows that the read
  // overwrote them.
  AcDbHardOwnershipId hardOwner(layer);
  AcDbSoftOwnershipId softOwner(layer);
  AcDbHardPointerId hardPointer(layer);
  AcDbSoftPointerId softPointer(layer);
  EXPECT_EQ(filer.readHardOwnershipId(&hardOwner), Acad::eOk);
  EXPECT_EQ(filer.readSoftOwnershipId(&softOwner), Acad::eOk);
  EXPECT_EQ(filer.readHardPointerId(&hardPointer), Acad::eOk);
  EXPECT_EQ(filer.readSoftPointerId(&softPointer), Acad::eOk);
  EXPECT_TRUE(hardOwner.isNull());
  EXPECT_TRUE(softOwner.isNull());
  EXPECT_TRUE(hardPointer.isNull());
  EXPECT_TRUE(softPointer.isNull());
  Adesk::Int32 after = 0;
  EXPECT_EQ(filer.readInt32(&after), Acad::eOk);
  EXPECT_EQ(after, 77) << "the ids were read past, not skipped";
}

}  // namespace

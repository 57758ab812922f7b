// A record writer may open other objects for read whoever asks for the record: a drawing save,
// the undo journal taking its snapshot and a deep clone. An entity whose dwgOutFields opens
// another entity for read (as an entity that recomputes derived data from its partners before
// it is written does) records what each open answered under which filer.
#include <sstream>

#include "DbTestSupport.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbDwgFiler.h"
#include "db/clone/AcDbIdMapping.h"
#include "db/entities/AcDbLine.h"
#include "db/undo/UndoController.h"
#include "rx/AcRxClass.h"

class PartnerReadingEntity : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(PartnerReadingEntity);

  struct PartnerRead {
    AcDb::FilerType filer;
    Acad::ErrorStatus status;
  };
  static std::vector<PartnerRead>& reads() {
    static std::vector<PartnerRead> list;
    return list;
  }
  static void registerClass() {
    if (acrxFindClass(L"PartnerReadingEntity") == nullptr) {
      newAcRxClass(L"PartnerReadingEntity", L"AcDbEntity", 23, 0, 0,
                   [] { return static_cast<AcRxObject*>(new PartnerReadingEntity); }, L"PARTNERREADINGENTITY",
                   L"DbTests");
    }
  }

  void setPartner(AcDbObjectId partner) {
    assertWriteEnabled();
    partner_ = partner;
  }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override {
    if (const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer); es != Acad::eOk) return es;
    AcDbSoftPointerId partner;
    filer->readSoftPointerId(&partner);
    partner_ = partner;
    return filer->filerStatus();
  }

  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override {
    if (const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer); es != Acad::eOk) return es;
    if (!partner_.isNull()) {
      AcDbEntity* partner = nullptr;
      const Acad::ErrorStatus status = acdbOpenAcDbEntity(partner, partner_, AcDb::kForRead);
      if (status == Acad::eOk) partner->close();
      reads().push_back({filer->filerType(), status});
    }
    filer->writeSoftPointerId(AcDbSoftPointerId(partner_));
    return filer->filerStatus();
  }

 private:
  AcDbObjectId partner_;
};

ACRX_DEFINE_MEMBERS(PartnerReadingEntity);

namespace record_writer_opens_test {
namespace {

class RecordWriterOpensTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    PartnerReadingEntity::registerClass();
    PartnerReadingEntity::reads().clear();
    partner_ = addEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
    auto* writer = new PartnerReadingEntity();
    writer->setPartner(partner_);
    writer_ = addEntity(writer);
    PartnerReadingEntity::reads().clear();
  }
  void TearDown() override {
    EXPECT_TRUE(cadhost::db::violations().empty()) << "an assertion the open state did not allow";
    PartnerReadingEntity::reads().clear();
    DbTest::TearDown();
  }

  // The partner reads made under the filer kind, each expected to have opened.
  void expectReadsUnder(AcDb::FilerType filer) const {
    int count = 0;
    for (const auto& read : PartnerReadingEntity::reads()) {
      if (read.filer != filer) continue;
      ++count;
      EXPECT_EQ(read.status, Acad::eOk) << "filer kind " << filer;
    }
    EXPECT_GT(count, 0) << "no record was written under filer kind " << filer;
  }

  AcDbObjectId partner_, writer_;
};

TEST_F(RecordWriterOpensTest, TheWriterOpensItsPartnerDuringADrawingSave) {
  std::ostringstream out;
  ASSERT_EQ(db_->saveAs(out), Acad::eOk);
  expectReadsUnder(AcDb::kFileFiler);
}

TEST_F(RecordWriterOpensTest, TheWriterOpensItsPartnerWhileTheUndoJournalSnapshotsIt) {
  struct Case {
    const char* name;
    bool partnerOpenForRead;  // the caller reads the partner while it edits the writer
  };
  for (const Case& c : {Case{"partner closed", false}, Case{"partner read by the caller too", true}}) {
    SCOPED_TRACE(c.name);
    PartnerReadingEntity::reads().clear();
    AcDbEntity* partner = nullptr;
    if (c.partnerOpenForRead) {
      ASSERT_EQ(acdbOpenAcDbEntity(partner, partner_, AcDb::kForRead), Acad::eOk);
    }
    db_->undoController().beginGroup();
    PartnerReadingEntity* writer = nullptr;
    ASSERT_EQ(acdbOpenObject(writer, writer_, AcDb::kForWrite), Acad::eOk);
    writer->setPartner(partner_);
    writer->close();
    db_->undoController().endGroup();
    if (partner != nullptr) partner->close();
    expectReadsUnder(AcDb::kUndoFiler);
  }
  // Undoing the edit replays the snapshot; the journal's own writes may open the partner too.
  EXPECT_EQ(db_->undoController().undoGroups(2), 2);
  for (const auto& read : PartnerReadingEntity::reads()) EXPECT_EQ(read.status, Acad::eOk);
}

TEST_F(RecordWriterOpensTest, TheWriterOpensItsPartnerWhenItIsDeepCloned) {
  struct Case {
    const char* name;
    bool partnerCloned;  // the partner is in the cloned set as well
  };
  for (const Case& c : {Case{"the writer alone", false}, Case{"writer and partner", true}}) {
    SCOPED_TRACE(c.name);
    PartnerReadingEntity::reads().clear();
    AcDbObjectIdArray ids;
    if (c.partnerCloned) ids.append(partner_);
    ids.append(writer_);
    AcDbIdMapping map;
    ASSERT_EQ(db_->deepCloneObjects(ids, db_->modelSpaceId(), map), Acad::eOk);
    AcDbIdPair pair(writer_, AcDbObjectId(), false);
    ASSERT_TRUE(map.compute(pair));
    EXPECT_FALSE(pair.value().isNull());
    expectReadsUnder(AcDb::kDeepCloneFiler);
  }
}

}  // namespace
}  // namespace record_writer_opens_test

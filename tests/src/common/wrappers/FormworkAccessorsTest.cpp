// ActualFormwork and ActualElementName: the current formwork and element as the settings and
// formwork modules answer them, and the report when a procedure is missing.
#include <gtest/gtest.h>

#include "WrappersTestSupport.h"
#include "common/wrappers/FormworkAccessors.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"

namespace {

using wrappers_testing::StandIn;

class FormworkAccessorsTest : public wrappers_testing::HostRecordsTest {
 protected:
  void TearDown() override {
    formwork_.call<void(const wchar_t*)>("StandInSetActualElementName", nullptr);
    settings_.call<void(AcDbObjectId)>("StandInSetActualFormwork", AcDbObjectId::kNull);
    HostRecordsTest::TearDown();
  }

  StandIn formwork_{L"MoRcFormwork.arx"};
  StandIn settings_{L"MoFqBase18.dbx"};
};

TEST_F(FormworkAccessorsTest, CurrentElementName) {
  ASSERT_NE(ActualElementName(), nullptr);
  // With no element set the answer is an empty string; a null pointer is left for the missing
  // procedure.
  EXPECT_STREQ(ActualElementName(), L"");
  formwork_.call<void(const wchar_t*)>("StandInSetActualElementName", L"Stropní deska D1");
  EXPECT_STREQ(ActualElementName(), L"Stropní deska D1");
  EXPECT_TRUE(cadhost::win::recordedMessageBoxes().empty());
}

TEST_F(FormworkAccessorsTest, CurrentFormwork) {
  AcDbDatabase database;
  // Any valid id will do, as the accessor hands it back unchanged.
  const AcDbObjectId someObject = database.namedObjectsDictionaryId();
  EXPECT_TRUE(ActualFormwork().isNull());
  settings_.call<void(AcDbObjectId)>("StandInSetActualFormwork", someObject);
  EXPECT_EQ(ActualFormwork(), someObject);
}

TEST_F(FormworkAccessorsTest, MissingProcedureAnswersNothingAfterTheMessage) {
  cadhost::win::hideExport(L"MoRcFormwork.arx", "GetActualElementName");
  EXPECT_EQ(ActualElementName(), nullptr);
  expectOneUnableToFind(L"GetActualElementName");

  // Without this the first message would still be counted in the second check.
  cadhost::win::clearRecordedMessageBoxes();
  cadhost::win::hideExport(L"MoFqBase18.dbx", "GetActualFormwork");
  EXPECT_TRUE(ActualFormwork().isNull());
  expectOneUnableToFind(L"GetActualFormwork");
}

}  // namespace

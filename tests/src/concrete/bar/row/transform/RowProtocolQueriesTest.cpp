// The two link-protocol queries of a bar row answer 1 whatever they are given.
#include <gtest/gtest.h>

#include "src/concrete/bar/row/model/RowModelFixture.h"

namespace rowxform_test {
namespace protocol_queries_test {

using rowmodel_test::RowModel;

TEST_F(RowModel, BothProtocolQueriesAnswerOne) {
  auto row = newRow(addDefinition(1), {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)}, {3.0, 100.0});
  for (const int argument : {0, 1, -7}) {
    SCOPED_TRACE(argument);
    EXPECT_EQ(row->queryFlag1(argument), 1);
    EXPECT_EQ(row->queryFlag2(argument), 1);
  }
}

}  // namespace protocol_queries_test
}  // namespace rowxform_test

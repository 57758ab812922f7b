// A record written by an object, read into a new object of its class and written again: the
// same record, in both forms (what a drawing opened and saved at once asks of each record).
#pragma once
#include <gtest/gtest.h>

#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"

namespace testing_support {

template <class Record>
void ExpectTheSameRecordAgain(const Record& written) {
  {
    DwgMemoryFiler first;
    ASSERT_EQ(written.dwgOutFields(&first), Acad::eOk);
    first.rewind();
    Record read;
    ASSERT_EQ(read.dwgInFields(&first), Acad::eOk);
    DwgMemoryFiler second;
    ASSERT_EQ(read.dwgOutFields(&second), Acad::eOk);
    EXPECT_TRUE(first.bytes() == second.bytes()) << "DWG";
  }
  {
    DxfMemoryFiler first;
    ASSERT_EQ(written.dxfOutFields(&first), Acad::eOk);
    first.rewindFiler();
    Record read;
    ASSERT_EQ(read.dxfInFields(&first), Acad::eOk);
    DxfMemoryFiler second;
    ASSERT_EQ(read.dxfOutFields(&second), Acad::eOk);
    EXPECT_TRUE(first.pairs() == second.pairs()) << "DXF";
  }
}

}  // namespace testing_support

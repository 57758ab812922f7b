// Filing of extended data: after the object's fields in whole-object DWG filing (the memory
// filer and the binary drawing form's filer, handles as handles) and in DXF groups (pairs
// and text), read back to the same data; damaged or misplaced parts are refused.
#include <sstream>

#include "DbTestSupport.h"
#include "db/AcDbSymbolTables.h"
#include "db/file/detail/DwgFileFiler.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"
#include "db/filer/DxfText.h"
#include "support/XDataChains.h"

namespace {

AcDb::DxfCode code(int group) { return static_cast<AcDb::DxfCode>(group); }

// Each test files source_, which carries data of two applications, or target_, which carries none,
// and reads the result into a HookEntity outside the database. Data is compared as the text of its
// chain, with expected_ as the reference.
class XDataFilingTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // The names must be registered before setXData, which refuses an application the drawing does
    // not know.
    ASSERT_EQ(acdbRegApp(L"MOSH"), Acad::eOk);
    ASSERT_EQ(acdbRegApp(L"OTHER"), Acad::eOk);
    // Added before the source because its handle goes into the source's data as the 1005 group.
    target_ = addEntity();
    const std::wstring handle = target_.handle().text();
    // A zero byte would cut the chunk short if it were filed as a string, and 128 would turn
    // negative if it were read as a signed char.
    const char bytes[] = {0, 127, static_cast<char>(128)};
    const ads_binary chunk{3, const_cast<char*>(bytes)};
    const double p[3] = {1.5, -2, 1e-300};
    source_ = addEntity();
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, source_, AcDb::kForWrite), Acad::eOk);
    // Each group code is followed by its value, and the closing 0 ends the list. The values are
    // chosen to be hard to file: a letter outside ASCII, a caret (which DXF text uses for
    // escapes), a very small double and the largest 16-bit integer.
    const Chain chain(acutBuildList(1001, L"MOSH", 1000, L"Bügel ^ 1", 1002, L"{", 1005, handle.c_str(), 1004, &chunk,
                                    1002, L"}", 1001, L"OTHER", 1010, p, 1041, 0.1, 1070, 32767, 1071, -2, 0));
    ASSERT_EQ(object->setXData(chain.get()), Acad::eOk);
    object->close();
    expected_ = L"1001 MOSH | 1000 Bügel ^ 1 | 1002 { | 1005 " + handle +
                L" | 1004 [0 127 128] | 1002 } | 1001 OTHER | 1010 (1.5,-2,1e-300) | 1041 0.1 | 1070 32767 | 1071 -2";
    // Checks the starting point, so a later mismatch comes from filing and not from how the data
    // was set.
    ASSERT_EQ(describeXData(source_), expected_);
  }

  // Whole-object DWG filing of the source into the filer.
  void writeSource(AcDbDwgFiler& filer) {
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, source_, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(object->dwgOut(&filer), Acad::eOk);
    object->close();
  }
  // The filer is left where writing ended; a reader has to rewind it first.
  void writeSourceDxf(AcDbDxfFiler& filer) {
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, source_, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(object->dxfOut(&filer), Acad::eOk);
    object->close();
  }
  // Asked without an application name, xData() gives the groups of all applications in one chain.
  static std::wstring xdataOf(const AcDbObject& object) {
    const Chain chain(object.xData());
    return describeChain(chain.get());
  }

  AcDbObjectId source_, target_;
  std::wstring expected_;
};

TEST_F(XDataFilingTest, WholeObjectDwgFilingCarriesItAfterTheFields) {
  DwgMemoryFiler memory(AcDb::kCopyFiler, db_.get());
  cadhost::db::file::detail::DwgFileFiler file(db_.get());
  // The cast gives both pointers one type for the list, so the two filers go through the same
  // checks.
  for (DwgMemoryFiler* filer : {&memory, static_cast<DwgMemoryFiler*>(&file)}) {
    writeSource(*filer);
    filer->rewind();
    HookEntity copy;
    ASSERT_EQ(copy.dwgIn(filer), Acad::eOk) << filer->filerType();
    EXPECT_EQ(filer->tell(), static_cast<Adesk::Int64>(filer->bytes().size())) << "read to its end";
    EXPECT_EQ(xdataOf(copy), expected_) << filer->filerType();
  }
  // The part follows the fields: the entity's own items come first, unchanged.
  DwgMemoryFiler fieldsOnly(AcDb::kCopyFiler, db_.get());
  // dwgOut files the class name ahead of the fields and dwgOutFields does not, so it is written by
  // hand to make the two streams line up.
  fieldsOnly.writeString(L"HookEntity");
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, source_, AcDb::kForRead), Acad::eOk);
  object->dwgOutFields(&fieldsOnly);
  object->close();
  // This has to hold before the next two checks, which read as many items from memory as
  // fieldsOnly has, and then one more.
  ASSERT_LT(fieldsOnly.items().size(), memory.items().size());
  EXPECT_TRUE(std::equal(fieldsOnly.items().begin(), fieldsOnly.items().end(), memory.items().begin()));
  EXPECT_EQ(memory.items()[fieldsOnly.items().size()].kind, DwgItemKind::UInt32) << "the part's mark";
}

TEST_F(XDataFilingTest, AnObjectWithoutItFilesNothingMoreAndReadsNone) {
  DwgMemoryFiler plain(AcDb::kCopyFiler, db_.get());
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, target_, AcDb::kForRead), Acad::eOk);
  object->dwgOut(&plain);
  object->close();
  DwgMemoryFiler fieldsOnly(AcDb::kCopyFiler, db_.get());
  fieldsOnly.writeString(L"HookEntity");
  ASSERT_EQ(acdbOpenObject(object, target_, AcDb::kForRead), Acad::eOk);
  object->dwgOutFields(&fieldsOnly);
  object->close();
  EXPECT_EQ(plain.bytes(), fieldsOnly.bytes());

  // Two records in a row: the first reads no part, the second keeps its own.
  writeSource(plain);
  // The stream now holds the target's record and then the source's, and reading starts again at
  // the first.
  plain.rewind();
  HookEntity first;
  const Chain chain(acutBuildList(1001, L"MOSH", 1070, 1, 0));
  // The object gets data of its own beforehand, to show that reading a record without any removes
  // it.
  ASSERT_EQ(first.setXData(chain.get()), Acad::eOk);
  ASSERT_EQ(first.dwgIn(&plain), Acad::eOk);
  EXPECT_EQ(xdataOf(first), L"") << "the stream's object has none";
  HookEntity second;
  // This works only if the first read stopped exactly at the end of its record, taking nothing
  // from the one that follows.
  ASSERT_EQ(second.dwgIn(&plain), Acad::eOk);
  EXPECT_EQ(xdataOf(second), expected_);
}

TEST_F(XDataFilingTest, ADamagedDwgPartIsRefused) {
  // Each damaged part starts with this mark, so the reader takes what follows for extended data.
  constexpr Adesk::UInt32 kMark = 0x54414458u;
  struct Case {
    const char* name;
    void (*part)(DwgMemoryFiler&);
  };
  const Case cases[] = {
      {"no application",
       [](DwgMemoryFiler& f) {
         f.writeUInt32(kMark);
         f.writeUInt32(0);
       }},
      {"an application count beyond the stream",
       [](DwgMemoryFiler& f) {
         f.writeUInt32(kMark);
         // Five applications are announced and the stream ends there, so the count cannot be met.
         f.writeUInt32(5);
       }},
      {"a group count beyond the stream",
       [](DwgMemoryFiler& f) {
         f.writeUInt32(kMark);
         f.writeUInt32(1);
         f.writeString(L"MOSH");
         // The application is complete, but none of its 1000 announced groups follows.
         f.writeUInt32(1000);
       }},
      {"a code extended data does not have",
       [](DwgMemoryFiler& f) {
         f.writeUInt32(kMark);
         f.writeUInt32(1);
         f.writeString(L"MOSH");
         f.writeUInt32(1);
         // The counts and the string are in order, leaving the code as the one thing to refuse.
         f.writeInt16(1006);
         f.writeString(L"x");
       }},
      {"a brace left open",
       [](DwgMemoryFiler& f) {
         f.writeUInt32(kMark);
         f.writeUInt32(1);
         f.writeString(L"MOSH");
         f.writeUInt32(1);
         f.writeInt16(1002);
         // The one announced group is complete; what is wrong is that the application ends one
         // brace deep.
         f.writeString(L"{");
       }},
  };
  for (const Case& c : cases) {
    DwgMemoryFiler filer(AcDb::kFileFiler, db_.get());
    // The name and the target's fields make a good record, so the damage sits exactly where dwgIn
    // looks for extended data.
    filer.writeString(L"HookEntity");
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, target_, AcDb::kForRead), Acad::eOk);
    object->dwgOutFields(&filer);
    object->close();
    c.part(filer);
    filer.rewind();
    HookEntity copy;
    EXPECT_EQ(copy.dwgIn(&filer), Acad::eFilerError) << c.name;
  }
}

TEST_F(XDataFilingTest, DxfGroupsFollowTheFieldsAndReadBack) {
  DxfMemoryFiler filer(AcDb::kFileFiler, db_.get());
  writeSourceDxf(filer);
  const std::vector<DxfPair>& pairs = filer.pairs();
  // Extended data uses the codes from 1000 up, so the first such pair marks where the fields end.
  const auto first = std::find_if(pairs.begin(), pairs.end(), [](const DxfPair& p) { return p.code >= 1000; });
  ASSERT_NE(first, pairs.end());
  EXPECT_EQ(*first, (DxfPair{1001, std::wstring(L"MOSH")}));
  EXPECT_TRUE(std::all_of(first, pairs.end(), [](const DxfPair& p) { return p.code >= 1000; })) << "all at the end";
  EXPECT_TRUE(std::find(first, pairs.end(), DxfPair{1005, target_.handle().text()}) != pairs.end())
      << "1005 is the handle";

  HookEntity fromPairs;
  filer.rewindFiler();
  ASSERT_EQ(fromPairs.dxfIn(&filer), Acad::eOk) << filer.errorMessage();
  // With every pair consumed, nothing of the data was left over unread.
  EXPECT_TRUE(filer.atEOF());
  EXPECT_EQ(xdataOf(fromPairs), expected_);

  // The same pairs now take the longer way, out to text and back into a second filer, where the
  // special characters and the doubles must survive being written as characters.
  std::ostringstream text;
  ASSERT_EQ(writeDxfText(filer, text), Acad::eOk);
  std::istringstream in(text.str());
  DxfMemoryFiler back(AcDb::kFileFiler, db_.get());
  ASSERT_EQ(readDxfText(in, back, db_.get()), Acad::eOk) << back.errorMessage();
  HookEntity fromText;
  ASSERT_EQ(fromText.dxfIn(&back), Acad::eOk) << back.errorMessage();
  EXPECT_TRUE(back.atEOF());
  EXPECT_EQ(xdataOf(fromText), expected_);
}

TEST_F(XDataFilingTest, DxfGroupsAreCheckedAsTheyAreRead) {
  struct Case {
    const char* name;
    std::vector<DxfPair> groups;
    Acad::ErrorStatus expected;
    const wchar_t* xdata;  // what the object holds after a good read
  };
  // Groups that are out of order, unknown or unbalanced answer eBadDxfSequence, while a value that
  // cannot be read answers eFilerError. FFFF0 is a proper hexadecimal handle, but the x in 0x12 is
  // no hexadecimal digit.
  const Case cases[] = {
      {"a lone application is kept", {{1001, std::wstring(L"MOSH")}}, Acad::eOk, L"1001 MOSH"},
      {"an application the drawing does not know is kept",
       {{1001, std::wstring(L"ELSEWHERE")}, {1000, std::wstring(L"x")}}, Acad::eOk, L"1001 ELSEWHERE | 1000 x"},
      {"an unknown handle is reserved", {{1001, std::wstring(L"MOSH")}, {1005, std::wstring(L"FFFF0")}}, Acad::eOk,
       L"1001 MOSH | 1005 FFFF0"},
      {"a group before its application", {{1000, std::wstring(L"x")}}, Acad::eBadDxfSequence, nullptr},
      {"a code extended data does not have", {{1001, std::wstring(L"MOSH")}, {1006, std::wstring(L"x")}},
       Acad::eBadDxfSequence, nullptr},
      {"a brace left open", {{1001, std::wstring(L"MOSH")}, {1002, std::wstring(L"{")}}, Acad::eBadDxfSequence,
       nullptr},
      {"a handle that is no number", {{1001, std::wstring(L"MOSH")}, {1005, std::wstring(L"0x12")}},
       Acad::eFilerError, nullptr},
  };
  for (const Case& c : cases) {
    DxfMemoryFiler filer(AcDb::kFileFiler, db_.get());
    // A marker and a layer group stand in for the entity's fields, so that dxfIn gets as far as
    // the extended data.
    filer.writeSubclassMarker(L"AcDbEntity");
    filer.writeString(code(8), L"0");
    // The filer must accept even the bad groups here, so that the refusal comes from dxfIn.
    for (const DxfPair& g : c.groups) ASSERT_EQ(filer.appendPair(g), Acad::eOk) << c.name;
    HookEntity entity;
    EXPECT_EQ(entity.dxfIn(&filer), c.expected) << c.name << ": " << filer.errorMessage();
    if (c.xdata != nullptr) {
      EXPECT_EQ(xdataOf(entity), c.xdata) << c.name;
    }
    // A refused read must also leave a message explaining it.
    if (c.expected != Acad::eOk) {
      EXPECT_STRNE(filer.errorMessage(), L"") << c.name;
    }
  }
}

}  // namespace

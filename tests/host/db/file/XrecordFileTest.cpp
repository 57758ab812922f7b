// An xrecord of the drawing (an entry of the named-object dictionary, where an application keeps
// settings with the drawing) is an XRECORD record in DXF, as other programs write and read it,
// and comes back from either form as an xrecord holding the same groups; saved again, the same
// bytes.
#include <sstream>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "base/AcDbResbuf.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbXrecord.h"

namespace xrecord_file {
namespace {

constexpr const wchar_t* kKey = L"APP_SETTINGS";

// The groups of the entry's xrecord as text ("40=20 1=metres ..."); empty when the entry is
// missing or no xrecord.
std::wstring GroupsOf(AcDbDatabase& db) {
  AcDbDictionary* names = nullptr;
  if (acdbOpenObject(names, db.namedObjectsDictionaryId(), AcDb::kForRead) != Acad::eOk) return L"";
  AcDbObjectId id;
  const Acad::ErrorStatus found = names->getAt(kKey, id);
  names->close();
  AcDbXrecord* record = nullptr;
  if (found != Acad::eOk || acdbOpenObject(record, id, AcDb::kForRead) != Acad::eOk) return L"";
  resbuf* chain = nullptr;
  record->rbChain(&chain);
  record->close();
  std::wostringstream text;
  for (const resbuf* item = chain; item != nullptr; item = item->rbnext) {
    text << item->restype << L'=';
    switch (item->restype) {
      case 1: text << item->resval.rstring; break;
      case 40: text << item->resval.rreal; break;
      case 70: text << item->resval.rint; break;
      case 90: text << item->resval.rlong; break;
      case 10: text << item->resval.rpoint[0] << L',' << item->resval.rpoint[1] << L',' << item->resval.rpoint[2]; break;
      default: text << L'?'; break;
    }
    text << L' ';
  }
  acutRelRb(chain);
  return text.str();
}

TEST_F(FileTest, AnXrecordOfTheDrawingComesBackFromEitherForm) {
  buildSampleDrawing();
  {
    AcDbDictionary* names = nullptr;
    ASSERT_EQ(acdbOpenObject(names, db_->namedObjectsDictionaryId(), AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbXrecord();
    const double point[3] = {1.0, 2.0, 3.0};
    resbuf* chain = acutBuildList(40, 20.0, 1, L"metres", 70, 3, 90, 70000, 10, point, 0);
    ASSERT_EQ(record->setFromRbChain(*chain), Acad::eOk);
    acutRelRb(chain);
    AcDbObjectId id;
    ASSERT_EQ(names->setAt(kKey, record, id), Acad::eOk);
    record->close();
    names->close();
  }
  const std::wstring groups = GroupsOf(*db_);
  ASSERT_EQ(groups, L"40=20 1=metres 70=3 90=70000 10=1,2,3 ");
  const std::string dxf = dxfText(*db_);
  EXPECT_NE(dxf.find("\n  0\nXRECORD\n"), std::string::npos) << "the record other programs read as an xrecord";
  for (const Form form : {Form::kDxf, Form::kBinary}) {
    SCOPED_TRACE(form == Form::kDxf ? "DXF" : "binary");
    const std::string file = form == Form::kDxf ? dxf : binaryBytes(*db_);
    AcDbDatabase reopened;
    std::istringstream in(file);
    ASSERT_EQ(form == Form::kDxf ? reopened.dxfIn(in, L"xrecord.dxf") : reopened.readDwgFile(in, L"xrecord.dwg"),
              Acad::eOk)
        << acdbLastDrawingFileError();
    EXPECT_EQ(GroupsOf(reopened), groups);
    EXPECT_TRUE((form == Form::kDxf ? dxfText(reopened) : binaryBytes(reopened)) == file) << "saved again";
  }
}

}  // namespace
}  // namespace xrecord_file

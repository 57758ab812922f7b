// A drawing saved to memory in either form, and the round trip a drawing that opened must
// keep: saved in each form, opened again and saved again, the same bytes.
#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "FileTestSupport.h"
#include "db/AcDbDatabase.h"
#include "db/file/DrawingFiles.h"

namespace saved_in_both_forms {

inline std::string dxfOf(AcDbDatabase& db) {
  std::ostringstream out;
  EXPECT_EQ(db.dxfOut(out), Acad::eOk) << acdbLastDrawingFileError();
  return out.str();
}

inline std::string binaryOf(AcDbDatabase& db) {
  std::ostringstream out;
  EXPECT_EQ(db.saveAs(out), Acad::eOk) << acdbLastDrawingFileError();
  return out.str();
}

inline void expectSavesIntoWhatOpens(AcDbDatabase& db) {
  for (const Form form : {Form::kDxf, Form::kBinary}) {
    SCOPED_TRACE(form == Form::kDxf ? "DXF" : "binary");
    const std::string first = form == Form::kDxf ? dxfOf(db) : binaryOf(db);
    AcDbDatabase again;
    std::istringstream in(first);
    ASSERT_EQ(form == Form::kDxf ? again.dxfIn(in, L"saved.dxf") : again.readDwgFile(in, L"saved.dwg"), Acad::eOk)
        << acdbLastDrawingFileError();
    EXPECT_TRUE((form == Form::kDxf ? dxfOf(again) : binaryOf(again)) == first) << "saved again, other bytes";
  }
}

}  // namespace saved_in_both_forms

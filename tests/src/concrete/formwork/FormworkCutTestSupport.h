// The drawing of the formwork-cut tests: a formwork that records what its cuts tell it, a
// named cut whose outline is two lines (the platform's lines picked and converted), placed
// bars of two definitions in it, and the command line to run MOVE, COPY and the others on it.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "db/AcDbBlockTable.h"
#include "db/entities/AcDbLine.h"
#include "ed/EdHost.h"
#include "ed/commands/CommandLine.h"
#include "ed/input/InputQueue.h"
#include "support/ConcreteDrawing.h"

namespace formwork_cut_test {

// A notice the formwork received from a cut, with the cut's flags and movement at that moment.
struct FormworkNotice {
  enum Kind { kModified, kErased };
  Kind kind = kModified;
  AcDbObjectId sender;
  Adesk::UInt32 changeFlags = 0;
  AcGeMatrix3d lastMove;
  bool erasing = false;
};

// The formwork the tests make: it records every notice (its class stays MoRcFormwork).
class RecordingFormwork : public MoRcFormwork {
 public:
  static std::vector<FormworkNotice>& notices() {
    static std::vector<FormworkNotice> list;
    return list;
  }
  Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray*) override {
    FormworkNotice notice;
    notice.kind = FormworkNotice::kModified;
    notice.sender = sender->objectId();
    if (const MoRcFormworkCut* cut = MoRcFormworkCut::cast(sender)) {
      notice.changeFlags = cut->changeFlags();
      cut->getMatrix(notice.lastMove);
    }
    notices().push_back(notice);
    return Acad::eOk;
  }
  Acad::ErrorStatus erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) override {
    FormworkNotice notice;
    notice.kind = FormworkNotice::kErased;
    notice.sender = sender->objectId();
    notice.erasing = erasing != 0;
    notices().push_back(notice);
    return Acad::eOk;
  }
};

class FormworkCutDrawing : public concrete_test::ConcreteDrawing {
 protected:
  void SetUp() override {
    ConcreteDrawing::SetUp();
    cadhost::ed::resetScriptsAndRecords();
    cadhost::ed::commands::resetCommands();
    RecordingFormwork::notices().clear();
  }
  void TearDown() override {
    cadhost::ed::resetScriptsAndRecords();
    cadhost::ed::commands::resetCommands();
    ConcreteDrawing::TearDown();
  }

 public:
  AcDbObjectId addRecordingFormwork() { return appendToModelSpace(new RecordingFormwork()); }

  // A cut of the formwork named `name` (none for null) with the world axes at the origin and
  // the outline (0,0,0)-(100,0,0), (100,0,0)-(100,50,0), picked from two platform lines that
  // the conversion erases.
  AcDbObjectId addOutlinedCut(AcDbObjectId formwork, const wchar_t* name = L"Wall1") {
    auto* cut = new MoRcFormworkCut(name, 3);
    cut->setFormworkId(formwork);
    const AcDbObjectId id = appendToModelSpace(cut);
    AcDbObjectIdArray lines;
    lines.append(appendToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0))));
    lines.append(appendToModelSpace(new AcDbLine(AcGePoint3d(100, 0, 0), AcGePoint3d(100, 50, 0))));
    OpenedObject<MoRcFormworkCut> opened(id, AcDb::kForWrite);
    EXPECT_EQ(opened->appendEntities(lines, 1), Acad::eOk);
    return id;
  }

  // Runs the lines on the command line; "{0}", "{1}" … stand for the handles of the ids.
  cadhost::ed::commands::CommandLineSummary runScript(std::initializer_list<std::wstring> lines,
                                                      const std::vector<AcDbObjectId>& ids = {}) {
    for (std::wstring line : lines) {
      for (size_t i = 0; i < ids.size(); ++i) {
        const std::wstring key = L"{" + std::to_wstring(i) + L"}";
        for (size_t at = line.find(key); at != std::wstring::npos; at = line.find(key)) {
          line.replace(at, key.size(), ids[i].handle().text());
        }
      }
      cadhost::ed::input::pushScriptLine(line);
    }
    const auto summary = cadhost::ed::commands::runCommandLine();
    EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u);
    return summary;
  }

  static std::vector<MoRcBarReference::OwnerChange> ownerChanges(AcDbObjectId bar) {
    OpenedObject<MoRcBarReference> opened(bar, AcDb::kForRead, /*openErased=*/true);
    EXPECT_TRUE(opened);
    return opened ? opened->ownerChanges() : std::vector<MoRcBarReference::OwnerChange>();
  }

  static void clearOwnerChanges(AcDbObjectId bar) {
    OpenedObject<MoRcBarReference> opened(bar, AcDb::kForRead, /*openErased=*/true);
    if (opened) opened->clearOwnerChanges();
  }

  static AcDbObjectIdArray listedBars(AcDbObjectId cut) {
    AcDbObjectIdArray ids;
    OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForRead, /*openErased=*/true);
    EXPECT_TRUE(opened);
    if (opened) opened->getBarReferences(ids);
    return ids;
  }

  static AcGePoint3d referencePoint(AcDbObjectId cut) {
    OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForRead);
    AcGePoint3d reference;
    AcGeVector3d x, y, z;
    if (opened) opened->getCoordinateSystem(reference, x, y, z);
    return reference;
  }
};

inline AcDbObjectIdArray Ids(std::initializer_list<AcDbObjectId> ids) {
  AcDbObjectIdArray out;
  for (const AcDbObjectId& id : ids) out.append(id);
  return out;
}

}  // namespace formwork_cut_test

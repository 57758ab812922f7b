// The single-entity pick through the input queue: a pick with the marker of the picked
// segment, the answers that end it without a pick, and OSMODE off during it and restored on
// every path.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "src/concrete/bar/shapes/ShapesDrawing.h"
#include "concrete/bar/objects/SingleEntityPick.h"
#include "db/entities/AcDbPolyline.h"
#include "ed/AcEdSystemVariables.h"
#include "ed/EdHost.h"
#include "ed/input/AcEdInput.h"
#include "ed/input/InputQueue.h"

namespace {

// Any value other than 0 serves, since 0 is what the pick sets: the tests can then tell "switched
// off" from "restored".
constexpr short kUserOsmode = 37;
const AcDbObjectId kUnsetId = AcDbObjectId::kNull;
// No row of the table expects this marker, so finding it after a pick shows that the output was
// left alone.
constexpr Adesk::GsMarker kUnsetMarker = -99;

short Osmode() {
  resbuf value{};
  EXPECT_EQ(acedGetVar(L"OSMODE", &value), RTNORM);
  return value.resval.rint;
}

void SetOsmode(short mode) {
  resbuf value{};
  value.restype = RTSHORT;
  value.resval.rint = mode;
  ASSERT_EQ(acedSetVar(L"OSMODE", &value), RTNORM);
}

class SingleEntityPick : public shapes_test::ShapesDrawing {
 protected:
  void SetUp() override {
    ShapesDrawing::SetUp();
    // Drops script lines and records left by an earlier test, which would otherwise be taken as
    // input here.
    cadhost::ed::resetScriptsAndRecords();
    auto* outline = new AcDbPolyline();
    unsigned int index = 0;
    // The square's sides are numbered from 1 in vertex order: bottom, right, top, and the left
    // side that closes it. So (30,5) lies on segment 2, (25,10) on 3 and (20,5) on 4.
    for (const AcGePoint2d& p : {AcGePoint2d(20, 0), AcGePoint2d(30, 0), AcGePoint2d(30, 10), AcGePoint2d(20, 10)}) {
      outline->addVertexAt(index++, p);
    }
    outline->setClosed(true);
    outline_ = add(outline);
  }
  void TearDown() override {
    cadhost::ed::resetScriptsAndRecords();
    ShapesDrawing::TearDown();
  }

  // Pushes script lines; "{H}" stands for the outline's handle.
  void script(std::initializer_list<std::wstring> lines) const {
    // Taken by value because the placeholder is replaced in the line itself.
    for (std::wstring line : lines) {
      if (const size_t at = line.find(L"{H}"); at != std::wstring::npos) line.replace(at, 3, outline_.handle().text());
      cadhost::ed::input::pushScriptLine(line);
    }
  }

  AcDbObjectId outline_;
};

TEST_F(SingleEntityPick, AnswersWithTheMarkerOrTheCodeThatEndedIt) {
  struct Case {
    const char* what;
    std::initializer_list<std::wstring> items;
    const wchar_t* keywords;  // acedInitGet's list for the pick, or none
    int result;
    Adesk::GsMarker marker;  // on success
  };
  // A miss asks again, so the third row succeeds with its second point, while a lone miss runs out
  // of input and ends as RTCAN. Naming the outline by handle at (100,100) finds the entity but no
  // segment at that point, which gives RTERROR.
  const Case cases[] = {
      {"a point on the second segment", {L"30,5"}, nullptr, RTNORM, 2},
      {"a pick by handle on the third segment", {L"#{H}@25,10"}, nullptr, RTNORM, 3},
      {"a miss asks again", {L"100,100", L"20,5"}, nullptr, RTNORM, 4},
      {"a pick where nothing is drawn: the selection decides", {L"#{H}@100,100"}, nullptr, RTERROR, 0},
      {"empty input", {L""}, nullptr, RTNONE, 0},
      {"Esc", {L"^C"}, nullptr, RTCAN, 0},
      {"input runs out after a miss", {L"100,100"}, nullptr, RTCAN, 0},
      {"keyword", {L"Back"}, L"Back", RTKWORD, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cadhost::ed::input::resetInput();
    SetOsmode(kUserOsmode);
    std::vector<short> osmodeWhilePicking;
    // Runs whenever the pick waits for input and notes OSMODE at that moment, the only time at
    // which the switched-off value can be seen from outside.
    cadhost::ed::input::setWaitHandler([&] { osmodeWhilePicking.push_back(Osmode()); });
    script(c.items);
    // The keyword list holds for the next input call only, so it is set right before the pick.
    if (c.keywords != nullptr) acedInitGet(0, c.keywords);

    AcDbObjectId picked = kUnsetId;
    Adesk::GsMarker marker = kUnsetMarker;
    EXPECT_EQ(PickEntityWithMarker(L"\nSelect a bar: ", picked, marker), c.result);
    // On every ending but RTNORM both outputs must keep the values they had before the call.
    EXPECT_EQ(picked, c.result == RTNORM ? outline_ : kUnsetId);
    EXPECT_EQ(marker, c.result == RTNORM ? c.marker : kUnsetMarker);
    EXPECT_EQ(Osmode(), kUserOsmode) << "OSMODE restored";
    // Without this check the loop below would pass even if the handler had never run.
    EXPECT_FALSE(osmodeWhilePicking.empty());
    for (const short mode : osmodeWhilePicking) EXPECT_EQ(mode, 0) << "running snaps off while picking";
  }
}

}  // namespace

// Numbers that are numbers as typed but not once converted (degrees to radians, a relative
// point from its base, the distance between two far points) are refused at the prompt that
// takes them, with the prompt's message, and the prompt asks again: nothing that is not finite
// reaches a command.
#include <cmath>
#include <functional>
#include <numbers>

#include "InputTestSupport.h"
#include "ed/jig/AcEdJig.h"

namespace {

// Takes one angle, distance or point sample of a drag.
class SampleJig : public AcEdJig {
 public:
  enum class Kind { kAngle, kDistance, kPoint };
  explicit SampleJig(Kind kind) : kind_(kind) {}
  DragStatus sampler() override {
    const AcGePoint3d base(1e308, 0.0, 0.0);
    switch (kind_) {
      case Kind::kAngle:
        return acquireAngle(value, base);
      case Kind::kDistance:
        return acquireDist(value, base);
      case Kind::kPoint:
        return acquirePoint(point, base);
    }
    return kCancel;
  }
  AcDbEntity* entity() const override { return const_cast<AcDbLine*>(&line_); }
  double value = 0.0;
  AcGePoint3d point;

 private:
  Kind kind_;
  AcDbLine line_{AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)};
};

TEST_F(InputTest, OverflowingNumbersAreRefusedAtEachPromptKind) {
  const ads_point farBase = {1e308, 0.0, 0.0};
  struct Case {
    const char* what;
    std::vector<std::wstring> items;  // the refused item, then one that is taken
    std::function<int(double&)> prompt;
    const wchar_t* message;
    double expected;
  };
  const Case cases[] = {
      {"angle typed in degrees", {L"1e308", L"90"}, [](double& v) { return acedGetAngle(nullptr, L"\nAngle: ", &v); },
       L"Invalid angle.", std::numbers::pi / 2.0},
      {"orientation typed in degrees", {L"-1e308", L"180"},
       [](double& v) { return acedGetOrient(nullptr, L"\nAngle: ", &v); }, L"Invalid angle.", std::numbers::pi},
      {"distance to a point beyond the numbers", {L"-1e308,0", L"1e308,5"},
       [&](double& v) { return acedGetDist(farBase, L"\nDistance: ", &v); }, L"Invalid distance.", 5.0},
      {"relative point beyond the numbers", {L"@1e308,0", L"@1,0"},
       [&](double& v) {
         ads_point p = {0, 0, 0};
         const int code = acedGetPoint(farBase, L"\nPoint: ", p);
         v = p[0] - 1e308;
         return code;
       },
       L"Invalid point.", 0.0},
      {"jig angle typed in degrees", {L"1e308", L"90"},
       [](double& v) {
         SampleJig jig(SampleJig::Kind::kAngle);
         const int code = jig.drag() == AcEdJig::kNormal ? RTNORM : RTERROR;
         v = jig.value;
         return code;
       },
       L"Invalid angle.", std::numbers::pi / 2.0},
      {"jig distance to a point beyond the numbers", {L"-1e308,0", L"7"},
       [](double& v) {
         SampleJig jig(SampleJig::Kind::kDistance);
         const int code = jig.drag() == AcEdJig::kNormal ? RTNORM : RTERROR;
         v = jig.value;
         return code;
       },
       L"Invalid distance.", 7.0},
      {"jig point relative beyond the numbers", {L"@1e308,0", L"@2,0"},
       [](double& v) {
         SampleJig jig(SampleJig::Kind::kPoint);
         const int code = jig.drag() == AcEdJig::kNormal ? RTNORM : RTERROR;
         v = jig.point.x - 1e308;
         return code;
       },
       L"Invalid point.", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cadhost::ed::input::clearQueue();
    cadhost::ed::clearPrintedText();
    for (const std::wstring& item : c.items) cadhost::ed::input::pushScriptLine(item);
    double value = -1.0;
    ASSERT_EQ(c.prompt(value), RTNORM);
    EXPECT_TRUE(std::isfinite(value));
    EXPECT_DOUBLE_EQ(value, c.expected);
    EXPECT_NE(cadhost::ed::printedText().find(c.message), std::wstring::npos) << cadhost::ed::printedText();
    EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u) << "the prompt asked again and took the next item";
  }
}

}  // namespace

// Helpers of the side and line description tests: round sizes for a description (a fixed bubble
// radius, label height 1), its grips, its drawing recorded, a point compared within a tolerance,
// and a bar-row dimension whose row style and distance text a test sets.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <stdexcept>
#include <string>
#include <vector>

#include "DescriptionTestSupport.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "display/RecordingDraw.h"
#include "interfaces/settings/FQDataItemingBar.h"

namespace variant_test {

constexpr double kTolerance = 1e-9;

inline void ExpectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, double tolerance = kTolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A fixed circle bubble of the radius, mask and label height 1, label gap 0.5, no base lines.
inline void RoundSizes(MoShBarDescription& d, double radius) {
  FQDataItemingBar bar;
  bar.bubbleSizeMode = FQDataItemingBar::kFixedBubbleDiameter;
  bar.bubbleDiameter = 2.0 * radius;
  bar.numberTextHeight = 1.0;
  bar.textHeight = 1.0;
  bar.labelGap = 0.5;
  d.applyItemingSettings(&bar, nullptr);
  d.updateTextStyle();
}

inline AcGePoint3dArray GripsOf(const AcDbEntity& entity) {
  AcGePoint3dArray points;
  AcDbIntArray modes, ids;
  EXPECT_EQ(entity.getGripPoints(points, modes, ids), Acad::eOk);
  return points;
}

inline void MoveGrip(AcDbEntity& entity, int grip, const AcGeVector3d& offset) {
  AcDbIntArray indices;
  indices.append(grip);
  EXPECT_EQ(entity.moveGripPointsAt(indices, offset), Acad::eOk);
}

inline std::vector<cadhost::gi::RecordedPrimitive> Drawing(AcDbEntity& entity) {
  cadhost::gi::RecordingDraw recording;
  recording.beginEntity(&entity);
  static_cast<void>(entity.worldDraw(recording.worldDraw()));
  return recording.primitives();
}

// A bar-row dimension whose row style and distance text are the test's: the text is written
// into the description's buffer as it is (cut to the buffer), with the height; `answer` is the
// status it reports; with `throws` it throws instead.
class SetDimension : public MoShBarRowDimension {
 public:
  Adesk::Int32 style = 0;
  std::wstring text = L"2 x 150 = 300";
  double height = 0.25;
  Acad::ErrorStatus answer = Acad::eOk;
  bool throws = false;
  int asked = 0;

  Adesk::Int32 rowStyle() const override { return style; }
  Acad::ErrorStatus distanceText(AcDbObjectId, Adesk::Int32, Adesk::Int32, AcGiTextStyle& textStyle, AcDbObjectId,
                                 wchar_t* buffer, std::size_t capacity, double& textHeight) override {
    ++asked;
    if (throws) throw std::runtime_error("distance text");
    textStyle = AcGiTextStyle();
    textStyle.setTextSize(height);
    textHeight = height;
    if (buffer != nullptr && capacity > 0) {
      const std::size_t length = std::min(text.size(), capacity - 1);
      std::wmemcpy(buffer, text.c_str(), length);
      buffer[length] = L'\0';
    }
    return answer;
  }
};

}  // namespace variant_test

// Shared set-up of the property-text, shape-query and verified-setter tests: the concrete
// drawing with its companions loaded, message boxes and printed lines recorded afresh, and
// straight bars in metres (the stand-in concrete standard allows 12 m at 12 mm, so a bar of
// 13 m raises the length warning 20093) filed in "MORC_BAR_DICT" under their key.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "ed/EdHost.h"
#include "support/ConcreteDrawing.h"
#include "win/WinHost.h"

namespace barprops_test {

// A bar definition whose variable state and variants a test may arrange.
class PropsBar : public concrete_test::TestBarDefinition {
 public:
  using MoRcBarDefinition::variable_;
  using MoRcBarDefinition::variants_;
  using TestBarDefinition::TestBarDefinition;

  // Makes the definition variable with `count` variants; variant i moves the last vertex by
  // i * step along X.
  void giveVariants(int count, double step) {
    variable_ = 1;
    variants_ = std::make_unique<BarVariantList>();
    for (int i = 0; i < count; ++i) {
      auto variant = std::make_unique<BarVariant>(vertices());
      variant->vectors.at(variant->vectors.length() - 1) = AcGeVector3d(i * step, 0.0, 0.0);
      variants_->push_back(std::move(variant));
    }
  }
};

constexpr double kDiameter = 0.012;  // 12 mm in metres

inline MoRcBarVertex* PlainVertex(const AcGePoint3d& point, bool arcStart = false) {
  return new MoRcBarVertex(point, AcGeVector3d::kIdentity, 0.0, arcStart, /*secondFlag=*/false, 0.0, 0.0);
}

// A bar through the points (metres) with plain ends, steps of 1 mm and the name "L;1".
inline std::unique_ptr<PropsBar> BarThrough(const MoRcBarVertexArray& vertices, const wchar_t* itemKey,
                                            const wchar_t* steelText = L"B500,S220", const BarEnd& end = BarEnd()) {
  return std::make_unique<PropsBar>(
      &vertices, AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, -AcGeVector3d::kXAxis, &end, &end,
      /*firstDirectionValue=*/0.0, /*secondDirectionValue=*/0.0, kDiameter, steelText,
      /*totalLengthStep=*/0.001, /*endLengthStep=*/0.001, /*segmentLengthStep=*/0.001, itemKey,
      /*shapeNumber=*/0, AcDbObjectId(), /*shapeCode=*/-1, /*shapeFlag=*/Adesk::kTrue, /*segmentRounding=*/-1,
      /*surplusMode=*/0, L"L;1", /*minBendFactorThin=*/4.0, /*minBendFactorThick=*/7.0);
}

// A straight bar along X of `length` metres.
inline std::unique_ptr<PropsBar> StraightBar(double length, const wchar_t* itemKey,
                                             const wchar_t* steelText = L"B500,S220") {
  MoRcBarVertexArray vertices;
  vertices.append(PlainVertex(AcGePoint3d(0, 0, 0)));
  vertices.append(PlainVertex(AcGePoint3d(length, 0, 0)));
  return BarThrough(vertices, itemKey, steelText);
}

class BarPropsTest : public concrete_test::ConcreteDrawing {
 protected:
  void SetUp() override {
    ConcreteDrawing::SetUp();
    cadhost::win::resetScriptsAndRecords();
    cadhost::ed::clearPrintedText();
  }
  void TearDown() override {
    cadhost::win::resetScriptsAndRecords();
    ConcreteDrawing::TearDown();
  }

  // Files the definition in "MORC_BAR_DICT" under its key (the number listed in "ITEMS"),
  // validated and with its geometry refreshed as registration leaves it, and closes it.
  AcDbObjectId file(std::unique_ptr<PropsBar> definition) {
    EXPECT_EQ(definition->validate(nullptr, nullptr), Acad::eOk);
    definition->refreshGeometry(/*checkLength=*/Adesk::kFalse, /*keepEnds=*/Adesk::kFalse);
    AcDbObjectId id;
    ItemNumberList list(db_.get());
    EXPECT_EQ(list.addDefinition(definition.get(), id), 0);
    definition.release()->close();
    return id;
  }
  // A filed straight bar whose owner list holds a formwork cut, so that update reaches 0.
  AcDbObjectId fileOwned(double length, const wchar_t* itemKey) {
    const AcDbObjectId id = file(StraightBar(length, itemKey));
    listOwnerDirectly(id, addFormworkCut(addFormwork()));
    return id;
  }
};

}  // namespace barprops_test

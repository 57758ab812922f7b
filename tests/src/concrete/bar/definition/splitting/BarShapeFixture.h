// Shared set-up of the splitting and reshaping tests: the concrete drawing with its companions
// loaded, bar shapes in metres (12 mm bars) posted through postToDictionary, readers of a
// definition's shape and length, and the check that the three places of every position number
// (item key, entry of "MORC_BAR_DICT", "ITEMS") agree.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/numbering/DictionaryLookup.h"
#include "concrete/bar/numbering/MoRcBarItemsDef.h"
#include "db/AcDbDictionary.h"
#include "support/ConcreteDrawing.h"
#include "win/WinHost.h"

namespace barshape_test {

constexpr double kDiameter = 0.012;

// One vertex of a test shape: its point and whether an arc starts there.
struct Corner {
  double x;
  double y;
  bool arcStart = false;
};

// A bar definition whose protected data a test may arrange.
class ShapeBar : public concrete_test::TestBarDefinition {
 public:
  using TestBarDefinition::TestBarDefinition;
  using MoRcBarDefinition::shapeNumber_;
  using MoRcBarDefinition::variable_;
  using MoRcBarDefinition::variants_;
  using MoRcBarDefinition::warningMask_;
};

inline MoRcBarVertexArray VerticesThrough(const std::vector<Corner>& corners) {
  MoRcBarVertexArray vertices;
  for (const Corner& c : corners) {
    vertices.append(new MoRcBarVertex(AcGePoint3d(c.x, c.y, 0.0), AcGeVector3d::kIdentity, 0.0,
                                      c.arcStart ? Adesk::kTrue : Adesk::kFalse, Adesk::kFalse, 0.0, 0.0));
  }
  return vertices;
}

// A 12 mm bar through the corners with plain ends, steps of 1 mm and the name "L;1".
inline std::unique_ptr<ShapeBar> BarThrough(const std::vector<Corner>& corners, const wchar_t* itemKey,
                                            const wchar_t* steelText = L"B500,S220") {
  const MoRcBarVertexArray vertices = VerticesThrough(corners);
  const BarEnd plain;
  return std::make_unique<ShapeBar>(&vertices, AcGeMatrix3d::kIdentity, AcGePoint3d(0.0, 1.0, 0.0),
                                    AcGeVector3d::kXAxis, -AcGeVector3d::kXAxis, &plain, &plain, 0.0, 0.0, kDiameter,
                                    steelText, 0.001, 0.001, 0.001, itemKey, /*shapeNumber=*/0, AcDbObjectId(),
                                    /*shapeCode=*/-1, /*shapeFlag=*/Adesk::kTrue, /*segmentRounding=*/-1,
                                    /*surplusMode=*/0, L"L;1", 4.0, 7.0);
}

class BarShapeTest : public concrete_test::ConcreteDrawing {
 protected:
  void SetUp() override {
    ConcreteDrawing::SetUp();
    cadhost::win::clearRecordedMessageBoxes();
  }

  // Posts the bar (the drawing takes it over) and closes it; its id.
  AcDbObjectId post(std::unique_ptr<ShapeBar> bar) {
    const Acad::ErrorStatus status = bar->postToDictionary(nullptr, nullptr, nullptr, nullptr, Adesk::kFalse);
    EXPECT_EQ(status, Acad::eOk) << "posting the test bar";
    const AcDbObjectId id = bar->objectId();
    if (!id.isNull()) bar.release()->close();
    return id;
  }
  AcDbObjectId post(const std::vector<Corner>& corners, const wchar_t* key) { return post(BarThrough(corners, key)); }

  // Runs `change` with the definition open for write and answers its result.
  template <class Change>
  static auto withDefinition(AcDbObjectId id, Change change) {
    OpenedObject<MoRcBarDefinition> definition(id, AcDb::kForWrite);
    EXPECT_TRUE(definition);
    return change(*definition.get());
  }

  // The length measured on the points, without ends.
  static double lengthOf(AcDbObjectId id) {
    OpenedObject<MoRcBarDefinition> definition(id, AcDb::kForRead);
    EXPECT_TRUE(definition);
    if (!definition) return -1.0;
    return definition->length(Adesk::kFalse, Adesk::kFalse, Adesk::kTrue, -1);
  }
  static std::wstring keyOf(AcDbObjectId id) {
    OpenedObject<MoRcBarDefinition> definition(id, AcDb::kForRead);
    return definition ? std::wstring(definition->itemKey()) : std::wstring();
  }
  static int vertexCountOf(AcDbObjectId id) {
    OpenedObject<MoRcBarDefinition> definition(id, AcDb::kForRead);
    return definition ? definition->vertexCount() : -1;
  }
  static bool isErased(AcDbObjectId id) {
    OpenedObject<MoRcBarDefinition> definition(id, AcDb::kForRead, /*openErased=*/true);
    return definition && definition->isErased();
  }
  AcDbObjectId filedUnder(const wchar_t* key) const {
    AcDbObjectId id;
    FindDictionaryObject(key, id, db_.get(), kBarDictionaryName);
    return id;
  }
  std::set<Adesk::Int32> listedNumbers() const {
    std::set<Adesk::Int32> numbers;
    AcDbObjectId listId;
    if (FindDictionaryObject(kBarItemsKey, listId, db_.get(), kBarDictionaryName) != 0) return numbers;
    OpenedObject<MoRcBarItemsDef> list(listId, AcDb::kForRead);
    if (list) {
      for (const Adesk::Int32 n : list->numbers()) numbers.insert(n);
    }
    return numbers;
  }

  // Every definition filed in "MORC_BAR_DICT" is filed under its own key with its number
  // listed, and every listed number belongs to a filed definition.
  void expectNumbersInStep() const {
    AcDbObjectId dictionaryId;
    {
      AcDbDictionary* named = nullptr;
      ASSERT_EQ(db_->getNamedObjectsDictionary(named, AcDb::kForRead), Acad::eOk);
      named->getAt(kBarDictionaryName, dictionaryId);
      named->close();
    }
    OpenedObject<AcDbDictionary> dictionary(dictionaryId, AcDb::kForRead);
    ASSERT_TRUE(dictionary);
    std::set<Adesk::Int32> filed;
    std::unique_ptr<AcDbDictionaryIterator> it(dictionary->newIterator());
    for (; it && !it->done(); it->next()) {
      OpenedObject<MoRcBarDefinition> definition(it->objectId(), AcDb::kForRead);
      if (!definition) continue;
      EXPECT_EQ(std::wstring(it->name()), std::wstring(definition->itemKey())) << "filed under its own key";
      filed.insert(ItemNumberOf(definition.get()));
    }
    filed.erase(0);
    EXPECT_EQ(listedNumbers(), filed);
  }
};

}  // namespace barshape_test

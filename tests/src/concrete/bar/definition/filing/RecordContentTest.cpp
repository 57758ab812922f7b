// Bar definition records, content cases: variants whose stored count differs from the vertex
// count are read exactly and fitted, a variant shorter than the shape is written as it is,
// flag bytes, vertex flags read alike from both forms, a wrong DXF group code, reading twice,
// missing texts, and the first failure of the filer answered by both readers.
#include <gtest/gtest.h>

#include "RecordFixtures.h"
#include "src/concrete/bar/definition/core/BarDefinitionFixture.h"

namespace {

using namespace barfiling_test;
using bardef_test::BarDefinitionTest;

using RecordContent = BarDefinitionTest;

bardef_test::BarRecipe StraightBar() {
  bardef_test::BarRecipe values;
  values.vertices = bardef_test::Vertices({AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)});
  return values;
}

// A variable record of four vertices whose two variants store 2 and 6 vectors.
RecordValues VariableRecord() {
  RecordValues values;
  values.vertices = {At(0, 0), At(100, 0), At(100, 50),
                   At(0, 50)};
  values.variable = 1;
  values.variants = {{{AcGeVector3d(1, 0, 0), AcGeVector3d(2, 0, 0)}, 3},
                   {{AcGeVector3d(1, 1, 0), AcGeVector3d(2, 2, 0), AcGeVector3d(3, 3, 0), AcGeVector3d(4, 4, 0),
                     AcGeVector3d(5, 5, 0), AcGeVector3d(6, 6, 0)},
                    4}};
  return values;
}

void ExpectFittedVariants(const MoRcBarDefinition& definition) {
  ASSERT_NE(definition.variants(), nullptr);
  ASSERT_EQ(definition.variants()->size(), 2u);
  const BarVariant& shorter = *(*definition.variants())[0];
  const BarVariant& longer = *(*definition.variants())[1];
  ASSERT_EQ(shorter.vectors.length(), 4);
  EXPECT_EQ(shorter.vectors[1], AcGeVector3d(2, 0, 0));
  EXPECT_EQ(shorter.vectors[3], AcGeVector3d(0, 0, 0));  // padded
  EXPECT_EQ(shorter.value, 3u);
  ASSERT_EQ(longer.vectors.length(), 4);
  EXPECT_EQ(longer.vectors[3], AcGeVector3d(4, 4, 0));  // trimmed after the fourth
  EXPECT_EQ(longer.value, 4u);  // the value after all six stored vectors
  EXPECT_EQ(definition.shapeNumber(), 7);  // and the items after the variants still line up
}

TEST_F(RecordContent, VariantsAreReadByTheirOwnStoredCountThenFitted) {
  const RecordValues values = VariableRecord();
  DwgMemoryFiler dwg;
  WriteDwgRecord(dwg, values);
  dwg.rewind();
  MoRcBarDefinition fromDwg;
  ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
  ExpectFittedVariants(fromDwg);

  DxfMemoryFiler dxf;
  Fill(dxf, DxfRecord(values));
  MoRcBarDefinition fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  ExpectFittedVariants(fromDxf);
}

TEST_F(RecordContent, AVariantShorterThanTheShapeIsWrittenWithItsOwnVectors) {
  // Two vertices with one variant of two vectors, then the shape grows to four vertices.
  RecordValues twoVertices;
  twoVertices.vertices = {At(0, 0), At(100, 0)};
  twoVertices.variable = 1;
  twoVertices.variants = {{{AcGeVector3d(1, 0, 0), AcGeVector3d(2, 0, 0)}, 5}};
  RecordValues fourVertices = VariableRecord();
  fourVertices.variable = 0;
  MoRcBarDefinition definition;
  for (const RecordValues* values : {&twoVertices, &fourVertices}) {
    DwgMemoryFiler filer;
    WriteDwgRecord(filer, *values);
    filer.rewind();
    ASSERT_EQ(definition.dwgInFields(&filer), Acad::eOk);
  }
  definition.setVariable();
  ASSERT_EQ(definition.vertexCount(), 4);

  DwgMemoryFiler written;
  ASSERT_EQ(definition.dwgOutFields(&written), Acad::eOk);
  written.rewind();
  MoRcBarDefinition copy;
  ASSERT_EQ(copy.dwgInFields(&written), Acad::eOk);
  ASSERT_EQ(copy.variants()->size(), 1u);
  EXPECT_EQ((*copy.variants())[0]->vectors[1], AcGeVector3d(2, 0, 0));
  EXPECT_EQ((*copy.variants())[0]->vectors[2], AcGeVector3d(0, 0, 0));
  EXPECT_EQ((*copy.variants())[0]->value, 5u);

  DxfMemoryFiler dxf;
  ASSERT_EQ(definition.dxfOutFields(&dxf), Acad::eOk);
  MoRcBarDefinition fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ((*fromDxf.variants())[0]->value, 5u);
}

TEST_F(RecordContent, ARecordWithoutTheVariableFlagCarriesNoVariantItems) {
  RecordValues plain;
  DxfMemoryFiler dxf;
  Fill(dxf, DxfRecord(plain));
  MoRcBarDefinition definition;
  ASSERT_EQ(definition.dxfInFields(&dxf), Acad::eOk);
  DxfMemoryFiler written;
  ASSERT_EQ(definition.dxfOutFields(&written), Acad::eOk);
  EXPECT_EQ(written.pairs().size(), DxfRecord(plain).size());
}

TEST_F(RecordContent, StoredFlagBytesReadAsZeroOrOne) {
  struct Case {
    std::int8_t stored;
    Adesk::UInt8 expected;
  };
  for (const Case& c : {Case{5, 1}, Case{0, 0}, Case{-3, 0}, Case{1, 1}}) {
    RecordValues values;
    values.flagByte = c.stored;
    values.secondFlag = c.stored;
    DwgMemoryFiler dwg;
    WriteDwgRecord(dwg, values);
    dwg.rewind();
    MoRcBarDefinition fromDwg;
    ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
    EXPECT_EQ(fromDwg.flagByte(), c.expected) << "DWG " << int{c.stored};
    EXPECT_EQ(fromDwg.secondFlag(), c.expected) << "DWG " << int{c.stored};

    DxfMemoryFiler dxf;
    Fill(dxf, DxfRecord(values));
    MoRcBarDefinition fromDxf;
    ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
    EXPECT_EQ(fromDxf.flagByte(), c.expected) << "DXF " << int{c.stored};
    EXPECT_EQ(fromDxf.secondFlag(), c.expected) << "DXF " << int{c.stored};
  }
}

// A vertex's two flags are Booleans in the binary form (true only for 1) and groups 280 and
// 281 in DXF: a stored value other than 0 and 1 reads the same from either form, so a bar
// saved in one form and opened again from the other keeps its vertices.
TEST_F(RecordContent, StoredVertexFlagsReadTheSameFromBothForms) {
  struct Case {
    int stored;
    Adesk::Boolean expected;
  };
  for (const Case& c : {Case{2, Adesk::kFalse}, Case{-1, Adesk::kFalse}, Case{127, Adesk::kFalse},
                        Case{1, Adesk::kTrue}, Case{0, Adesk::kFalse}}) {
    SCOPED_TRACE(c.stored);
    RecordValues values;
    values.vertices[1].arcStart = c.stored;
    values.vertices[1].secondFlag = c.stored;
    DwgMemoryFiler dwg;
    WriteDwgRecord(dwg, values);
    dwg.rewind();
    MoRcBarDefinition fromDwg;
    ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
    DxfMemoryFiler dxf;
    Fill(dxf, DxfRecord(values));
    MoRcBarDefinition fromDxf;
    ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
    for (const MoRcBarDefinition* read : {&fromDwg, &fromDxf}) {
      ASSERT_EQ(read->vertexCount(), 3);
      EXPECT_EQ(read->vertices()->at(1)->arcStart, c.expected);
      EXPECT_EQ(read->vertices()->at(1)->secondFlag, c.expected);
    }
    // What the DXF reader took, filed in the binary form, reads back as it was.
    DwgMemoryFiler saved;
    ASSERT_EQ(fromDxf.dwgOutFields(&saved), Acad::eOk);
    saved.rewind();
    MoRcBarDefinition again;
    ASSERT_EQ(again.dwgInFields(&saved), Acad::eOk);
    EXPECT_EQ(again.vertices()->at(1)->arcStart, fromDxf.vertices()->at(1)->arcStart);
    EXPECT_EQ(again.vertices()->at(1)->secondFlag, fromDxf.vertices()->at(1)->secondFlag);
  }
}

TEST_F(RecordContent, AWrongDxfGroupCodeLosesOnlyThatItem) {
  RecordValues values;
  std::vector<DxfPair> pairs = DxfRecord(values);
  for (DxfPair& pair : pairs) {
    if (pair.code == 40) {  // the diameter is the first group 40
      pair.code = 41;
      break;
    }
  }
  DxfMemoryFiler dxf;
  Fill(dxf, pairs);
  auto definition = StraightBar().make();
  ASSERT_EQ(definition->dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(definition->diameter(), 10.0);  // the builder's diameter stays
  EXPECT_EQ(definition->vertexCount(), 3);
  EXPECT_EQ(definition->shapeNumber(), 7);
  EXPECT_EQ(definition->referencePoint(), values.referencePoint);
}

TEST_F(RecordContent, ReadingTheSameDxfRecordTwiceKeepsTheVertexCount) {
  DxfMemoryFiler dxf;
  Fill(dxf, DxfRecord(RecordValues{}));
  MoRcBarDefinition definition;
  ASSERT_EQ(definition.dxfInFields(&dxf), Acad::eOk);
  dxf.rewindFiler();
  ASSERT_EQ(definition.dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(definition.vertexCount(), 3);
}

TEST_F(RecordContent, MissingTextsComeBackEmpty) {
  bardef_test::BarRecipe noSteel = StraightBar();
  noSteel.steelText = nullptr;
  auto bare = noSteel.make();
  ASSERT_EQ(bare->firstText(), nullptr);
  DwgMemoryFiler dwg;
  ASSERT_EQ(bare->dwgOutFields(&dwg), Acad::eOk);
  dwg.rewind();
  MoRcBarDefinition copy;
  ASSERT_EQ(copy.dwgInFields(&dwg), Acad::eOk);
  ASSERT_NE(copy.firstText(), nullptr);
  EXPECT_STREQ(copy.firstText(), L"");
  EXPECT_STREQ(copy.secondText(), L"");
}

TEST_F(RecordContent, ReadersStopAtTheFirstFilerFailureAndAnswerIt) {
  RecordValues values = VariableRecord();
  DwgMemoryFiler dwg;
  WriteDwgRecord(dwg, values);
  const std::size_t items = dwg.items().size();
  for (std::size_t failAt : {std::size_t{7}, items / 2, items - 1}) {
    dwg.rewind();
    dwg.resetFilerStatus();
    dwg.failAtItem(failAt, Acad::eFilerError);
    MoRcBarDefinition definition;
    EXPECT_EQ(definition.dwgInFields(&dwg), Acad::eFilerError) << "failing at item " << failAt;
  }

  std::vector<DxfPair> pairs = DxfRecord(values);
  for (std::size_t keep : {std::size_t{4}, pairs.size() / 2, pairs.size() - 1}) {
    DxfMemoryFiler dxf;
    Fill(dxf, std::vector<DxfPair>(pairs.begin(), pairs.begin() + static_cast<std::ptrdiff_t>(keep)));
    MoRcBarDefinition definition;
    EXPECT_EQ(definition.dxfInFields(&dxf), Acad::eEndOfFile) << "cut after group " << keep;
  }
}

// ISOLINES is filed with the record (DXF 90, DWG Int16) and read back as it stands; the rings
// it sizes are bounded all the same: at most 2048 sides, fewer for a shape of very many
// vertices, so that a damaged or hostile record cannot make a refresh build rings without end.
TEST_F(RecordContent, AnIsolinesValueIsKeptAndTheRingsItSizesStayBounded) {
  struct Case {
    const char* name;
    std::int32_t isolines;
    int vertices;
    int sides;      // tubeSideCount
    int ringSides;  // the points of every ring
  };
  const Case cases[] = {
      {"the host's largest", 2047, 3, 2048, 2048},
      {"the largest 16-bit", 32767, 3, 2048, 2048},
      {"a hundred million", 100000000, 3, 2048, 2048},
      {"the largest 32-bit", 2147483647, 3, 2048, 2048},
      {"negative", -8, 3, 0, 0},
      {"many vertices, many sides", 32767, 1000, 2048, 260},
      {"many vertices, few sides", 5, 1000, 8, 8},
  };
  for (const Case& c : cases) {
    RecordValues values;
    values.isolines = c.isolines;
    values.vertices.clear();
    for (int i = 0; i < c.vertices; ++i) values.vertices.push_back(At(100.0 * i, 50.0 * (i % 2)));
    DxfMemoryFiler dxf;
    Fill(dxf, DxfRecord(values));
    MoRcBarDefinition definition;
    ASSERT_EQ(definition.dxfInFields(&dxf), Acad::eOk) << c.name;
    EXPECT_EQ(definition.isolines(), c.isolines) << c.name << ": kept as read";
    EXPECT_EQ(definition.tubeSideCount(), c.sides) << c.name;
    EXPECT_EQ(definition.ringSideCount(), c.ringSides) << c.name;
    long long ringPoints = 0;
    for (int i = 0; i < definition.vertexCount(); ++i) {
      const MoRcBarVertex& vertex = *definition.vertices()->at(i);
      ASSERT_NE(vertex.points, nullptr) << c.name << " vertex " << i;
      EXPECT_EQ(vertex.points->length(), c.ringSides) << c.name << " vertex " << i;
      ringPoints += vertex.points->length();
    }
    EXPECT_LE(ringPoints, MoRcBarDefinition::kMaxRingPoints) << c.name;

    if (c.isolines < -32768 || c.isolines > 32767 || c.vertices > 3) continue;
    DwgMemoryFiler dwg;
    WriteDwgRecord(dwg, values);
    dwg.rewind();
    MoRcBarDefinition fromDwg;
    ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk) << c.name;
    EXPECT_EQ(fromDwg.isolines(), c.isolines) << c.name;
    EXPECT_EQ(fromDwg.tubeSideCount(), c.sides) << c.name;
  }
}

}  // namespace

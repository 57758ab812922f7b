// Records of the ring, spring, spatial and binder definitions: DWG and DXF round trips (rings
// and springs file their values only and generate their vertices again on reading), the
// groups the ring and spring write, and the registration the companion application makes.
#include "src/concrete/bar/variants/VariantsFixture.h"

namespace variants_test {
namespace {

// Also serves springs, whose class derives from the ring. The written object must have been
// recomputed beforehand, because its vertices are the standard for the ones generated on reading.
void ExpectSameRing(const MoRcBarDefinitionRing& read, const MoRcBarDefinitionRing& written) {
  EXPECT_EQ(read.ringDiameter(), written.ringDiameter());
  EXPECT_EQ(read.value4(), written.value4());
  EXPECT_EQ(read.value5(), written.value5());
  // Index 0 holds what was read and index 1 what was written.
  Adesk::Int32 fit[2] = {}, flag[2] = {};
  double one[2] = {}, two[2] = {};
  read.getRingParams(&fit[0], &flag[0], &one[0], &two[0]);
  written.getRingParams(&fit[1], &flag[1], &one[1], &two[1]);
  EXPECT_EQ(fit[0], fit[1]);
  EXPECT_EQ(flag[0], flag[1]);
  EXPECT_EQ(one[0], one[1]);
  EXPECT_EQ(two[0], two[1]);
  EXPECT_STREQ(read.itemKey(), written.itemKey());
  EXPECT_EQ(read.diameter(), written.diameter());
  // The vertices were generated again, not read.
  ASSERT_EQ(read.vertexCount(), written.vertexCount());
  for (int i = 0; i < read.vertexCount(); ++i) {
    EXPECT_TRUE(read.vertices()->at(i)->point.isEqualTo(written.vertices()->at(i)->point)) << "vertex " << i;
  }
  EXPECT_EQ(read.diameterVertices()->length(), written.diameterVertices()->length());
}

TEST_F(VariantsTest, RingAndSpringRecordsRoundTrip) {
  RingRecipe recipe;
  // Not a multiple of 10 on purpose: the vertices stand at 0, 10 and so on to 90, with a last one
  // at 95, which makes 11.
  recipe.sweep = Degrees(95.0);
  // Rotation and fit differ from the recipe's defaults, so a value lost on the way would be
  // noticed.
  recipe.rotation = 0.25;
  recipe.fitDiameter = 1;
  auto ring = recipe.make();
  // The constructed objects are recomputed first, so that there are vertices to compare with after
  // reading.
  ring->refreshGeometry(Adesk::kFalse, Adesk::kFalse);
  auto spring = MakeSpring({{50.0, 25.0}, {100.0, 100.0}});
  spring->refreshGeometry(Adesk::kFalse, Adesk::kFalse);

  for (const char* form : {"DWG", "DXF"}) {
    SCOPED_TRACE(form);
    const bool dwg = std::string(form) == "DWG";
    // Starts as an empty definition, so the values found after reading can only have come from the
    // record.
    MoRcBarDefinitionRing ringRead;
    ASSERT_EQ(dwg ? DwgRoundTrip(*ring, ringRead) : DxfRoundTrip(*ring, ringRead), Acad::eOk);
    EXPECT_EQ(ringRead.vertexCount(), 11);
    ExpectSameRing(ringRead, *ring);

    MoRcBarDefinitionSpring springRead;
    ASSERT_EQ(dwg ? DwgRoundTrip(*spring, springRead) : DxfRoundTrip(*spring, springRead), Acad::eOk);
    // 19 vertices of the first half turn and 36 of the full turn after it.
    EXPECT_EQ(springRead.vertexCount(), 55);
    ExpectSameRing(springRead, *spring);
    // The ring comparison does not look at the pitches and heights themselves, so the two lists
    // are compared separately.
    EXPECT_TRUE(springRead.isEqualSpring(*spring));
  }
}

TEST_F(VariantsTest, RecordsCarryNoVerticesOfRingsAndSprings) {
  auto ring = RingRecipe().make();
  ring->refreshGeometry(Adesk::kFalse, Adesk::kFalse);
  // Makes sure that the vertices exist when the record is written: 360 / 10 + 1 = 37. Their
  // absence from the record is then the writer's doing.
  ASSERT_EQ(ring->vertexCount(), 37);
  DxfMemoryFiler dxf;
  ASSERT_EQ(ring->dxfOutFields(&dxf), Acad::eOk);
  // After the ring's marker: 280 flag, 280 fit, 40 value 2, 40 value 1, 40 diameter, 40
  // rotation, 40 sweep.
  const std::vector<DxfPair>& pairs = dxf.pairs();
  // The size is unsigned, so with fewer than 8 pairs the subtraction below would wrap to a huge
  // index.
  ASSERT_GE(pairs.size(), 8u);
  // The ring's own part closes the record: its marker and seven groups make the last 8 pairs.
  const std::size_t marker = pairs.size() - 8;
  EXPECT_EQ(pairs[marker].code, 100);
  EXPECT_EQ(std::get<std::wstring>(pairs[marker].value), L"MoRcBarDefinitionRing");
  const int codes[] = {280, 280, 40, 40, 40, 40, 40};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(pairs[marker + 1 + k].code, codes[k]) << k;
  // Two groups with code 280 follow the marker, so marker + 3 is the first 40, the recipe's value
  // 2. marker + 5 is the ring diameter.
  EXPECT_EQ(std::get<double>(pairs[marker + 3].value), 2.5);
  EXPECT_EQ(std::get<double>(pairs[marker + 5].value), 1000.0);

  DwgMemoryFiler shortRecord;
  ASSERT_EQ(ring->dwgOutFields(&shortRecord), Acad::eOk);
  DwgMemoryFiler fullRecord;
  // The same ring taken over as a plain definition, whose record carries the vertices. The ring's
  // record must be smaller, even with its own values added.
  MoRcBarDefinition plain(*ring, L"1");
  ASSERT_EQ(plain.dwgOutFields(&fullRecord), Acad::eOk);
  EXPECT_LT(shortRecord.bytes().size(), fullRecord.bytes().size());
}

TEST_F(VariantsTest, SpringWithoutPartsFilesACountOfZero) {
  auto spring = MakeSpring({});
  DwgMemoryFiler dwg;
  ASSERT_EQ(spring->dwgOutFields(&dwg), Acad::eOk);
  ASSERT_FALSE(dwg.items().empty());
  MoRcBarDefinitionSpring read;
  // The filer stands at the end after writing, so it must go back before the record can be read.
  dwg.rewind();
  ASSERT_EQ(read.dwgInFields(&dwg), Acad::eOk);
  EXPECT_EQ(read.pitchCount(), 0);
  EXPECT_EQ(read.partLengthCount(), 0);

  DxfMemoryFiler dxf;
  ASSERT_EQ(spring->dxfOutFields(&dxf), Acad::eOk);
  // The DXF form writes nothing after the spring's marker when there are no parts, so the marker
  // is the last pair of the record.
  EXPECT_EQ(dxf.pairs().back().code, 100);
  EXPECT_EQ(std::get<std::wstring>(dxf.pairs().back().value), L"MoRcBarDefinitionSpring");
}

TEST_F(VariantsTest, RingDxfWithoutItsGroupsKeepsTheValues) {
  auto ring = RingRecipe().make();
  DxfMemoryFiler written;
  ring->dxfOutFields(&written);
  // Only the plain part and the ring's marker, then a group of another code.
  DxfMemoryFiler truncated;
  const std::vector<DxfPair>& pairs = written.pairs();
  // Leaves out the last seven pairs, the ring's own groups, so the marker becomes the last pair
  // copied. Adding 7 to i, not subtracting it from the unsigned size, avoids a wrap on a short
  // list.
  for (std::size_t i = 0; i + 7 < pairs.size(); ++i) truncated.appendPair(pairs[i]);
  // The reader meets a code that is not one of the ring's where it looks for its first group, and
  // must still finish with eOk.
  truncated.appendPair(DxfPair{1, std::wstring(L"other")});
  truncated.rewindFiler();

  // Both values differ from those of the written ring (1000 and a full turn), so it is plain which
  // ones are left after reading.
  RingRecipe other;
  other.ringDiameter = 300.0;
  other.sweep = Degrees(40.0);
  auto read = other.make();
  EXPECT_EQ(read->dxfInFields(&truncated), Acad::eOk);
  EXPECT_EQ(read->ringDiameter(), 300.0);
  EXPECT_EQ(read->value5(), Degrees(40.0));
  // Generated from the kept sweep: 40 / 10 + 1 = 5.
  EXPECT_EQ(read->vertexCount(), 5);
}

TEST_F(VariantsTest, SpatialAndBinderFileThePlainRecord) {
  bardef_test::BarRecipe recipe;
  recipe.vertices = bardef_test::Vertices({{0, 0, 0}, {100, 0, 0}, {100, 0, 80}});
  const auto plain = recipe.make();
  MoRcBarDefinitionSpatial spatial(*plain, L"4");
  MoRcBarDefinitionBinder binder(*plain, L"5");
  // The casts give both pointers one common type, which the braced list needs.
  for (MoRcBarDefinition* written :
       {static_cast<MoRcBarDefinition*>(&spatial), static_cast<MoRcBarDefinition*>(&binder)}) {
    // Creates an empty object of the same class through its class descriptor. The caller owns it,
    // hence the unique_ptr.
    std::unique_ptr<MoRcBarDefinition> fromDwg(MoRcBarDefinition::cast(written->isA()->create()));
    std::unique_ptr<MoRcBarDefinition> fromDxf(MoRcBarDefinition::cast(written->isA()->create()));
    ASSERT_EQ(DwgRoundTrip(*written, *fromDwg), Acad::eOk);
    ASSERT_EQ(DxfRoundTrip(*written, *fromDxf), Acad::eOk);
    for (const MoRcBarDefinition* read : {fromDwg.get(), fromDxf.get()}) {
      EXPECT_EQ(read->isA(), written->isA());
      EXPECT_STREQ(read->itemKey(), written->itemKey());
      ASSERT_EQ(read->vertexCount(), 3);
      // Unlike rings and springs, these two file their vertices, so the last point must come back
      // from the record itself.
      EXPECT_TRUE(read->vertices()->at(2)->point.isEqualTo(AcGePoint3d(100, 0, 80)));
    }
    DwgMemoryFiler mine, theirs;
    written->dwgOutFields(&mine);
    plain->dwgOutFields(&theirs);
    // Equal sizes show that neither class adds fields of its own to the plain DWG record.
    EXPECT_EQ(mine.bytes().size(), theirs.bytes().size());
  }
}

// parent is the class directly above, which for the spring is the ring and not the plain
// definition.
struct RegistrationCase {
  const wchar_t* name;
  const wchar_t* parent;
  const wchar_t* dxfName;
};

TEST_F(VariantsTest, CompanionRegistersTheClassesBelowTheirParents) {
  const RegistrationCase cases[] = {
      {L"MoRcBarDefinitionSpatial", L"MoRcBarDefinition", L"MORCBARDEFINITIONSPATIAL"},
      {L"MoRcBarDefinitionBinder", L"MoRcBarDefinition", L"MORCBARDEFINITIONBINDER"},
      {L"MoRcBarDefinitionRing", L"MoRcBarDefinition", L"MORCBARDEFINITIONRING"},
      {L"MoRcBarDefinitionSpring", L"MoRcBarDefinitionRing", L"MORCBARDEFINITIONSPRING"},
  };
  for (const RegistrationCase& c : cases) {
    // The lookup goes by name through the runtime class table, so it fails if the companion
    // application has not registered the class.
    const AcRxClass* found = acrxFindClass(c.name);
    ASSERT_NE(found, nullptr);
    ASSERT_NE(found->myParent(), nullptr);
    EXPECT_STREQ(found->myParent()->name(), c.parent);
    EXPECT_STREQ(found->dxfName(), c.dxfName);
    // Each class is registered with its own name as the application name.
    EXPECT_STREQ(found->appName(), c.name);
    int maintenance = 0;
    EXPECT_EQ(found->dwgVersion(maintenance), 23);
    EXPECT_EQ(maintenance, 6);
    EXPECT_EQ(found->proxyFlags(), 0);
    std::unique_ptr<AcRxObject> made(found->create());
    ASSERT_NE(made, nullptr);
    // The object made must report exactly this class. A factory inherited from the parent would
    // give an object of the parent's class.
    EXPECT_EQ(made->isA(), found);
  }
  // A spring passes the ring tests; a ring is not a spring.
  auto spring = MakeSpring({{50.0, 100.0}});
  EXPECT_TRUE(spring->isKindOf(MoRcBarDefinitionRing::desc()));
  EXPECT_FALSE(RingRecipe().make()->isKindOf(MoRcBarDefinitionSpring::desc()));
}

}  // namespace
}  // namespace variants_test

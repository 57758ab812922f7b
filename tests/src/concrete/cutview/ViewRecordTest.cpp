// The cut view's records: DWG records of versions 0 to 5 written by hand after the record's
// table, read and written back in their version, a newer one left for a proxy; the reader's
// filter of the bar-cut and formwork-cut lists; four zero corners for a view without limits;
// the DXF record (group 70 twice) leaving the receiver's filter and layer key; the copy.
//
// The record, one field list. DWG: the class header, then what each version brought (options 1, name and label byte
// 2, title parts 3, filter 4, layer key 5), the four limit corners (zeros without limits), ids, planes, direction,
// the four id lists, image offsets (a count that the stream cannot hold refused), system, scale, anchor offset;
// written back in the version read, 301 for a newer one, the first failed read ending the record. The reader keeps
// bar cuts in the bar-cut list and formwork cuts, once each, in the formwork-cut list (an id that opens nothing, or
// a proxy, stays) and aligns the view's matrix to its formwork cut. DXF: 70 twice (23 and the version, 5 written),
// read item by item (common/filing/DxfItemsInOrder.h), the lists as they stand, the filter and layer key left.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "common/filing/FilingLimits.h"
#include "common/units/SettingsAccess.h"
#include "concrete/cutview/MoRcCutView.h"
#include "db/AcDbDatabase.h"
#include "db/filer/DwgMemoryFiler.h"
#include "interfaces/settings/FQDataBarDraw.h"
#include "src/concrete/cutview/CutViewLabelsSupport.h"

namespace cut_view_record_test {

using cut_view_labels::CutViewLabels;
using cut_view_labels::DwgRecord;
using cut_view_labels::DxfRecord;
using cut_view_labels::ReadDwg;
using cut_view_labels::ReadDxf;

// What a record of the view holds, as the test writes it.
struct Values {
  bool showVertices = false;
  std::array<int, 4> options{3, -2, 4, 5};
  std::wstring name = L"A";
  int labelFlag = 2;
  std::wstring prefix = L"ŘEZ";
  std::wstring text = L"A-A";
  bool filter = true;
  std::wstring layerKey = L"KEY";
  std::array<AcGePoint3d, 4> corners{AcGePoint3d(1, 2, 0), AcGePoint3d(9, 2, 0), AcGePoint3d(9, 8, 0),
                                     AcGePoint3d(1, 8, 0)};
  AcDbObjectId formwork, title, scale, formworkCut, mark;
  AcGePoint3d cutPoint{0, 0, 5};
  AcGeVector3d direction{0, 0, -3};
  std::vector<AcDbObjectId> barCuts, formworkCuts, images, marks;
  std::vector<AcGeVector3d> offsets{AcGeVector3d(10, 0, 0), AcGeVector3d(0, 20, 0)};
  std::optional<Adesk::UInt32> offsetCount;  // filed in place of the offsets' own count
  AcGePoint3d origin{500, 50, 0};
  double scale2 = 0.5;
  AcGeVector3d anchorOffset{-4, 6, 0};
};

// The record of `version` after the table of the view's DWG record.
std::vector<std::uint8_t> HandWritten(const MoRcCutView& base, Adesk::UInt32 version, const Values& v,
                                      AcDbDatabase* database) {
  DwgMemoryFiler filer(AcDb::kFileFiler, database);
  EXPECT_EQ(base.MoRcEntity::dwgOutFields(&filer), Acad::eOk);
  filer.writeUInt32(23);
  filer.writeUInt32(version);
  if (version >= 1) {
    filer.writeBoolean(v.showVertices ? Adesk::kTrue : Adesk::kFalse);
    for (const int option : v.options) filer.writeInt8(static_cast<Adesk::Int8>(option));
  }
  if (version >= 2) {
    filer.writeString(v.name.c_str());
    filer.writeInt8(static_cast<Adesk::Int8>(v.labelFlag));
  }
  if (version >= 3) {
    filer.writeString(v.prefix.c_str());
    filer.writeString(v.text.c_str());
  }
  if (version >= 4) filer.writeBool(v.filter);
  if (version >= 5) filer.writeString(v.layerKey.c_str());
  for (const AcGePoint3d& corner : v.corners) filer.writePoint3d(corner);
  filer.writeSoftPointerId(v.formwork);
  filer.writeSoftPointerId(v.title);
  if (version >= 1) filer.writeSoftPointerId(v.scale);
  filer.writeSoftPointerId(v.formworkCut);
  filer.writeSoftPointerId(v.mark);
  filer.writePoint3d(v.cutPoint);
  filer.writeVector3d(v.direction.normal());
  filer.writePoint3d(v.cutPoint + v.direction);
  filer.writeVector3d(v.direction.normal());
  filer.writeVector3d(v.direction);
  for (const std::vector<AcDbObjectId>* list : {&v.barCuts, &v.formworkCuts, &v.images, &v.marks}) {
    filer.writeUInt32(static_cast<Adesk::UInt32>(list->size()));
    for (const AcDbObjectId& id : *list) filer.writeSoftPointerId(id);
  }
  filer.writeUInt32(v.offsetCount.value_or(static_cast<Adesk::UInt32>(v.offsets.size())));
  for (const AcGeVector3d& offset : v.offsets) filer.writeVector3d(offset);
  filer.writePoint3d(v.origin);
  filer.writeVector3d(AcGeVector3d::kXAxis);
  filer.writeVector3d(AcGeVector3d::kYAxis);
  filer.writeVector3d(AcGeVector3d::kZAxis);
  filer.writeDouble(v.scale2);
  filer.writeVector3d(v.anchorOffset);
  return filer.bytes();
}

AcDbObjectIdArray ListOf(const std::vector<AcDbObjectId>& ids) {
  AcDbObjectIdArray list;
  for (const AcDbObjectId& id : ids) list.append(id);
  return list;
}

class CutViewRecord : public CutViewLabels {
 protected:
  // A view holding other values everywhere, to tell what a record read from what it left.
  static void fillOtherwise(MoRcCutView& view) {
    view.setName(L"OLD");
    view.setLabelFlag(3);
    view.setTitleParts(L"old prefix", L"old text");
    view.setLayerKey(L"OLDKEY");
    view.setDisplayOptions4(7, 7, 7, 7);
    view.setDrawFilterFlag(false);
  }
  // A cut view's ids of the drawing: a formwork, a formwork cut, a bar cut of a placed bar.
  void SetUp() override {
    CutViewLabels::SetUp();
    formwork_ = addFormwork();
    formworkCut_ = addFormworkCut(formwork_);
    const AcDbObjectId definition = addDefinition(1);
    placedBar_ = addPlacedBar(definition, formworkCut_);
    view_ = addCutView(formwork_);
    barCut_ = addBarCut(view_, placedBar_);
    // A handle given out with no object behind it: its id opens nothing.
    ASSERT_EQ(db_->getAcDbObjectId(unopenable_, true, AcDbHandle(0xFFF0)), Acad::eOk);
  }
  AcDbObjectId formwork_, formworkCut_, placedBar_, view_, barCut_, unopenable_;
};

TEST_F(CutViewRecord, EachVersionReadsItsFieldsAndIsWrittenBackInIt) {
  FQDataBarDraw* settings = CurrentDataBarDraw();
  ASSERT_NE(settings, nullptr);
  // Settings unlike the defaults, put back at the end: filter 1 (no filter), vertices hidden,
  // options 11 to 14 in the order the view takes them.
  std::int32_t* const fields[] = {&settings->cutViewFilter,  &settings->cutViewHideVertices, &settings->cutViewOption1,
                                  &settings->cutViewOption2, &settings->cutViewOption3,      &settings->cutViewOption4};
  const std::int32_t changed[] = {1, 1, 12, 13, 14, 11};
  std::int32_t saved[6];
  for (int i = 0; i < 6; ++i) {
    saved[i] = *fields[i];
    *fields[i] = changed[i];
  }
  struct Restore {
    std::int32_t* const* fields;
    const std::int32_t* saved;
    ~Restore() {
      for (int i = 0; i < 6; ++i) *fields[i] = saved[i];
    }
  } restore{fields, saved};
  Values values;
  values.formwork = formwork_;
  values.formworkCut = formworkCut_;
  values.barCuts = {barCut_};
  values.formworkCuts = {formworkCut_};
  struct Case {
    Adesk::UInt32 version;
    bool optionsFromRecord;  // else from the settings (with the filter)
    bool name;
    bool title;
    bool filter;  // read; else false (version 0: the settings')
    bool layerKey;
    bool scaleText;
  };
  const Case cases[] = {
      {0, false, false, false, false, false, false}, {1, true, false, false, false, false, true},
      {2, true, true, false, false, false, true},      {3, true, true, true, false, false, true},
      {4, true, true, true, true, false, true},        {5, true, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.version));
    MoRcCutView view;
    fillOtherwise(view);
    values.scale = c.scaleText ? view_ : AcDbObjectId::kNull;
    const std::vector<std::uint8_t> record = HandWritten(view, c.version, values, db_.get());
    ASSERT_EQ(ReadDwg(view, record, AcDb::kFileFiler, db_.get()), Acad::eOk);
    EXPECT_EQ(view.recordVersion(), c.version);
    bool shown = true;
    Adesk::Int32 o1 = 0, o2 = 0, o3 = 0, o4 = 0;
    view.getDisplayOptions(shown, o1, o2, o3, o4);
    const std::array<int, 4> options{o1, o2, o3, o4};
    if (c.optionsFromRecord) {
      EXPECT_EQ(shown, values.showVertices);
      EXPECT_EQ(options, values.options) << "the low bytes, sign-extended";
    } else {
      EXPECT_FALSE(shown) << "vertices hidden by the settings";
      EXPECT_EQ(options, (std::array<int, 4>{11, 12, 13, 14}));
    }
    EXPECT_EQ(view.name() != nullptr ? std::wstring(view.name()) : L"(none)", c.name ? values.name : L"(none)");
    EXPECT_EQ(view.labelFlag(), c.name ? values.labelFlag : 0);
    EXPECT_EQ(view.titlePrefix() != nullptr ? std::wstring(view.titlePrefix()) : L"(none)",
              c.title ? values.prefix : L"(none)");
    EXPECT_EQ(view.titleText() != nullptr ? std::wstring(view.titleText()) : L"(none)",
              c.title ? values.text : L"(none)");
    EXPECT_EQ(view.drawFilterFlag(), c.filter) << "version 0: the settings' filter 1 means none";
    EXPECT_EQ(view.layerKey() != nullptr ? std::wstring(view.layerKey()) : L"(none)",
              c.layerKey ? values.layerKey : L"(none)");
    EXPECT_EQ(view.scaleTextId(), values.scale);
    ASSERT_TRUE(view.limits().has_value());
    EXPECT_EQ(*view.limits(), values.corners);
    AcDbObjectId formwork;
    view.formworkId(&formwork);
    EXPECT_EQ(formwork, formwork_);
    EXPECT_EQ(view.formworkCutId(), formworkCut_);
    EXPECT_TRUE(view.depthPlane().pointOnPlane().isEqualTo(AcGePoint3d(0, 0, 2))) << "cut point + direction";
    EXPECT_TRUE(view.viewDirection().isEqualTo(values.direction));
    AcDbObjectIdArray cuts;
    view.barCutIds(cuts);
    EXPECT_EQ(cuts, ListOf(values.barCuts));
    EXPECT_EQ(view.imageOffsets(), values.offsets);
    EXPECT_EQ(view.scale(), values.scale2);
    EXPECT_TRUE(view.anchorOffset().isEqualTo(values.anchorOffset));
    // A filter or layer key set on a view read from an older record is not saved.
    view.setDrawFilterFlag(true);
    view.setLayerKey(L"NEWKEY");
    const std::vector<std::uint8_t> written = DwgRecord(view, AcDb::kFileFiler, db_.get());
    if (c.version < 4) {
      EXPECT_EQ(written, record) << "written back in its version";
    } else {
      EXPECT_EQ(written.size() > record.size(), c.version == 5) << "the new layer key is saved";
    }
  }
}

TEST_F(CutViewRecord, ANewerVersionIsLeftForAProxyWithNothingRead) {
  MoRcCutView view;
  fillOtherwise(view);
  const std::vector<std::uint8_t> record = HandWritten(view, 6, Values{}, db_.get());
  EXPECT_EQ(ReadDwg(view, record, AcDb::kFileFiler, db_.get()), Acad::eMakeMeProxy);
  EXPECT_EQ(view.recordVersion(), MoRcCutView::kRecordVersion);
  EXPECT_STREQ(view.name(), L"OLD");
  EXPECT_STREQ(view.layerKey(), L"OLDKEY");
  EXPECT_FALSE(view.limits().has_value());
}

// A count the rest of the record cannot hold is refused before an offset is read, and the record
// ends there.
TEST_F(CutViewRecord, ADamagedOffsetCountEndsTheRecordWithoutSizingAList) {
  struct Case {
    const char* label;
    Adesk::UInt32 count;
  };
  // After the count: 2 offsets and 128 bytes of the record's end, room for 7 offsets.
  const Case cases[] = {
      {"a count far beyond the stream", 0xFFFFFFFFu},
      {"a count just beyond the stream", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Values values;
    values.offsetCount = c.count;
    MoRcCutView view;
    view.setScale(3.0);
    view.setImageOffsets({AcGeVector3d(7, 7, 7)});
    EXPECT_EQ(ReadDwg(view, HandWritten(view, 5, values, db_.get()), AcDb::kFileFiler, db_.get()),
              rebar::filing::kDamagedCount);
    EXPECT_TRUE(view.imageOffsets().empty()) << "emptied, nothing read";
    EXPECT_EQ(view.scale(), 3.0) << "nothing after the offsets read";
  }
}

TEST_F(CutViewRecord, TheReaderFiltersTheBarCutAndFormworkCutLists) {
  struct Case {
    const char* label;
    std::vector<AcDbObjectId> barCuts;
    std::vector<AcDbObjectId> formworkCuts;
    std::vector<AcDbObjectId> barCutsRead;
    std::vector<AcDbObjectId> formworkCutsRead;
  };
  const Case cases[] = {
      {"a formwork cut listed twice is kept once", {barCut_}, {formworkCut_, formworkCut_}, {barCut_}, {formworkCut_}},
      {"a placed bar's id among the bar cuts is dropped", {placedBar_, barCut_}, {formworkCut_}, {barCut_},
       {formworkCut_}},
      {"an id that opens nothing is kept", {barCut_, unopenable_}, {unopenable_}, {barCut_, unopenable_},
       {unopenable_}},
      {"a bar cut among the formwork cuts is dropped", {barCut_}, {barCut_, formworkCut_}, {barCut_}, {formworkCut_}},
      {"an empty formwork-cut list stays empty", {barCut_}, {}, {barCut_}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Values values;
    values.barCuts = c.barCuts;
    values.formworkCuts = c.formworkCuts;
    MoRcCutView view;
    view.setFormworkCutIds(ListOf({formworkCut_}));
    ASSERT_EQ(ReadDwg(view, HandWritten(view, 5, values, db_.get()), AcDb::kFileFiler, db_.get()), Acad::eOk);
    AcDbObjectIdArray cuts, formworkCuts;
    view.barCutIds(cuts);
    view.formworkCutIds(formworkCuts);
    EXPECT_EQ(cuts, ListOf(c.barCutsRead));
    EXPECT_EQ(formworkCuts, ListOf(c.formworkCutsRead));
  }
}

TEST_F(CutViewRecord, AViewWithoutLimitsFilesFourZeroCornersAndReadsThemBack) {
  MoRcCutView view;
  ASSERT_FALSE(view.limits().has_value());
  Values zero;
  zero.corners = {};
  MoRcCutView read;
  ASSERT_EQ(ReadDwg(read, DwgRecord(view, AcDb::kFileFiler, db_.get()), AcDb::kFileFiler, db_.get()), Acad::eOk);
  ASSERT_TRUE(read.limits().has_value());
  EXPECT_EQ(*read.limits(), zero.corners);
  // In DXF too: four groups of zero points.
  MoRcCutView fromDxf;
  ASSERT_EQ(ReadDxf(fromDxf, DxfRecord(view, db_.get()), db_.get()), Acad::eOk);
  ASSERT_TRUE(fromDxf.limits().has_value());
  EXPECT_EQ(*fromDxf.limits(), zero.corners);
}

// A view with every filed member set, in memory.
void FillEverything(MoRcCutView& view, AcDbObjectId formwork, AcDbObjectId formworkCut, AcDbObjectId barCut) {
  view.setName(L"B");
  view.setLabelFlag(1);
  view.setTitleParts(L"ŘEZ", L"B - B");
  view.setLimits({AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(4, 3, 0), AcGePoint3d(0, 3, 0)});
  view.setFormworkId(formwork);
  view.setFormworkCutId(formworkCut);
  view.setTitleTextId(barCut);
  view.setScaleTextId(formwork);
  view.setMarkId(formworkCut);
  view.storeCutPlane(AcGePlane(AcGePoint3d(1, 2, 3), AcGeVector3d::kYAxis), AcGeVector3d(0, 7, 0));
  view.setFormworkCutIds(ListOf({formworkCut}));
  view.setImageIds(ListOf({barCut, formwork}));
  view.setMarkIds(ListOf({formworkCut}));
  view.setImageOffsets({AcGeVector3d(1, 1, 0)});
  view.setViewSystem(AcGePoint3d(100, 200, 0), AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
  view.setScale(0.25);
  view.setAnchorOffset(AcGeVector3d(-2, 3, 0));
  view.setDisplayOptions4(2, 3, 0, 1);
}

// The filed members compared one by one.
void ExpectSameFiledMembers(const MoRcCutView& a, const MoRcCutView& b) {
  EXPECT_STREQ(a.name(), b.name());
  EXPECT_EQ(a.labelFlag(), b.labelFlag());
  EXPECT_STREQ(a.titlePrefix(), b.titlePrefix());
  EXPECT_STREQ(a.titleText(), b.titleText());
  EXPECT_EQ(a.limits(), b.limits());
  EXPECT_EQ(a.scaleTextId(), b.scaleTextId());
  EXPECT_EQ(a.titleTextId(), b.titleTextId());
  EXPECT_EQ(a.markId(), b.markId());
  EXPECT_EQ(a.formworkCutId(), b.formworkCutId());
  EXPECT_TRUE(a.cutPlane().pointOnPlane().isEqualTo(b.cutPlane().pointOnPlane()));
  EXPECT_TRUE(a.depthPlane().pointOnPlane().isEqualTo(b.depthPlane().pointOnPlane()));
  EXPECT_TRUE(a.viewDirection().isEqualTo(b.viewDirection()));
  AcDbObjectIdArray x, y;
  a.formworkCutIds(x);
  b.formworkCutIds(y);
  EXPECT_EQ(x, y);
  a.markIds(x);
  b.markIds(y);
  EXPECT_EQ(x, y);
  EXPECT_EQ(a.imageOffsets(), b.imageOffsets());
  AcGePoint3d ao, bo;
  AcGeVector3d ax, ay, az, bx, by, bz;
  a.getViewSystem(ao, ax, ay, az);
  b.getViewSystem(bo, bx, by, bz);
  EXPECT_TRUE(ao.isEqualTo(bo) && ax.isEqualTo(bx) && ay.isEqualTo(by) && az.isEqualTo(bz));
  EXPECT_EQ(a.scale(), b.scale());
  EXPECT_TRUE(a.anchorOffset().isEqualTo(b.anchorOffset()));
  bool as = false, bs = true;
  Adesk::Int32 a1, a2, a3, a4, b1, b2, b3, b4;
  a.getDisplayOptions(as, a1, a2, a3, a4);
  b.getDisplayOptions(bs, b1, b2, b3, b4);
  EXPECT_EQ((std::vector<int>{as, a1, a2, a3, a4}), (std::vector<int>{bs, b1, b2, b3, b4}));
}

TEST_F(CutViewRecord, ADxfRoundTripKeepsTheRecordAndLeavesTheReceiversFilterAndLayerKey) {
  MoRcCutView view;
  FillEverything(view, formwork_, formworkCut_, barCut_);
  view.setDrawFilterFlag(true);
  view.setLayerKey(L"SOURCE");
  const std::vector<DxfPair> pairs = DxfRecord(view, db_.get());
  // The mark and the version both under 70.
  const auto marker = std::find_if(pairs.begin(), pairs.end(), [](const DxfPair& pair) {
    return pair.code == 100 && pair.value == DxfPair::Value(std::wstring(L"MoRcCutView"));
  });
  ASSERT_NE(marker, pairs.end());
  ASSERT_GE(pairs.end() - marker, 3);
  EXPECT_EQ(*(marker + 1), (DxfPair{70, std::int64_t{23}}));
  EXPECT_EQ(*(marker + 2), (DxfPair{70, std::int64_t{5}}));
  for (const bool receiverFilter : {false, true}) {
    SCOPED_TRACE(receiverFilter ? "receiver filtering" : "receiver not filtering");
    MoRcCutView read;
    read.setDrawFilterFlag(receiverFilter);
    read.setLayerKey(L"RECEIVER");
    ASSERT_EQ(ReadDxf(read, pairs, db_.get()), Acad::eOk);
    ExpectSameFiledMembers(view, read);
    AcDbObjectIdArray images;
    read.formworkCutImageIds(images);
    EXPECT_EQ(images, ListOf({barCut_, formwork_})) << "the lists as they stand";
    EXPECT_EQ(read.drawFilterFlag(), receiverFilter);
    EXPECT_STREQ(read.layerKey(), L"RECEIVER");
  }
}

TEST_F(CutViewRecord, ACopyKeepsTheFiledMembersAnchorFilterAndDisplayOptions) {
  MoRcCutView source(formwork_, formworkCut_, AcDbObjectId::kNull, L"C", 4, 0.5);
  FillEverything(source, formwork_, formworkCut_, barCut_);
  source.setDrawFilterFlag(false);
  source.setLayerKey(L"KEY");
  source.setTemplateCutId(formworkCut_);
  const MoRcCutView copy(source);
  ExpectSameFiledMembers(source, copy);
  EXPECT_EQ(copy.anchorIndex(), 4);
  EXPECT_FALSE(copy.drawFilterFlag());
  EXPECT_STREQ(copy.layerKey(), L"KEY");
  EXPECT_TRUE(copy.templateCutId().isNull());
  EXPECT_TRUE(copy.sectionCutId().isNull());
}

}  // namespace cut_view_record_test

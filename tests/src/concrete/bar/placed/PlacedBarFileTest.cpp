// Drawings with placed bars in both file forms: saved and reopened, every bar comes back with
// its placement, values, texts and cut ids, its definition and its formwork cut; opened where
// the bar definition application is missing, the bars and definitions are proxies and the
// drawing saves back byte for byte (in DXF all but the CLASSES section, which lists what is
// registered where it is written). A damaged binary file's bar points the cuts it lists at
// itself once the file is read, whatever order the records came in.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/MoRcBarVertex.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "db/AcDbDatabase.h"
#include "db/file/AcDbProxyEntity.h"
#include "db/file/AcDbProxyObject.h"
#include "db/file/DrawingFiles.h"
#include "db/file/detail/DrawingFileAccess.h"
#include "db/file/detail/DrawingFileFormats.h"
#include "display/DisplayList.h"
#include "display/RecordingDraw.h"
#include "PlacedBarTestSupport.h"
#include "rx/AcRxClass.h"
#include "support/BarProxyFiles.h"
#include "support/ConcreteDrawing.h"

namespace concrete_test {
// Its own namespace: the placed-bar tests are compiled together, and their helpers share names.
namespace placed_bar_file {
namespace {

// Wide text as narrow text, letters beyond ASCII written as <hex> so that messages show them
// and comparisons tell them apart.
std::string Text(std::wstring_view text) {
  std::string out;
  for (const wchar_t c : text) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char code[16];
      std::snprintf(code, sizeof code, "<%X>", static_cast<unsigned>(c));
      out += code;
    }
  }
  return out;
}

AcDbObjectId IdOf(AcDbDatabase& database, const AcDbHandle& handle) {
  AcDbObjectId id;
  EXPECT_EQ(database.getAcDbObjectId(id, false, handle), Acad::eOk) << "no object under " << Text(handle.text());
  return id;
}

std::string Number(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

std::string PointText(double x, double y, double z) { return Number(x) + "," + Number(y) + "," + Number(z); }

// Everything a placed bar files, ids as handles, doubles exactly, one line per member (the
// draw scale is not filed).
std::string Described(const MoRcBarReference& bar) {
  AcGePoint3d at;
  bar.position(at, 0);
  AcGeVector3d x, y, z;
  bar.getAxes(x, y, z, 0);
  std::string out = "version " + std::to_string(bar.classVersion()) + "\nat " + PointText(at.x, at.y, at.z) +
                    "\nshort values " + std::to_string(bar.shortValue1()) + " " + std::to_string(bar.shortValue2()) +
                    "\naxes " + PointText(x.x, x.y, x.z) + " " + PointText(y.x, y.y, y.z) + " " +
                    PointText(z.x, z.y, z.z) + "\ndefinition " +
                    Text(bar.definitionId().handle().text()) + "\nowner cut " +
                    Text(bar.ownerCutId().handle().text()) + "\nvalues";
  for (const double value : ValuesOf(bar)) out += " " + Number(value);
  out += "\ncuts";
  if (const AcDbObjectIdArray* cuts = bar.cutIds(); cuts != nullptr) {
    for (int i = 0; i < cuts->length(); ++i) out += " " + Text((*cuts)[i].handle().text());
  }
  return out + "\ntexts \"" + Text(bar.firstText()) + "\" \"" + Text(bar.secondText()) + "\"\n";
}

// What the screen shows of a recording: one line per display item, its coordinates to a
// millionth (an arc through three points and the same arc by its centre show alike).
std::vector<std::string> Shown(const cadhost::gi::RecordingDraw& recording, AcDbDatabase* database) {
  cadhost::gi::DisplayList list;
  cadhost::gi::appendDisplayItems(recording.primitives(), database, list);
  std::vector<std::string> out;
  for (const cadhost::gi::DisplayItem& item : list.items) {
    char line[256];
    std::string text = std::to_string(static_cast<int>(item.kind));
    for (const AcGePoint3d& p : item.points) {
      std::snprintf(line, sizeof line, " (%.6f,%.6f,%.6f)", p.x, p.y, p.z);
      text += line;
    }
    std::snprintf(line, sizeof line, " c=(%.6f,%.6f) r=%.6f a=%.6f..%.6f closed=%d filled=%d color=%u marker=%lld",
                  item.center.x, item.center.y, item.radius, item.startAngle, item.endAngle, item.closed ? 1 : 0,
                  item.filled ? 1 : 0, static_cast<unsigned>(item.rgb), static_cast<long long>(item.marker));
    out.push_back(text + line);
  }
  return out;
}

// One bar of the drawing: what it is made from.
struct BarRecipe {
  int definition;  // index into the drawing's definitions
  AcGePoint3d insertion;
  AcGeVector3d xDirection;
  AcGeVector3d yDirection;
  std::vector<double> values;
  const wchar_t* firstText;
  const wchar_t* secondText;
  Adesk::Int16 shortValues[2];
  int cuts;  // bar cuts made of it and listed as its cut ids
};

// What the drawing holds, by handle.
struct SavedDrawing {
  std::vector<AcDbHandle> definitions;
  AcDbHandle formworkCut;
  std::vector<AcDbHandle> bars;
  std::vector<std::string> described;  // each bar as Described gave it before the save
};

class PlacedBarFile : public ConcreteDrawing {
 protected:
  // A definition through the points, filed under the position number; the vertex at
  // `arcStart` (when not -1) begins an arc through the next vertex to the one after.
  AcDbObjectId addShapedDefinition(int number, const std::vector<AcGePoint3d>& points, int arcStart = -1) {
    MoRcBarVertexArray vertices;
    for (std::size_t i = 0; i < points.size(); ++i) {
      vertices.append(new MoRcBarVertex(points[i], AcGeVector3d::kIdentity, 0.0,
                                        /*arcStart=*/static_cast<int>(i) == arcStart, /*secondFlag=*/false, 0.0, 0.0));
    }
    const BarEnd plainEnd;
    const std::wstring key = std::to_wstring(number);
    auto* definition = new MoRcBarDefinition(
        &vertices, AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, AcGeVector3d(), AcGeVector3d(), &plainEnd,
        &plainEnd, /*firstDirectionValue=*/0.0, /*secondDirectionValue=*/0.0, /*diameter=*/12.0, L"12 505,S220",
        /*totalLengthStep=*/0.001, /*endLengthStep=*/5.0, /*segmentLengthStep=*/5.0, key.c_str(),
        /*shapeNumber=*/0, AcDbObjectId(), /*shapeCode=*/-1, /*shapeFlag=*/Adesk::kTrue, /*segmentRounding=*/-1,
        /*surplusMode=*/0, L"L;1", /*minBendFactorThin=*/4.0, /*minBendFactorThick=*/7.0);
    return fileDefinition(definition);
  }

  // Three definitions (straight, L-shaped, with an arc), a formwork with a cut and a cut view,
  // and four placed bars in the cut that differ in every filed member.
  SavedDrawing build() {
    const AcDbObjectId definitions[] = {
        addDefinition(1),
        addShapedDefinition(2, {{0, 0, 0}, {400, 0, 0}, {400, 150, 0}}),
        addShapedDefinition(3, {{0, 0, 0}, {100, 0, 0}, {150, 50, 0}, {200, 0, 0}}, /*arcStart=*/1)};
    const AcDbObjectId formwork = addFormwork();
    const AcDbObjectId cut = addFormworkCut(formwork);
    const AcDbObjectId view = addCutView(formwork);
    const BarRecipe recipes[] = {
        {0, {0, 0, 0}, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, {}, L"", L"", {1, 1}, 0},
        {1, {120.5, -40.25, 0}, {0, 1, 0}, {-1, 0, 0}, {25, 400, 150, 35}, L"T1", L"unten", {2, 7}, 1},
        {2, {300, 75, 12.5}, {1, 1, 0}, {-1, 1, 0}, {10, 100, 0.1, 78.53981633974483, 10}, L"B\u00FCgel \u010D", L"",
         {1, 0}, 2},
        {1, {-250, 10, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 1.0 / 3.0, 2.0 / 3.0, 0}, L"", L"second only", {0, -3}, 0},
    };
    SavedDrawing saved;
    for (const AcDbObjectId& definition : definitions) saved.definitions.push_back(definition.handle());
    saved.formworkCut = cut.handle();
    for (const BarRecipe& recipe : recipes) {
      const AcGeDoubleArray values = Values(recipe.values);
      auto* made = new MoRcBarReference(recipe.insertion, recipe.xDirection, recipe.yDirection, AcGeVector3d::kZAxis,
                                        cut, definitions[recipe.definition], recipe.values.empty() ? nullptr : &values,
                                        /*scale=*/1.0);
      made->setFirstText(recipe.firstText);
      made->setSecondText(recipe.secondText);
      made->setShortValues(recipe.shortValues[0], recipe.shortValues[1]);
      const AcDbObjectId bar = appendToModelSpace(made);
      {
        OpenedObject<MoRcFormworkCut> owner(cut, AcDb::kForWrite);
        EXPECT_EQ(owner->appendBarReference(bar), Acad::eOk);
      }
      for (int i = 0; i < recipe.cuts; ++i) {
        const AcDbObjectId barCut = addBarCut(view, bar);
        OpenedObject<MoRcBarReference> opened(bar, AcDb::kForWrite);
        EXPECT_TRUE(opened->addCutId(barCut));
      }
      OpenedObject<MoRcBarReference> opened(bar, AcDb::kForRead);
      saved.bars.push_back(bar.handle());
      saved.described.push_back(Described(*opened));
    }
    return saved;
  }

  // The reopened drawing holds the same bars, their definitions list the formwork cut as an
  // owner, and the cut lists the bars in their order.
  static void expectSameDrawing(AcDbDatabase& reopened, const SavedDrawing& saved) {
    for (std::size_t i = 0; i < saved.bars.size(); ++i) {
      SCOPED_TRACE("bar " + std::to_string(i));
      OpenedObject<MoRcBarReference> bar(IdOf(reopened, saved.bars[i]), AcDb::kForRead);
      ASSERT_TRUE(bar) << bar.status();
      EXPECT_EQ(Described(*bar), saved.described[i]);
    }
    const AcDbObjectId cut = IdOf(reopened, saved.formworkCut);
    for (const AcDbHandle& handle : saved.definitions) {
      OpenedObject<MoRcBarDefinition> definition(IdOf(reopened, handle), AcDb::kForRead);
      ASSERT_TRUE(definition) << definition.status();
      AcDbObjectIdArray owners;
      EXPECT_EQ(definition->getOwners(owners), Acad::eOk);
      EXPECT_TRUE(owners.contains(cut)) << "definition " << Text(handle.text());
    }
    OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForRead);
    ASSERT_TRUE(opened) << opened.status();
    AcDbObjectIdArray listed;
    opened->getBarReferences(listed);
    std::vector<AcDbHandle> handles;
    for (int i = 0; i < listed.length(); ++i) handles.push_back(listed[i].handle());
    EXPECT_EQ(handles, saved.bars);
  }
};

TEST_F(PlacedBarFile, BothFormsReopenWithTheSameBarsDefinitionsAndCut) {
  const SavedDrawing saved = build();
  for (const DrawingForm form : {DrawingForm::kDxf, DrawingForm::kBinary}) {
    SCOPED_TRACE(FormName(form));
    const std::string file = SavedFile(*db_, form);
    AcDbDatabase reopened(false);
    ReopenFile(reopened, file, form);
    acdbHostApplicationServices()->setWorkingDatabase(&reopened);
    expectSameDrawing(reopened, saved);
    EXPECT_EQ(SavedFile(reopened, form), file) << "the reopened drawing saves to the same file";
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
}

TEST_F(PlacedBarFile, WithoutTheBarApplicationTheBarsAreProxiesThatSaveBackUnchanged) {
  const SavedDrawing saved = build();
  for (const DrawingForm form : {DrawingForm::kDxf, DrawingForm::kBinary}) {
    SCOPED_TRACE(FormName(form));
    const std::string file = SavedFile(*db_, form);
    std::string savedBack;
    {
      const BarApplicationMissing missing;
      AcDbDatabase reopened(false);
      ReopenFile(reopened, file, form);
      acdbHostApplicationServices()->setWorkingDatabase(&reopened);
      for (const AcDbHandle& handle : saved.bars) {
        OpenedObject<AcDbProxyEntity> proxy(IdOf(reopened, handle), AcDb::kForRead);
        ASSERT_TRUE(proxy) << "bar " << Text(handle.text()) << ": " << proxy.status();
        EXPECT_STREQ(proxy->originalClassName(), L"MoRcBarReference");
        EXPECT_STREQ(proxy->originalDxfName(), L"MORCBARREFERENCE");
        EXPECT_EQ(proxy->proxyFlags(), MoRcBarReference::kProxyFlags);
      }
      for (const AcDbHandle& handle : saved.definitions) {
        OpenedObject<AcDbProxyObject> proxy(IdOf(reopened, handle), AcDb::kForRead);
        ASSERT_TRUE(proxy) << "definition " << Text(handle.text()) << ": " << proxy.status();
        EXPECT_STREQ(proxy->originalClassName(), L"MoRcBarDefinition");
      }
      savedBack = SavedFile(reopened, form);
      acdbHostApplicationServices()->setWorkingDatabase(db_.get());
    }
    if (form == DrawingForm::kBinary) {
      EXPECT_EQ(savedBack, file);
    } else {
      // The CLASSES section lists what is registered where the file is written: the classes
      // of the missing application come last, marked as proxies, with their instance counts.
      EXPECT_EQ(WithoutClassesSection(savedBack), WithoutClassesSection(file));
      EXPECT_NE(savedBack.find("  1\nMORCBARREFERENCE\n  2\nMoRcBarReference\n  3\nMoRcBarReference\n 90\n125\n"
                               " 91\n4\n280\n1\n281\n1\n"),
                std::string::npos);
    }

    // With the application back, the file the proxies wrote holds the bars as they were.
    AcDbDatabase again(false);
    ReopenFile(again, savedBack, form);
    acdbHostApplicationServices()->setWorkingDatabase(&again);
    expectSameDrawing(again, saved);
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
}

// A bar opened where its application is missing draws, as a proxy, what the bar drew into its
// proxy graphics when the drawing was saved (its definition at its place).
TEST_F(PlacedBarFile, AProxyBarDrawsWhatTheBarRecordedForIt) {
  const SavedDrawing saved = build();
  std::vector<std::vector<std::string>> recorded;
  for (const AcDbHandle& handle : saved.bars) {
    OpenedObject<MoRcBarReference> bar(IdOf(*db_, handle), AcDb::kForRead);
    ASSERT_TRUE(bar) << bar.status();
    cadhost::gi::RecordingDraw recording(db_.get());
    recording.setRegenType(kAcGiSaveWorldDrawForProxy);
    recording.beginEntity(bar.get());
    bar->saveAs(recording.worldDraw(), AcDb::kR13Save);
    recorded.push_back(Shown(recording, db_.get()));
    EXPECT_FALSE(recorded.back().empty()) << "bar " << Text(handle.text());
  }
  for (const DrawingForm form : {DrawingForm::kDxf, DrawingForm::kBinary}) {
    SCOPED_TRACE(FormName(form));
    const std::string file = SavedFile(*db_, form);
    const BarApplicationMissing missing;
    AcDbDatabase reopened(false);
    ReopenFile(reopened, file, form);
    for (std::size_t i = 0; i < saved.bars.size(); ++i) {
      SCOPED_TRACE("bar " + std::to_string(i));
      OpenedObject<AcDbProxyEntity> proxy(IdOf(reopened, saved.bars[i]), AcDb::kForRead);
      ASSERT_TRUE(proxy) << proxy.status();
      cadhost::gi::RecordingDraw recording(&reopened);
      recording.beginEntity(proxy.get());
      proxy->worldDraw(recording.worldDraw());
      EXPECT_EQ(Shown(recording, &reopened), recorded[i]);
    }
  }
}

// A binary drawing whose placed bar's record stands under another handle than every link names
// (a damaged file): the bar lists a bar cut that names a handle no record holds. Once the file
// is read whole the bar points the cut at itself, as it does whenever it closes changed; before,
// its close after its own record did so only when the cut's record came first, and saved (in
// handle order, the bar now after the cut) and opened again the drawing named another bar.
TEST_F(PlacedBarFile, ABarPointsTheCutsItListsAtItselfOnceTheFileIsRead) {
  const AcDbObjectId definition = addDefinition(1);
  const AcDbObjectId formwork = addFormwork();
  const AcDbObjectId formworkCut = addFormworkCut(formwork);
  const AcDbObjectId bar = addPlacedBar(definition, formworkCut);
  const AcDbObjectId cut = addBarCut(addCutView(formwork), bar);
  {
    OpenedObject<MoRcBarReference> opened(bar, AcDb::kForWrite);
    ASSERT_TRUE(opened) << opened.status();
    ASSERT_TRUE(opened->addCutId(cut));
  }
  ASSERT_LT(bar.handle().value(), cut.handle().value()) << "the bar's record comes first";
  std::string file = SavedFile(*db_, DrawingForm::kBinary);
  // The bar's record: UInt64 handle, UInt8 flags, UInt32 length, then its class name (UInt32
  // count and UTF-16 units).
  std::string className = {16, 0, 0, 0};
  for (const char c : std::string("MoRcBarReference")) className += {c, '\0'};
  const std::size_t record = file.rfind(className);  // after the class list's entry
  ASSERT_NE(record, std::string::npos);
  const std::size_t handleAt = record - 4 - 1 - 8;
  ASSERT_EQ(static_cast<std::uint8_t>(file[handleAt]), bar.handle().value() & 0xFF);
  constexpr std::uint64_t kMoved = 0x80000000000000;
  file[handleAt + 6] = static_cast<char>(kMoved >> 48);  // the checksums are not compared below
  const AcDbHandle moved(bar.handle().value() | kMoved);

  AcDbDatabase opened;
  acdbHostApplicationServices()->setWorkingDatabase(&opened);
  {
    AcDbDatabase fresh(false);
    std::wstring error;
    ASSERT_EQ(cadhost::db::file::detail::readBinaryDrawingUnverified(file, fresh, error), Acad::eOk) << Text(error);
    AcDbDrawingFileAccess::replaceContents(opened, fresh);
  }
  {
    OpenedObject<MoRcBarCut> reopenedCut(IdOf(opened, cut.handle()), AcDb::kForRead);
    ASSERT_TRUE(reopenedCut) << reopenedCut.status();
    EXPECT_EQ(Text(reopenedCut->barReferenceId().handle().text()), Text(moved.text()));
  }
  for (const DrawingForm form : {DrawingForm::kDxf, DrawingForm::kBinary}) {
    SCOPED_TRACE(FormName(form));
    const std::string first = SavedFile(opened, form);
    AcDbDatabase again(false);
    acdbHostApplicationServices()->setWorkingDatabase(&again);
    ReopenFile(again, first, form);
    EXPECT_TRUE(SavedFile(again, form) == first) << "opened again, the drawing saves other bytes";
    acdbHostApplicationServices()->setWorkingDatabase(&opened);
  }
  acdbHostApplicationServices()->setWorkingDatabase(db_.get());
}

// Two bars that list the same bar cut (a damaged file): the bar of the lower handle owns it in
// both forms, whatever order each form reads their records in. The binary form reads them in
// handle order; DXF reads model space before paper space, so the bar of the lower handle, in
// paper space, comes last there. Before, the bar whose record came last took the cut, and the
// forms named different bars.
TEST_F(PlacedBarFile, TwoBarsThatListTheSameCutGiveItTheSameOwnerInBothForms) {
  const AcDbObjectId definition = addDefinition(1);
  const AcDbObjectId formwork = addFormwork();
  const AcDbObjectId formworkCut = addFormworkCut(formwork);
  AcDbObjectId first;
  ASSERT_EQ(AppendToBlock(db_.get(), L"*Paper_Space",
                          new MoRcBarReference(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                               AcGeVector3d::kZAxis, formworkCut, definition, nullptr, 1.0),
                          first, /*ownEntity=*/true),
            Acad::eOk);
  const AcDbObjectId second = addPlacedBar(definition, formworkCut);
  ASSERT_LT(first.handle().value(), second.handle().value());
  const AcDbObjectId cut = addBarCut(addCutView(formwork), second);
  for (const AcDbObjectId& bar : {first, second}) {
    OpenedObject<MoRcBarReference> opened(bar, AcDb::kForWrite);
    ASSERT_TRUE(opened) << opened.status();
    opened->addCutId(cut);
  }
  // Each form's file opened: the cut's bar, and the drawing saved in the other form and opened again.
  std::vector<std::string> owners;
  for (const DrawingForm form : {DrawingForm::kDxf, DrawingForm::kBinary}) {
    SCOPED_TRACE(FormName(form));
    const std::string file = SavedFile(*db_, form);
    AcDbDatabase opened(false);
    acdbHostApplicationServices()->setWorkingDatabase(&opened);
    ReopenFile(opened, file, form);
    {
      OpenedObject<MoRcBarCut> reopenedCut(IdOf(opened, cut.handle()), AcDb::kForRead);
      ASSERT_TRUE(reopenedCut) << reopenedCut.status();
      owners.push_back(Text(reopenedCut->barReferenceId().handle().text()));
    }
    for (const DrawingForm other : {DrawingForm::kDxf, DrawingForm::kBinary}) {
      const std::string saved = SavedFile(opened, other);
      AcDbDatabase again(false);
      acdbHostApplicationServices()->setWorkingDatabase(&again);
      ReopenFile(again, saved, other);
      EXPECT_TRUE(SavedFile(again, other) == saved) << "saved as " << FormName(other) << ", opened again, other bytes";
      acdbHostApplicationServices()->setWorkingDatabase(&opened);
    }
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
  EXPECT_EQ(owners, (std::vector<std::string>{Text(first.handle().text()), Text(first.handle().text())}));
}

}  // namespace
}  // namespace placed_bar_file
}  // namespace concrete_test

// The row-description dialog (template 136) and the bodies of its exports, driven by the drawing script's
// UI items: its first showing without registry settings, the distance choice the registry gives,
// the options of a re-created dimension, a radial segment, hiding, the layer dialog's names
// against the block's 60-character fields, and the bar-drawing settings reached with and without
// the dialog.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "common/units/SettingsAccess.h"
#include "common/wrappers/FqRegistry.h"
#include "dialogs/DescRowDial.h"
#include "interfaces/DescriptionDialogs.h"
#include "interfaces/settings/FQDataBarDraw.h"
#include "src/dialogs/DialogHomeTestSupport.h"
#include "ui/Window.h"

namespace desc_row_dial_test {

using Registry = CDescRowDial::Registry;

// What the dialog's callback saw: the creator's pointer and the block each time.
struct ChangeRecord {
  int calls = 0;
  void* lastUserData = nullptr;
  std::wstring text1 = L"&B x";
};

bool RecordChange(wchar_t* text1, wchar_t* text2, void* userData, RowDescParams* /*params*/) {
  auto* record = static_cast<ChangeRecord*>(userData);
  ++record->calls;
  record->lastUserData = userData;
  std::wcscpy(text1, record->text1.c_str());
  std::wcscpy(text2, L"");
  return true;
}

class DescRowDialTest : public dialogs_test::DialogHomeTest {
 protected:
  void SetUp() override {
    DialogHomeTest::SetUp();
    ASSERT_TRUE(concrete_);
    concrete_.procedure<void()>("StandInClearCalls")();
    params_.itemNumber = 12;
    params_.keepBitmapType = true;
    params_.keepDistType = true;
    params_.onChange = &RecordChange;
    params_.userData = &record_;
    params_.dialogOpen = true;
    params_.documentWindow = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x10100));
  }
  void TearDown() override {
    EndModelessDialog(ModelessKind::kRowDescription);
    DeleteWindowlessModelessDialog(ModelessKind::kRowDescription);
    DialogHomeTest::TearDown();
  }
  CDescRowDial* Open() {
    const bool made = CreateModelessDialog(
        ModelessKind::kRowDescription, cadhost::ui::mainWindow(),
        [this](CWnd* parent, std::unique_ptr<CResourceFqr> scope) -> ModelessDialog* {
          auto* dialog = new CDescRowDial(parent, std::move(scope), &params_);
          if (dialog->m_hWnd != nullptr) return dialog;
          delete dialog;
          return nullptr;
        });
    return made ? OpenRowDialog() : nullptr;
  }
  static DWORD StoredDword(const wchar_t* name) {
    FqRegistry registry(0, FqRegistry::kModuleFileName);
    DWORD value = 99;
    if (registry.open(Registry::kApplication, Registry::kKey) > 0) registry.getDword(name, &value);
    return value;
  }
  std::vector<std::wstring> ConcreteCalls() {
    std::vector<std::wstring> calls;
    const int count = concrete_.procedure<int()>("StandInCallCount")();
    for (int i = 0; i < count; ++i) calls.emplace_back(concrete_.procedure<const wchar_t*(int)>("StandInCall")(i));
    return calls;
  }
  void AppendLayer(short kind, const std::wstring& name) {
    layers_.procedure<void(short)>("StandInClearKindLayers")(kind);
    layers_.procedure<void(short, const wchar_t*)>("StandInAppendKindLayer")(kind, name.c_str());
  }

  testing_support::LoadedModule concrete_{L"MoRcConcrete.dll"};
  ChangeRecord record_;
  RowDescParams params_;
};

TEST_F(DescRowDialTest, FirstShowingWithoutSettingsAsTheGoldenSnapshotShowsIt) {
  CDescRowDial* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  ExpectGolden(dialog->m_hWnd, "CDescRowDial");
  CString caption;
  dialog->GetWindowText(caption);
  EXPECT_EQ(std::wstring(caption.GetString()), L"Řada prutů - položka č. 12");
  // Picture 143, "Střední", nothing suppressed, no folding; applied into the block at once.
  EXPECT_EQ(params_.bitmapType, 2);
  EXPECT_EQ(params_.distType, 1);
  EXPECT_FALSE(params_.suppressFirst);
  EXPECT_FALSE(params_.suppressLast);
  EXPECT_FALSE(params_.droopBar);
  EXPECT_TRUE(params_.changed);
  EXPECT_EQ(dialog->IsDlgButtonChecked(CDescRowDial::kPicture2), BST_CHECKED);
  EXPECT_EQ(dialog->IsDlgButtonChecked(CDescRowDial::kDistanceMiddle), BST_CHECKED);
  EXPECT_EQ(dialog->IsDlgButtonChecked(CDescRowDial::kDroop), BST_UNCHECKED);
  // Straight segment: the pictures offered, the distances not.
  EXPECT_TRUE(dialog->GetDlgItem(CDescRowDial::kPicture0)->IsWindowEnabled());
  EXPECT_FALSE(dialog->GetDlgItem(CDescRowDial::kDistanceMiddle)->IsWindowEnabled());
  // The empty layer names came from the layer standard.
  EXPECT_EQ(std::wstring(params_.bubbleLayer), L"RC_ODKAZ");
  EXPECT_EQ(std::wstring(params_.leaderLayer), L"RC_ODKAZ");
  EXPECT_EQ(std::wstring(params_.numberLayer), L"RC_POZICE");
  EXPECT_EQ(std::wstring(params_.textLayer), L"RC_TEXT");
  EXPECT_NE(params_.dimensionLayer[0], L'\0');
  EXPECT_GT(record_.calls, 0);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(DescRowDialTest, ReCreationShowsTheOldDimensionsOptionsAndWritesItsRowStyle) {
  FQDataBarDraw* barDraw = CurrentDataBarDraw();
  ASSERT_NE(barDraw, nullptr);
  barDraw->rowStyle = 0;
  params_.takeOptions = true;
  params_.suppressFirst = true;
  params_.suppressLast = false;
  params_.distType = 2;
  params_.bitmapType = 0;
  params_.rowStyle = 8;
  CDescRowDial* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(barDraw->rowStyle, 8);
  EXPECT_EQ(dialog->IsDlgButtonChecked(CDescRowDial::kSuppressFirst), BST_CHECKED);
  EXPECT_EQ(dialog->IsDlgButtonChecked(CDescRowDial::kPicture0), BST_CHECKED);
  EXPECT_EQ(params_.bitmapType, 0);
  EXPECT_EQ(params_.distType, 2);
  // Row style 8 offers the folding.
  EXPECT_TRUE(dialog->GetDlgItem(CDescRowDial::kDroop)->IsWindowEnabled());
  RunScript({L"::check 136 1091 1", L"1,1"});
  EXPECT_TRUE(params_.droopBar);
}

TEST_F(DescRowDialTest, ARadialSegmentOffersTheDistancesAndIconsInThePicturesPlaces) {
  params_.radialRow = true;
  CDescRowDial* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->picturesOffered());
  EXPECT_EQ(params_.bitmapType, -1);
  EXPECT_TRUE(dialog->GetDlgItem(CDescRowDial::kDistanceMinimal)->IsWindowEnabled());
  EXPECT_TRUE(dialog->GetDlgItem(CDescRowDial::kDistanceGroup)->IsWindowEnabled());
  for (const int id : {CDescRowDial::kIcon0, CDescRowDial::kIcon1, CDescRowDial::kIcon2}) {
    CWnd* icon = dialog->GetDlgItem(id);
    ASSERT_NE(icon, nullptr) << id;
    EXPECT_FALSE(icon->IsWindowEnabled());
    EXPECT_NE(icon->GetIcon(TRUE), nullptr);
  }
  // The next segment is straight: the refresh swaps what is enabled.
  params_.radialRow = false;
  UpdateRowDialog();
  EXPECT_FALSE(dialog->GetDlgItem(CDescRowDial::kDistanceMinimal)->IsWindowEnabled());
}

TEST_F(DescRowDialTest, HidingEndsTheDialogAndKeepsItsChoices) {
  ASSERT_NE(Open(), nullptr);
  RunScript({L"::check 136 1063 1", L"::click 136 1081", L"::click 136 1087", L"1,1"});
  EXPECT_EQ(CurrentModelessDialog(ModelessKind::kRowDescription), nullptr);
  EXPECT_FALSE(params_.dialogOpen) << "cleared from the dialog's side";
  EXPECT_TRUE(params_.suppressFirst);
  EXPECT_EQ(params_.bitmapType, 0);
  EXPECT_EQ(StoredDword(Registry::kSuppressFirst), 1u);
  EXPECT_EQ(StoredDword(Registry::kDistType), 1u);
  EXPECT_EQ(StoredDword(Registry::kBitmapType), 0u);
  // The exports that need an open dialog answer so.
  EXPECT_FALSE(CompleteRowDialogLayers());
}

// Where the distances are measured, as the showing reads it: the middle without the key (the
// first showing on a machine), the nearer ends from a key that lacks the value, else the value.
TEST_F(DescRowDialTest, TheDistanceChoiceShownComesFromTheKey) {
  const struct {
    const char* name;
    bool key;
    bool holdsDistance;
    int shown;
    int radio;
  } cases[] = {
      {"no key", false, false, 1, CDescRowDial::kDistanceMiddle},
      {"a key without the value", true, false, 0, CDescRowDial::kDistanceMinimal},
      {"a key with the value", true, true, 2, CDescRowDial::kDistanceMaximal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      FqRegistry registry(0, FqRegistry::kModuleFileName);
      ASSERT_GT(registry.open(Registry::kApplication, Registry::kKey), 0);
      registry.procedures().DeleteFqKey(Registry::kApplication, Registry::kKey);
      if (c.key) {
        ASSERT_TRUE(registry.setDword(Registry::kSuppressFirst, 0));
      }
      if (c.holdsDistance) {
        ASSERT_TRUE(registry.setDword(Registry::kDistType, 2));
      }
      registry.close();
    }
    CDescRowDial* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(params_.distType, c.shown);
    EXPECT_EQ(dialog->IsDlgButtonChecked(c.radio), BST_CHECKED);
    EXPECT_EQ(params_.bitmapType, 2) << "the pictures' default stays";
    EndModelessDialog(ModelessKind::kRowDescription);
    DeleteWindowlessModelessDialog(ModelessKind::kRowDescription);
    EXPECT_EQ(StoredDword(Registry::kDistType), static_cast<DWORD>(c.shown)) << "written back as shown";
  }
}

// The layer dialog writes names of up to 99 characters; the block holds 59. A longer name is not
// taken (message 5630, the old name kept), nothing beyond the field is written, and the callback
// that follows still reaches the creator.
TEST_F(DescRowDialTest, LayerNamesLongerThanTheBlockHoldsAreNotTaken) {
  const struct {
    const char* name;
    std::size_t length;
    bool taken;
  } cases[] = {
      {"59 characters fit", 59, true},
      {"60 characters", 60, false},
      {"99 characters", 99, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetUi();
    params_ = RowDescParams();
    params_.onChange = &RecordChange;
    params_.userData = &record_;
    params_.itemNumber = 12;
    CDescRowDial* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    const std::wstring before = params_.dimensionLayer;
    const std::wstring chosen(c.length, L'D');
    AppendLayer(12, chosen);
    record_.calls = 0;
    const std::size_t boxesBefore = BoxTexts().size();
    RunScript({L"::click 136 1056", L"::click 133 1", L"1,1"});
    EXPECT_EQ(std::wstring(params_.dimensionLayer), c.taken ? chosen : before);
    EXPECT_EQ(params_.onChange, &RecordChange);
    EXPECT_EQ(params_.userData, &record_);
    EXPECT_GT(record_.calls, 0) << "the refresh called back";
    EXPECT_EQ(record_.lastUserData, &record_);
    const std::vector<std::wstring> boxes = BoxTexts();
    EXPECT_EQ(boxes.size() - boxesBefore, c.taken ? 0u : 1u);
    if (!c.taken && !boxes.empty()) {
      EXPECT_EQ(boxes.back(), Message(5630));
    }
    EndModelessDialog(ModelessKind::kRowDescription);
    layers_.procedure<void()>("StandInResetStandard")();
  }
}

TEST_F(DescRowDialTest, ADefaultLayerNameTooLongForTheBlockStaysEmpty) {
  AppendLayer(7, std::wstring(80, L'N'));
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(params_.numberLayer[0], L'\0');
  EXPECT_EQ(std::wstring(params_.textLayer), L"RC_TEXT");
  ASSERT_FALSE(BoxTexts().empty());
  EXPECT_EQ(BoxTexts().front(), Message(5630));
}

TEST_F(DescRowDialTest, BarDrawingSettingsWithAndWithoutTheDialog) {
  // No dialog open (hidden by the user): the settings dialog runs alone.
  RunBarDrawingSettings();
  EXPECT_EQ(ConcreteCalls(), std::vector<std::wstring>{L"BarDrawDlgEx(1)"});
  EXPECT_TRUE(BoxTexts().empty());
  // With the dialog: the settings dialog, then the preview and an apply.
  ASSERT_NE(Open(), nullptr);
  params_.changed = false;
  RunBarDrawingSettings();
  EXPECT_EQ(ConcreteCalls().size(), 2u);
  EXPECT_TRUE(params_.changed);
}

}  // namespace desc_row_dial_test

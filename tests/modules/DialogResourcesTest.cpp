// The resource library of the dialog library, MoShDescription.fqr, as built: each template the
// dialogs load carries the controls they name, and the icons, bitmaps, cursor and preview
// texts they take are there.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "interfaces/DescriptionDialogs.h"
#include "support/LoadedModule.h"
#include "win/ResourceLibraryFormat.h"
#include "win/WinHost.h"

namespace dialog_resources_test {

using cadhost::win::DialogControlKind;
using cadhost::win::ImageKind;

// Reads the built dialog resource library as raw bytes and looks up its contents by id, without
// opening a dialog. The first test compares each template with a table row and checks the layout
// of its controls, then checks the wording of one question. The second looks up pictures and
// strings in the same bytes. Both first load the module and stop if it or its bytes are missing,
// since every later lookup reads them.
TEST(DialogResources, EachTemplateCarriesTheControlsItsDialogNames) {
  const testing_support::LoadedModule library(description_dialogs::kDialogResourcesFileName);
  ASSERT_TRUE(library);
  const std::vector<std::uint8_t>* bytes = cadhost::win::resourceBytes(library.handle());
  ASSERT_NE(bytes, nullptr);
  struct Case {
    std::uint32_t id;
    std::wstring caption;
    // Compared as a set, so the order written in a row does not matter.
    std::vector<int> controls;
  };
  const Case cases[] = {
      {129, L"Kreslení popisů položek >> jednotlivě", {1019, 1089, 1090, 1000, 1023, 1088, 1001}},
      {131, L"Automatický popis prutů",
       {1004, 1005, 1006, 1007, 1008, 1039, 1009, 1074, 1091, 1090, 1010, 1014, 1011, 1012, 1013, 1015, 1017, 1, 2,
        1001}},
      {132, L"Hladiny pro popis", {1036, 1033, 1087, 1088, 1042, 1026, 1038, 1035, 1, 2, 1053}},
      {133, L"Hladiny pro popis", {1036, 1033, 1087, 1088, 1042, 1026, 1038, 1035, 1032, 1028, 1, 2, 1053}},
      {134, L"Výběr položky", {1052, 1, 2, 1053}},
      {136, L"Řada prutů - položka č. X",
       {1081, 1080, 1083, 1059, 1060, 1061, 1063, 1064, 1091, 1090, 1078, 1033, 1055, 1056, 1087, 1053, 1082}},
      {142, L"VELKOR-B", {1, 2}},
      {143, L"Kreslení popisů položek >> jednotlivě", {1019, 1000, 1023, 1, 2, 1001}},
      {173, L"Změna obsahu popisu - položka č. X", {1091, 1, 2, 9}},
      {1094, L"Hladiny pro popis", {1093, 1092, 1, 2, 1053}},
      {1095, L"Popis prutů", {1019, 1000, 1023, 1088, 1001}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const auto found = cadhost::win::findDialogTemplate(*bytes, c.id);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->caption, c.caption);
    std::set<int> ids;
    int defaults = 0;
    for (const auto& control : found->controls) {
      // The id -1 may occur on several controls, so it stays out of both the duplicate check and
      // the compared set.
      if (control.id != -1) {
        EXPECT_TRUE(ids.insert(control.id).second) << "control " << control.id << " twice";
      }
      defaults += control.isDefault ? 1 : 0;
      EXPECT_LE(control.x + control.width, found->width) << control.id;
      // A drop-down combo box's height holds its open list, which may reach past the dialog.
      const int closedHeight = control.kind == DialogControlKind::kCombo ? 12 : control.height;
      // A combo at y 100 with a height of 60 counts as ending at 112, so it fits a dialog 120
      // high.
      EXPECT_LE(control.y + closedHeight, found->height) << control.id;
    }
    // Equality works both ways: a control added to a template fails here until its id is in the
    // row, just as a missing one does.
    EXPECT_EQ(ids, std::set<int>(c.controls.begin(), c.controls.end()));
    // A template may have no default button, but not two.
    EXPECT_LE(defaults, 1);
  }
  // The question's text and answers as the row description asks it.
  const auto question = cadhost::win::findDialogTemplate(*bytes, 142);
  ASSERT_TRUE(question.has_value());
  std::vector<std::wstring> texts;
  // Texts are taken in template order, so the comparison fixes the order too. The row for 142
  // lists only ids 1 and 2, yet three texts are expected: the question sits in a control with id
  // -1.
  for (const auto& control : question->controls) texts.push_back(control.text);
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"Zvýrazněné pruty popsat jako řadu ?", L"&ANO", L"&NE"}));
}

TEST(DialogResources, ThePicturesAndPreviewTextsAreThere) {
  const testing_support::LoadedModule library(description_dialogs::kDialogResourcesFileName);
  ASSERT_TRUE(library);
  const std::vector<std::uint8_t>* bytes = cadhost::win::resourceBytes(library.handle());
  ASSERT_NE(bytes, nullptr);
  for (const std::uint32_t id : {130u, 177u, 178u, 179u}) {
    EXPECT_TRUE(cadhost::win::findResourceImage(*bytes, ImageKind::kIcon, id)) << "icon " << id;
  }
  // Both ends are included, nine bitmaps in all. Some of these numbers also name dialog templates,
  // such as 136 and 142; ids are separate for each resource type.
  for (std::uint32_t id = 135; id <= 143; ++id) {
    EXPECT_TRUE(cadhost::win::findResourceImage(*bytes, ImageKind::kBitmap, id)) << "bitmap " << id;
  }
  EXPECT_TRUE(cadhost::win::findResourceImage(*bytes, ImageKind::kCursor, 1001));
  for (const std::uint32_t id : {6630u, 6631u}) {
    const auto text = cadhost::win::findResourceString(*bytes, id);
    // Stops before the dereference below when the string is absent.
    ASSERT_TRUE(text) << id;
    EXPECT_FALSE(text->empty());
  }
}

}  // namespace dialog_resources_test

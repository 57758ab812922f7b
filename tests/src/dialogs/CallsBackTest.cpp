// The calls back into the application: bound by name per call, the application's reference
// given back, and a missing application or export shown as its message without owner.
#include <gtest/gtest.h>

#include "dialogs/CallsBack.h"
#include "interfaces/DescriptionDialogs.h"
#include "src/dialogs/DialogsTestSupport.h"
#include "support/LoadedModule.h"

namespace calls_back_test {

using dialogs_test::DialogsTest;
namespace dialogs = description_dialogs;

TEST_F(DialogsTest, CallsBackShowTheirMessageWhenTheApplicationOrExportIsMissing) {
  // Holding the module here keeps it loaded for the whole test, so the count read below has a
  // fixed base. A call that took a reference without giving it back would leave the count one
  // higher.
  testing_support::LoadedModule application(dialogs::kApplicationFileName);
  ASSERT_TRUE(application);
  const int references = cadhost::win::moduleRefCount(dialogs::kApplicationFileName);
  struct Case {
    const char* name;
    void (*call)();
    const char* exportName;
  };
  const Case cases[] = {
      {"add", &CallAddEntities, dialogs::kAddEntitiesName},
      {"remove", &CallRemoveEntities, dialogs::kRemoveEntitiesName},
      {"show", &CallShowEntities, dialogs::kShowEntitiesName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The row before ended with the whole module hidden. Without this reset the row would meet the
    // missing module, message 5068, instead of the missing export, message 5024.
    cadhost::win::resetInjections();
    cadhost::win::clearRecordedMessageBoxes();
    cadhost::win::hideExport(dialogs::kApplicationFileName, c.exportName);
    c.call();
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{Message(5024)});
    EXPECT_EQ(cadhost::win::recordedMessageBoxes()[0].owner, nullptr);
    EXPECT_EQ(cadhost::win::moduleRefCount(dialogs::kApplicationFileName), references);

    // The hidden export is put back first, so that the missing module is the sole failure the
    // second call meets.
    cadhost::win::resetInjections();
    cadhost::win::clearRecordedMessageBoxes();
    cadhost::win::hideModule(dialogs::kApplicationFileName);
    c.call();
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{Message(5068)});
  }
}

}  // namespace calls_back_test

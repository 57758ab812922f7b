// The cut-view classes registered by the companion MoRcCutView.arx: registering one again
// keeps its descriptor, and a foreign class under its name ends the host with "Class mismatch".
// The mark and the scale label are deleted first when the companion is unloaded.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "concrete/cutview/MoRcCutView.h"
#include "concrete/cutview/MoRcCutViewMark.h"
#include "concrete/cutview/MoRcCutViewScale.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/ClassEvents.h"
#include "support/ConcreteDrawing.h"
#include "support/HostAbortCatcher.h"

namespace cut_view_registration_test {
namespace {

// Pairs a class name with a call that runs that class's rxInit once more. The lambdas in the table
// capture nothing, so they convert to plain function pointers.
struct ViewClass {
  const wchar_t* name;
  void (*registerAgain)();
};

const ViewClass kViewClasses[] = {
    {L"MoRcCutView", [] { MoRcCutView::rxInit(); }},
    {L"MoRcCutViewMark", [] { MoRcCutViewMark::rxInit(); }},
    {L"MoRcCutViewScale", [] { MoRcCutViewScale::rxInit(); }},
};

TEST(CutViewRegistration, SecondRegistrationKeepsTheClassAndAForeignOneEndsTheHost) {
  concrete_test::LoadConcreteApplications();
  for (const ViewClass& c : kViewClasses) {
    // The wide name is narrowed one character at a time, which works because the names are plain
    // ASCII.
    SCOPED_TRACE(std::string(c.name, c.name + std::wcslen(c.name)));
    AcRxClass* registered = acrxFindClass(c.name);
    ASSERT_NE(registered, nullptr);
    c.registerAgain();
    EXPECT_EQ(acrxFindClass(c.name), registered);

    // Taking the entry out frees the name for the foreign class. The pointer is kept because the
    // same descriptor has to go back at the end of the pass.
    AcRxObject* original = acrxClassDictionary->remove(c.name);
    AcRxClass* foreign = newAcRxClass(c.name, L"AcDbEntity");
    {
      // The catcher lives only in this block, so it is gone before the dictionary is restored.
      testing_support::HostAbortCatcher catcher;
      try {
        c.registerAgain();
        ADD_FAILURE() << "the registration went on past a class mismatch";
      } catch (const testing_support::HostAborted& aborted) {
        EXPECT_EQ(aborted.message, L"Class mismatch");
      }
    }
    // The foreign class goes first, so that the name is free when the original descriptor returns.
    deleteAcRxClass(foreign);
    acrxClassDictionary->atPut(c.name, original);
    EXPECT_EQ(acrxFindClass(c.name), registered);
  }
}

TEST(CutViewRegistration, UnloadingDeletesTheMarkAndTheScaleLabelFirst) {
  concrete_test::LoadConcreteApplications();
  // Earlier events are dropped, so that deleted[0] and deleted[1] come from this unload.
  cadhost::rx::clearClassEvents();
  ASSERT_TRUE(acrxDynamicLinker->unloadApp(L"MoRcCutView"));
  std::vector<std::wstring> deleted;
  for (const cadhost::rx::ClassEventRecord& event : cadhost::rx::classEvents()) {
    if (event.event == cadhost::rx::ClassEvent::kDeleted) deleted.push_back(event.className);
  }
  // Loaded again before the size check, whose failure would leave the test at once with the
  // companion still unloaded.
  concrete_test::LoadConcreteApplications();
  ASSERT_GE(deleted.size(), 2u);
  EXPECT_EQ(deleted[0], L"MoRcCutViewScale");
  EXPECT_EQ(deleted[1], L"MoRcCutViewMark");
  EXPECT_NE(acrxFindClass(L"MoRcCutViewMark"), nullptr);
}

}  // namespace
}  // namespace cut_view_registration_test

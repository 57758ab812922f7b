// LoadResourceString: the flags and the held library, the shared buffer, the failure box;
// DuplicateString and LoadLibraryBeside.
#include "common/errors/ResourceStrings.h"

#include <cstdlib>
#include <cwchar>

#include "ErrorsTestSupport.h"
#include "common/errors/Messages.h"

namespace {

using errors_test::boxTexts;
using errors_test::ErrorsTest;
using errors_test::libraryString;

// How often LoadResourceString asked for the library since the attempts were cleared.
int libraryLoads() {
  int count = 0;
  for (const auto& attempt : cadhost::win::loadAttempts()) count += attempt.name == kConcreteResourceLibrary;
  return count;
}

// References held on the library beyond those held when the test began (the module cache
// of another test may hold one for the whole process).
class LoadResourceStringTest : public ErrorsTest {
 protected:
  void SetUp() override {
    ErrorsTest::SetUp();
    baseline_ = cadhost::win::moduleRefCount(kConcreteResourceLibrary);
  }
  int heldReferences() const { return cadhost::win::moduleRefCount(kConcreteResourceLibrary) - baseline_; }

 private:
  int baseline_ = 0;
};

TEST_F(LoadResourceStringTest, AnswersTheStringInOneSharedBuffer) {
  const wchar_t* first = LoadResourceString(5068, kResourceReload);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(std::wstring(first), libraryString(kConcreteResourceLibrary, 5068));
  const wchar_t* second = LoadResourceString(5024, kResourceReload);
  EXPECT_EQ(second, first);  // the next call overwrites the same buffer
  EXPECT_EQ(std::wstring(second), libraryString(kConcreteResourceLibrary, 5024));
  EXPECT_TRUE(boxTexts().empty());
}

TEST_F(LoadResourceStringTest, EachFlagLoadsKeepsOrFreesTheLibrary) {
  struct Step {
    int flags;
    int loads;  // library loads the call makes
    int held;   // references held after the call
  };
  // 1 loads and keeps; 0 then uses the held library; 2 uses it and frees it; 0 with nothing
  // held loads for the call only; 3 loads for the call only, also while one is held (1, 3).
  const std::vector<std::vector<Step>> sequences = {
      {{kResourceLoadAndKeep, 1, 1}, {0, 0, 1}, {0, 0, 1}, {kResourceFreeAfter, 0, 0}},
      {{0, 1, 0}, {0, 1, 0}},
      {{kResourceReload, 1, 0}},
      {{kResourceLoadAndKeep, 1, 1}, {kResourceReload, 1, 0}, {0, 1, 0}},
      {{kResourceLoadAndKeep, 1, 1}, {kResourceLoadAndKeep, 1, 1}, {kResourceFreeAfter, 0, 0}},
  };
  for (std::size_t s = 0; s < sequences.size(); ++s) {
    for (std::size_t i = 0; i < sequences[s].size(); ++i) {
      SCOPED_TRACE(testing::Message() << "sequence " << s << ", call " << i);
      const Step& step = sequences[s][i];
      cadhost::win::clearLoadAttempts();
      const wchar_t* text = LoadResourceString(5603, step.flags);
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(libraryLoads(), step.loads);
      EXPECT_EQ(heldReferences(), step.held);
    }
  }
  EXPECT_TRUE(boxTexts().empty());
}

TEST_F(LoadResourceStringTest, MissingStringOrLibraryShowsTheLoadingFailure) {
  EXPECT_EQ(LoadResourceString(4242, kResourceReload), nullptr);
  cadhost::win::hideModule(kConcreteResourceLibrary);
  EXPECT_EQ(LoadResourceString(5068, kResourceReload), nullptr);
  EXPECT_EQ(LoadResourceString(5068, 0), nullptr);
  EXPECT_EQ(boxTexts(), std::vector<std::wstring>(3, L"KPVError: Error in string loading mechanism"));
  EXPECT_EQ(heldReferences(), 0);
}

TEST_F(LoadResourceStringTest, HeldLibraryServesEvenWhenItCouldNotBeLoadedAgain) {
  ASSERT_NE(LoadResourceString(5603, kResourceLoadAndKeep), nullptr);
  cadhost::win::hideModule(kConcreteResourceLibrary);
  EXPECT_NE(LoadResourceString(5604, 0), nullptr);
  EXPECT_NE(LoadResourceString(5587, kResourceFreeAfter), nullptr);
  EXPECT_EQ(heldReferences(), 0);
}

TEST_F(ErrorsTest, DuplicateStringCopiesWithMalloc) {
  EXPECT_EQ(DuplicateString(nullptr), nullptr);
  const wchar_t* text = L"Řez A-A";
  wchar_t* copy = DuplicateString(text);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, text);
  EXPECT_STREQ(copy, text);
  std::free(copy);
}

TEST_F(ErrorsTest, LoadLibraryBesideTriesTheOwnFolderAfterTheBareName) {
  HMODULE library = LoadLibraryBeside(kConcreteResourceLibrary);
  ASSERT_NE(library, nullptr);
  FreeLibrary(library);

  cadhost::win::hideModule(kConcreteResourceLibrary);
  cadhost::win::clearLoadAttempts();
  EXPECT_EQ(LoadLibraryBeside(kConcreteResourceLibrary), nullptr);
  const auto& attempts = cadhost::win::loadAttempts();
  ASSERT_EQ(attempts.size(), 2u);
  EXPECT_EQ(attempts[0].name, kConcreteResourceLibrary);
  // The second attempt names a folder, which the host's bare-name loading refuses.
  EXPECT_TRUE(attempts[1].name.ends_with(std::wstring(L"/") + kConcreteResourceLibrary));
  EXPECT_FALSE(attempts[1].succeeded);
}

}  // namespace

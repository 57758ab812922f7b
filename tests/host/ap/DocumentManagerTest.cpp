// Documents over databases: the current document sets the working database; locks are
// counted and can be made to fail; sent strings and activation switches are recorded.
#include <gtest/gtest.h>

#include <memory>

#include "ap/AcApDocManager.h"
#include "ap/ApHost.h"
#include "db/AcDbDatabase.h"
#include "ed/AcEdOutput.h"
#include "ed/EdHost.h"

namespace {

// Checks how the document manager ties documents to databases, counts locks and records the calls
// made to it. The manager is reached through the global acDocManager and the cadhost functions, so
// its state would carry over from test to test; the fixture therefore resets the ap and ed hosts
// both before and after each one. The two databases are fixture members and are destroyed only
// after TearDown, so they outlive documents that a test leaves for the reset to close. Tests drive
// the manager and then read back its state, the working database or the recorded calls.
class Documents : public ::testing::Test {
 protected:
  void SetUp() override {
    cadhost::ap::resetScriptsAndRecords();
    cadhost::ed::resetScriptsAndRecords();
  }
  void TearDown() override {
    cadhost::ap::resetScriptsAndRecords();
    cadhost::ed::resetScriptsAndRecords();
  }

  AcDbDatabase first_;
  AcDbDatabase second_;
};

AcDbDatabase* workingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

TEST_F(Documents, TheCurrentDocumentGivesTheWorkingDatabase) {
  EXPECT_EQ(acDocManager->curDocument(), nullptr);
  AcApDocument* one = cadhost::ap::newDocument(&first_);
  AcApDocument* two = cadhost::ap::newDocument(&second_);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(acDocManager->documentCount(), 2);
  EXPECT_EQ(acDocManager->curDocument(), two) << "a new document becomes current";
  EXPECT_EQ(workingDatabase(), &second_);
  EXPECT_EQ(acDocManager->document(&first_), one);
  EXPECT_EQ(acDocManager->document(&second_)->database(), &second_);
  EXPECT_EQ(cadhost::ap::newDocument(&first_), one) << "a database has one document";

  // Makes the first document current by hand, so that closing it below is the close of a current
  // document, the case in which another one must take over.
  EXPECT_EQ(acDocManager->setCurDocument(one), Acad::eOk);
  EXPECT_EQ(workingDatabase(), &first_);
  // A live database that was never given a document and a null pointer both yield null; the lookup
  // does not fall back to the current document.
  AcDbDatabase unshown;
  EXPECT_EQ(acDocManager->document(&unshown), nullptr);
  EXPECT_EQ(acDocManager->document(nullptr), nullptr);

  cadhost::ap::closeDocument(one);
  EXPECT_EQ(acDocManager->curDocument(), two) << "the remaining document takes over";
  EXPECT_EQ(workingDatabase(), &second_);
  // Closing the last document also clears the working database, which would otherwise still point
  // at second_.
  cadhost::ap::closeDocument(two);
  EXPECT_EQ(acDocManager->curDocument(), nullptr);
  EXPECT_EQ(workingDatabase(), nullptr);
}

TEST_F(Documents, WindowsAreDistinctAndNotTheMainWindow) {
  const cadhost::ap::ScopedDocument one(&first_);
  const cadhost::ap::ScopedDocument two(&second_);
  EXPECT_NE(one->documentWindow(), nullptr);
  EXPECT_NE(one->documentWindow(), two->documentWindow());
  EXPECT_NE(one->documentWindow(), adsw_acadMainWnd());
}

TEST_F(Documents, LocksAreCountedAndGivenBackInnermostFirst) {
  const cadhost::ap::ScopedDocument document(&first_);
  EXPECT_EQ(document->lockMode(), AcAp::kNotLocked);
  // The locks form a stack, and lockMode() gives the innermost. After kWrite and then kRead the
  // count is 2 and the mode kRead; one unlock brings kWrite back and the next brings the count to
  // 0.
  ASSERT_EQ(acDocManager->lockDocument(document.get(), AcAp::kWrite, nullptr, nullptr, true), Acad::eOk);
  ASSERT_EQ(acDocManager->lockDocument(document.get(), AcAp::kRead), Acad::eOk);
  EXPECT_EQ(document->lockCount(), 2);
  EXPECT_EQ(document->lockMode(), AcAp::kRead);
  EXPECT_EQ(acDocManager->unlockDocument(document.get()), Acad::eOk);
  EXPECT_EQ(document->lockMode(), AcAp::kWrite);
  EXPECT_EQ(acDocManager->unlockDocument(document.get()), Acad::eOk);
  EXPECT_EQ(document->lockCount(), 0);
  EXPECT_EQ(acDocManager->unlockDocument(document.get()), Acad::eNotApplicable) << "nothing left to unlock";

  ASSERT_EQ(cadhost::ap::lockCalls().size(), 2u);
  EXPECT_EQ(cadhost::ap::lockCalls()[0].mode, AcAp::kWrite);
  EXPECT_TRUE(cadhost::ap::lockCalls()[0].prompt);
  // The refused unlock is recorded as well, which gives three unlock records against two locks.
  ASSERT_EQ(cadhost::ap::unlockCalls().size(), 3u);
  EXPECT_EQ(cadhost::ap::unlockCalls()[2].status, Acad::eNotApplicable);
}

TEST_F(Documents, AnInjectedFailureTakesNoLockAndPromptsWhenAsked) {
  const cadhost::ap::ScopedDocument document(&first_);
  // The injected status stays in force until it is cleared, so both lock attempts below fail with
  // it.
  cadhost::ap::injectLockStatus(Acad::eLockViolation);
  EXPECT_EQ(acDocManager->lockDocument(document.get(), AcAp::kWrite, L"MORCBDESC", nullptr, false),
            Acad::eLockViolation);
  EXPECT_TRUE(cadhost::ed::printedText().empty()) << "no prompt was asked for";
  // This call leaves out the prompt argument, and the printed text shows that prompting is the
  // default.
  EXPECT_EQ(acDocManager->lockDocument(document.get()), Acad::eLockViolation);
  EXPECT_EQ(document->lockCount(), 0);
  EXPECT_NE(cadhost::ed::printedText().find(L"eLockViolation"), std::wstring::npos);
  // Refused attempts are recorded in call order: entry 0 is the one with the command name, entry 1
  // the one with default arguments.
  EXPECT_EQ(cadhost::ap::lockCalls()[0].globalCommandName, L"MORCBDESC");
  EXPECT_EQ(cadhost::ap::lockCalls()[1].status, Acad::eLockViolation);

  cadhost::ap::clearInjectedLockStatus();
  EXPECT_EQ(acDocManager->lockDocument(document.get()), Acad::eOk);
  EXPECT_EQ(acDocManager->unlockDocument(document.get()), Acad::eOk);
  // Tested after the injection is cleared, so the status comes from the check of the null
  // document.
  EXPECT_EQ(acDocManager->lockDocument(nullptr), Acad::eInvalidInput);
}

TEST_F(Documents, SentStringsAndActivationSwitchesAreRecorded) {
  const cadhost::ap::ScopedDocument document(&first_);
  EXPECT_EQ(acDocManager->sendStringToExecute(document.get(), L"MORC\n"), Acad::eOk);
  EXPECT_EQ(acDocManager->sendStringToExecute(document.get(), L"\n", false, true, false), Acad::eOk);
  // A string sent to no document is refused and leaves no record, hence the two entries below.
  EXPECT_EQ(acDocManager->sendStringToExecute(nullptr, L"x"), Acad::eInvalidInput);
  const auto& sent = cadhost::ap::sentStrings();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].text, L"MORC\n");
  // The first call shows the default flags: activate, no wrap-up, echo. The second passes the
  // opposite of each, so swapped flags would be noticed.
  EXPECT_TRUE(sent[0].activate && !sent[0].wrapUpInactiveDoc && sent[0].echoString);
  EXPECT_TRUE(!sent[1].activate && sent[1].wrapUpInactiveDoc && !sent[1].echoString);

  acDocManager->disableDocumentActivation();
  EXPECT_FALSE(acDocManager->isDocumentActivationEnabled());
  acDocManager->enableDocumentActivation();
  EXPECT_TRUE(acDocManager->isDocumentActivationEnabled());
  // Each switch records the new state: false for the disable, true for the enable.
  EXPECT_EQ(cadhost::ap::activationChanges(), (std::vector<bool>{false, true}));
}

TEST_F(Documents, ResetClosesEveryDocument) {
  cadhost::ap::newDocument(&first_);
  // Activation is left off on purpose, so that the reset has something to restore.
  acDocManager->disableDocumentActivation();
  cadhost::ap::resetScriptsAndRecords();
  EXPECT_EQ(acDocManager->documentCount(), 0);
  EXPECT_EQ(workingDatabase(), nullptr);
  EXPECT_TRUE(acDocManager->isDocumentActivationEnabled());
  EXPECT_TRUE(cadhost::ap::activationChanges().empty());
}

}  // namespace

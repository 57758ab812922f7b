// Class registration: what the two forms of newAcRxClass store, the "Class mismatch" abort,
// deletion, hierarchy building with a missing parent, kind-of along the registered parent
// chain, and desc() retrying a failed lookup.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"
#include "rx/ClassEvents.h"
#include "rx/HostAbort.h"

// Outside the anonymous namespace: the runtime-class macros define members that a test
// does not call (cast), which would warn as unused in an internal class.
namespace rxtest {
// C++ shapes chosen to differ from the registered shapes: the spring derives from the ring
// in C++ but is registered beside it; the yard derives only from AcRxObject in C++ but is
// registered below the ring.
class RxTestRing : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(RxTestRing);
};
class RxTestSpring : public RxTestRing {
 public:
  ACRX_DECLARE_MEMBERS(RxTestSpring);
};
class RxTestYard : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(RxTestYard);
};
ACRX_DEFINE_MEMBERS(RxTestRing);
ACRX_DEFINE_MEMBERS(RxTestSpring);
ACRX_DEFINE_MEMBERS(RxTestYard);
}  // namespace rxtest

namespace {

using rxtest::RxTestRing;
using rxtest::RxTestSpring;
using rxtest::RxTestYard;

struct HostAborted {
  std::wstring message;
};

AcRxObject* makeRing() { return new RxTestRing(); }

class ClassRegistration : public ::testing::Test {
 protected:
  void SetUp() override {
    previousHook_ = cadhost::setAbortHook([](const std::wstring& message) { throw HostAborted{message}; });
    cadhost::rx::clearClassEvents();
  }
  void TearDown() override {
    for (const wchar_t* name : {L"RxTestYard", L"RxTestSpring", L"RxTestRing", L"RxTestOrphan",
                                L"RxTestLateParent", L"RxTestAbstract"}) {
      deleteAcRxClass(acrxFindClass(name));
    }
    RxTestRing::gpDesc = RxTestSpring::gpDesc = RxTestYard::gpDesc = nullptr;
    cadhost::setAbortHook(previousHook_);
  }
  cadhost::AbortHook previousHook_;
};

TEST_F(ClassRegistration, FullFormStoresItsArguments) {
  AcRxClass* ring = newAcRxClass(L"RxTestRing", L"AcRxObject", 23, 7, 125, &makeRing,
                                 L"RXTESTRING", L"RxTestRingApp");
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(acrxClassDictionary->at(L"RxTestRing"), ring);
  EXPECT_STREQ(ring->name(), L"RxTestRing");
  EXPECT_STREQ(ring->parentName(), L"AcRxObject");
  EXPECT_EQ(ring->myParent(), AcRxObject::desc());
  int maintenance = -1;
  EXPECT_EQ(ring->dwgVersion(maintenance), 23);
  EXPECT_EQ(maintenance, 7);
  EXPECT_EQ(ring->proxyFlags(), 125);
  EXPECT_STREQ(ring->dxfName(), L"RXTESTRING");
  EXPECT_STREQ(ring->appName(), L"RxTestRingApp");
  EXPECT_FALSE(ring->isAbstractForm());
  AcRxObject* made = ring->create();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->isA(), ring);
  delete made;
  ASSERT_FALSE(cadhost::rx::classEvents().empty());
  EXPECT_EQ(cadhost::rx::classEvents().back().event, cadhost::rx::ClassEvent::kRegistered);
  EXPECT_EQ(cadhost::rx::classEvents().back().className, L"RxTestRing");
}

TEST_F(ClassRegistration, AbstractFormStoresNameAndParentOnly) {
  AcRxClass* cls = newAcRxClass(L"RxTestAbstract", L"AcRxObject");
  ASSERT_NE(cls, nullptr);
  int maintenance = -1;
  EXPECT_EQ(cls->dwgVersion(maintenance), 0);
  EXPECT_EQ(maintenance, 0);
  EXPECT_EQ(cls->proxyFlags(), 0);
  EXPECT_STREQ(cls->dxfName(), L"");
  EXPECT_STREQ(cls->appName(), L"");
  EXPECT_TRUE(cls->isAbstractForm());
  EXPECT_EQ(cls->create(), nullptr);
  EXPECT_EQ(cls->myParent(), AcRxObject::desc());
}

TEST_F(ClassRegistration, SecondClassUnderARegisteredNameEndsTheHost) {
  AcRxClass* first = newAcRxClass(L"RxTestRing", L"AcRxObject", 23, 0, 0, &makeRing, L"A", L"A");
  try {
    newAcRxClass(L"RxTestRing", L"AcRxObject", 23, 1, 0, &makeRing, L"B", L"B");
    FAIL() << "the second registration did not end the host";
  } catch (const HostAborted& aborted) {
    EXPECT_EQ(aborted.message, L"Class mismatch");
  }
  EXPECT_EQ(acrxFindClass(L"RxTestRing"), first);
}

TEST_F(ClassRegistration, DeleteRemovesTheClassAndUnlinksItsChildren) {
  AcRxClass* ring = newAcRxClass(L"RxTestRing", L"AcRxObject");
  AcRxClass* yard = newAcRxClass(L"RxTestYard", L"RxTestRing");
  ASSERT_EQ(yard->myParent(), ring);

  deleteAcRxClass(ring);
  EXPECT_EQ(acrxFindClass(L"RxTestRing"), nullptr);
  EXPECT_EQ(yard->myParent(), nullptr);
  EXPECT_STREQ(yard->parentName(), L"RxTestRing");
  EXPECT_EQ(cadhost::rx::classEvents().back().event, cadhost::rx::ClassEvent::kDeleted);

  // The name is free again, and building the hierarchy binds the child to the new class.
  AcRxClass* again = newAcRxClass(L"RxTestRing", L"AcRxObject");
  acrxBuildClassHierarchy();
  EXPECT_EQ(yard->myParent(), again);
}

TEST_F(ClassRegistration, HierarchyBuildToleratesAMissingParent) {
  AcRxClass* orphan = newAcRxClass(L"RxTestOrphan", L"RxTestLateParent");
  EXPECT_EQ(orphan->myParent(), nullptr);
  acrxBuildClassHierarchy();
  EXPECT_EQ(orphan->myParent(), nullptr);

  AcRxClass* parent = newAcRxClass(L"RxTestLateParent", L"AcRxObject");
  acrxBuildClassHierarchy();
  EXPECT_EQ(orphan->myParent(), parent);
}

TEST_F(ClassRegistration, KindOfFollowsTheRegisteredParentsNotTheCppClasses) {
  newAcRxClass(L"RxTestRing", L"AcRxObject");
  newAcRxClass(L"RxTestSpring", L"AcRxObject");
  newAcRxClass(L"RxTestYard", L"RxTestRing");
  const RxTestSpring spring;
  const RxTestYard yard;

  EXPECT_FALSE(spring.isKindOf(RxTestRing::desc()));
  EXPECT_EQ(RxTestRing::cast(&spring), nullptr);
  EXPECT_TRUE(spring.isKindOf(AcRxObject::desc()));
  EXPECT_TRUE(yard.isKindOf(RxTestRing::desc()));
  EXPECT_FALSE(yard.isKindOf(nullptr));
}

TEST_F(ClassRegistration, DescRetriesAFailedLookup) {
  EXPECT_EQ(RxTestRing::desc(), nullptr);
  const RxTestRing ring;
  EXPECT_FALSE(ring.isKindOf(AcRxObject::desc()));  // an unregistered class is kind of nothing

  AcRxClass* cls = newAcRxClass(L"RxTestRing", L"AcRxObject");
  EXPECT_EQ(RxTestRing::desc(), cls);
  EXPECT_EQ(ring.isA(), cls);
  EXPECT_TRUE(ring.isKindOf(AcRxObject::desc()));
}

}  // namespace

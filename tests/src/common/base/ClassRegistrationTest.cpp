// Registration of the base classes and the shared registration rule: found by name while
// not yet registered, registered once, a foreign class under the name ends the host, and
// removal leaves no stale descriptor.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "common/base/ClassRegistration.h"
#include "common/base/MoFqEntity.h"
#include "common/base/MoFqObject.h"
#include "common/base/MoRcEntity.h"
#include "common/base/MoRcObject.h"
#include "common/base/MoShEntity.h"
#include "rx/HostAbort.h"

namespace {

struct HostAborted : std::runtime_error {
  explicit HostAborted(const std::wstring& message)
      : std::runtime_error("host aborted"), message(message) {}
  std::wstring message;
};

class ClassRegistration : public ::testing::Test {
 protected:
  void SetUp() override {
    previousHook_ = cadhost::setAbortHook([](const std::wstring& message) { throw HostAborted(message); });
  }
  void TearDown() override {
    UnregisterClass<MoRcObject>();
    UnregisterClass<MoFqObject>();
    UnregisterClass<MoShEntity>();
    UnregisterClass<MoRcEntity>();
    UnregisterClass<MoFqEntity>();
    for (const wchar_t* name : {L"RegistrationProbe", L"RegistrationOther"}) {
      deleteAcRxClass(acrxFindClass(name));
    }
    cadhost::setAbortHook(previousHook_);
  }

 private:
  cadhost::AbortHook previousHook_;
};

TEST_F(ClassRegistration, DescriptorIsLookedUpUntilTheClassIsRegistered) {
  EXPECT_EQ(MoFqEntity::desc(), nullptr);
  // A companion registers the class its own way; the next call finds it by name.
  AcRxClass* registered = newAcRxClass(L"MoFqEntity", L"AcDbEntity");
  EXPECT_EQ(MoFqEntity::desc(), registered);
  deleteAcRxClass(registered);
  MoFqEntity::gpDesc = nullptr;
}

TEST_F(ClassRegistration, BaseClassesRegisterAbstractUnderTheirParents) {
  MoFqEntity::rxInit();
  MoRcEntity::rxInit();
  MoShEntity::rxInit();
  MoFqObject::rxInit();
  MoRcObject::rxInit();
  acrxBuildClassHierarchy();
  struct Row {
    AcRxClass* cls;
    const wchar_t* name;
    const wchar_t* parent;
  };
  for (const Row& row : {Row{MoFqEntity::desc(), L"MoFqEntity", L"AcDbEntity"},
                         Row{MoRcEntity::desc(), L"MoRcEntity", L"MoFqEntity"},
                         Row{MoShEntity::desc(), L"MoShEntity", L"MoFqEntity"},
                         Row{MoFqObject::desc(), L"MoFqObject", L"AcDbObject"},
                         Row{MoRcObject::desc(), L"MoRcObject", L"MoFqObject"}}) {
    ASSERT_NE(row.cls, nullptr) << row.name;
    EXPECT_STREQ(row.cls->name(), row.name);
    EXPECT_STREQ(row.cls->parentName(), row.parent);
    EXPECT_TRUE(row.cls->isAbstractForm()) << row.name;
    EXPECT_EQ(row.cls->create(), nullptr) << row.name;
    ASSERT_NE(row.cls->myParent(), nullptr) << row.name;
    EXPECT_STREQ(row.cls->myParent()->name(), row.parent);
  }
}

TEST_F(ClassRegistration, SecondRegistrationKeepsTheDescriptor) {
  MoShEntity::rxInit();
  AcRxClass* first = MoShEntity::desc();
  MoShEntity::rxInit();
  EXPECT_EQ(MoShEntity::desc(), first);
  EXPECT_EQ(acrxFindClass(L"MoShEntity"), first);
}

TEST_F(ClassRegistration, RuleOutcomes) {
  int made = 0;
  auto make = [&made] {
    ++made;
    return newAcRxClass(L"RegistrationProbe", L"AcRxObject");
  };
  AcRxClass* descriptor = nullptr;
  AcRxClass* registered = RegisterClassOnce(descriptor, L"RegistrationProbe", make);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(descriptor, registered);
  EXPECT_EQ(acrxFindClass(L"RegistrationProbe"), registered);

  // Same descriptor under the name: nothing happens.
  EXPECT_EQ(RegisterClassOnce(descriptor, L"RegistrationProbe", make), registered);
  EXPECT_EQ(made, 1);

  // A descriptor that is set while no class stands under the name is registered anew.
  AcRxClass* stale = descriptor;
  deleteAcRxClass(registered);
  descriptor = stale;
  EXPECT_NE(RegisterClassOnce(descriptor, L"RegistrationProbe", make), nullptr);
  EXPECT_EQ(made, 2);

  // Another class under the name ends the host.
  AcRxClass* other = newAcRxClass(L"RegistrationOther", L"AcRxObject");
  AcRxClass* foreign = other;
  try {
    RegisterClassOnce(foreign, L"RegistrationProbe", make);
    FAIL() << "expected the host to abort";
  } catch (const HostAborted& aborted) {
    EXPECT_EQ(aborted.message, L"Class mismatch");
  }
  EXPECT_EQ(made, 2);
}

TEST_F(ClassRegistration, UnregisterDeletesTheClassAndClearsTheDescriptor) {
  MoRcEntity::rxInit();
  ASSERT_NE(MoRcEntity::gpDesc, nullptr);
  UnregisterClass<MoRcEntity>();
  EXPECT_EQ(MoRcEntity::gpDesc, nullptr);
  EXPECT_EQ(acrxFindClass(L"MoRcEntity"), nullptr);
  EXPECT_EQ(MoRcEntity::desc(), nullptr);
  // Registering again after removal makes a fresh class.
  MoRcEntity::rxInit();
  EXPECT_NE(acrxFindClass(L"MoRcEntity"), nullptr);
}

}  // namespace

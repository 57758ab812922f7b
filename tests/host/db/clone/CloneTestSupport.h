// Shared pieces of the clone tests: an entity that owns a part object, links to another
// entity (soft pointer) and refers to an object (hard pointer); the part points back at
// its owner; a class whose constructor fails; and a fixture with a working drawing.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/DbHostChecks.h"
#include "db/clone/AcDbIdMapping.h"

class CloneNode : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(CloneNode);
  AcDbObjectId part;     // owned (hard ownership)
  AcDbObjectId link;     // another entity (soft pointer)
  AcDbObjectId hardRef;  // any object (hard pointer)
  int value = 0;

  // What the clone saw of itself.
  bool inFluxAtTranslation = false;
  bool databaseInFluxAtTranslation = false;
  int translations = 0;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
};

class ClonePart : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(ClonePart);
  AcDbObjectId back;  // its owner node (hard pointer)
  int value = 0;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
};

// Records the running selection and the clone context it is deep-cloned in, then clones
// the platform's way.
class SelectionSpy : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(SelectionSpy);
  mutable AcDbObjectIdArray seenSelection;
  mutable int seenContext = -1;

 protected:
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary) const override;
};

// Its registered constructor gives nothing.
class NeverMade : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(NeverMade);
};

void registerCloneTestClasses();

class CloneTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Appends the entity to the database's model space and closes it.
  AcDbObjectId append(AcDbEntity* entity, AcDbDatabase* database = nullptr);
  // A node in model space owning a part that points back at it.
  AcDbObjectId addNodeWithPart(int value, AcDbObjectId* partId = nullptr);
  // Runs the action on the object opened for the mode, then closes it.
  template <class T, class Action>
  void with(AcDbObjectId id, AcDb::OpenMode mode, Action action) {
    T* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, id, mode), Acad::eOk);
    action(object);
    object->close();
  }
  // The model space entities, in order (erased ones left out).
  AcDbObjectIdArray modelSpaceIds(AcDbDatabase* database = nullptr);

  std::unique_ptr<AcDbDatabase> db_;
};

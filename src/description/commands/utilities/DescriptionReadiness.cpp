// The walk over model space that tells the description commands whether there is anything to
// describe, and whether any description exists. It opens every entity before the first cut: about
// a fifth of a MORCMUC at 30 000 bars (bench/ManualDescriptionGrowthBench.cpp), one of the two
// passes over model space that the manual and semi-automatic descriptions still make.
#include "common/errors/AssertionBox.h"
#include "common/errors/Messages.h"
#include "common/status/MessageNumbers.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "description/commands/utilities/DescriptionUtilities.h"
#include "description/commands/utilities/UtilitiesSource.h"
#include "description/entities/MoShBarDescription.h"

namespace {

enum class Walk { kFound, kNotFound, kDatabaseError };

void ReportWalkError(const wchar_t* text) {
  ShowError(message::kTooFewVertices);
  FQ_ASSERTION_BOX(text, kDescMiscSourcePath, kDescMiscSourcePath);
}

// Opens each entity of model space for read until `passes` answers true for one.
template <class Test>
Walk WalkModelSpace(Test passes) {
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTable* table = nullptr;
  if (database == nullptr || database->getBlockTable(table, AcDb::kForRead) != Acad::eOk) {
    ReportWalkError(L"Cannot get the block table");
    return Walk::kDatabaseError;
  }
  AcDbBlockTableRecord* modelSpace = nullptr;
  const Acad::ErrorStatus got = table->getAt(L"*Model_Space", modelSpace, AcDb::kForRead);
  table->close();
  if (got != Acad::eOk) {
    ReportWalkError(L"Cannot get the model space table record");
    return Walk::kDatabaseError;
  }
  AcDbBlockTableRecordIterator* iterator = nullptr;
  if (modelSpace->newIterator(iterator, /*atBeginning=*/true, /*skipDeleted=*/true) != Acad::eOk) {
    modelSpace->close();
    ReportWalkError(L"Cannot create iterator");
    return Walk::kDatabaseError;
  }
  Walk answer = Walk::kNotFound;
  for (; !iterator->done(); iterator->step()) {
    AcDbEntity* entity = nullptr;
    if (iterator->getEntity(entity, AcDb::kForRead) != Acad::eOk) {
      ReportWalkError(L"Error getting an entity");
      break;
    }
    const bool found = passes(entity);
    entity->close();
    if (found) {
      answer = Walk::kFound;
      break;
    }
  }
  delete iterator;
  modelSpace->close();
  return answer;
}

}  // namespace

CutsFound ModelSpaceHasCuts(bool plainCuts, bool rowCuts) {
  AcRxClass* plainClass = MoRcBarCut::desc();
  AcRxClass* rowClass = MoRcBarRowCut::desc();
  const Walk walk = WalkModelSpace([&](AcDbEntity* entity) {
    if (plainCuts && entity->isA() == plainClass) return true;
    return rowCuts && entity->isKindOf(rowClass);
  });
  if (walk == Walk::kDatabaseError) return CutsFound::kDatabaseError;
  return walk == Walk::kFound ? CutsFound::kFound : CutsFound::kNone;
}

CutsFound CheckDescriptionReady(bool plainCuts, bool rowCuts) {
  const CutsFound found = ModelSpaceHasCuts(plainCuts, rowCuts);
  if (found == CutsFound::kNone) ShowError(message::kNoBarCutInModel);
  return found;
}

bool rebar::description::DescriptionExists() {
  AcRxClass* descriptionClass = MoShBarDescription::desc();
  return WalkModelSpace([&](AcDbEntity* entity) { return entity->isKindOf(descriptionClass); }) == Walk::kFound;
}

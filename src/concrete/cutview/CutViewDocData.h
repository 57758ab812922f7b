// CutViewDocData: the change batch of one document. While a command runs, the companion
// MoRcCutView.arx records in it what changed (placed bars, bar cuts erased or unerased, cut
// views that take part themselves); when the command ends the batch is processed in one go:
// bar definitions learn the formwork cuts of changed placed bars, the cut views re-cut their
// bars, and descriptions, bar-row dimensions, placed bars and cut views are told which bar cuts
// went or came back. Every open of the processing goes through the batch's OpenObjectCache, so
// that each object is opened once however many paths reach it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "base/AdeskTypes.h"
#include "common/database/FirstPlaceIndex.h"
#include "concrete/cuts/changes/ChangeRecords.h"
#include "concrete/cuts/changes/OpenObjectCache.h"

// The erased and unerased bar cuts of one batch and what follows from them. Each list that
// takes an entry once is looked up through an index of it (FirstPlaceIndex), so that an erase
// of the whole drawing costs what it erases.
struct ErasureSet {
  // Tag and command name of the set; read by nothing.
  ChangeRecord head;
  // Cut views that take part in the change themselves: the erasure of their cuts erases no
  // placed bar, and they are not told of it.
  AcDbObjectIdArray viewIds;
  // Erased or unerased bar cuts, one entry per element.
  std::vector<ErasedElement> erasedElements;
  // What each description and bar-row dimension must be told.
  std::vector<EraseNotice> annotationNotices;
  // The descriptions of the erased elements, each once; emptied with the set.
  AcDbObjectIdArray descriptionIds;
  // Placed bars whose cut the user erased: they go too.
  AcDbObjectIdArray barReferencesToErase;
  std::vector<EraseNotice> barReferenceNotices;
  std::vector<EraseNotice> viewNotices;

  ErasureSet() = default;
  // A copy takes the head and every list but the view notices.
  ErasureSet(const ErasureSet& other);
  ErasureSet& operator=(const ErasureSet& other);

  // -1 for an invalid id or one listed already; else the id is appended and its index answered.
  int addViewId(AcDbObjectId id);
  int addBarReferenceToErase(AcDbObjectId id);
  // Appends each valid id not listed yet.
  void addDescriptionIds(const AcDbObjectIdArray& ids);
  // An entry of the same element takes the record's flag; else the record is appended. The
  // entry's index.
  int recordElement(const ErasedElement& element);
  // The notice of the target in its list, found or appended, records the element with its
  // flag; -1 for an invalid target, else the notice's index.
  int noticeForAnnotation(AcDbObjectId target, AcDbObjectId element, Adesk::Int32 erased);
  int noticeForBarReference(AcDbObjectId target, AcDbObjectId element, Adesk::Int32 erased);
  int noticeForCutView(AcDbObjectId target, AcDbObjectId element, Adesk::Int32 erased);
  // The entry of the element (its first by id, as a walk finds it); null when none.
  ErasedElement* entryOf(AcDbObjectId elementId);
  // Every list emptied (the head kept).
  void clear();

 private:
  // Where each list first holds an id (a notice list: its target).
  struct Places {
    FirstPlaceIndex views, barReferencesToErase, descriptions, elements;
    FirstPlaceIndex annotationNotices, barReferenceNotices, viewNotices;
  };
  Places places_;
};

class CutViewDocData {
 public:
  // The command whose starts are counted and whose end closes the placed bars it touched.
  static constexpr const wchar_t* kInsertBarsCommand = L"MORCINSERTBARSTOPLANE";

  CutViewDocData() = default;
  CutViewDocData(const CutViewDocData&) = delete;
  CutViewDocData& operator=(const CutViewDocData&) = delete;

  // "MORCINSERTBARSTOPLANE": one more start counted and the touched bars forgotten; any other
  // name, or none, nothing.
  void beginCommand(const wchar_t* commandName);
  // "MORCINSERTBARSTOPLANE": the count back to 0, each touched placed bar opened for write and
  // closed at once (its close does the follow-up), the list emptied; any other name nothing.
  void endCommand(const wchar_t* commandName);
  // Tells each description of each bar cut of staleDescriptionCutIds to bring itself up to date
  // with the cut; the list emptied. What does not open is passed over.
  void refreshDescriptions();
  // Processes the batch (see CutViewDocData.cpp) and empties it; the cache closes everything it
  // opened.
  void processChanges();

  // What a change of the placed bar `id` under the running command adds: its record, once,
  // (found through an index of changedObjects), and its cuts among the stale description cuts
  // once each; each answers whether it added.
  bool recordChangedBar(AcDbObjectId id, const std::wstring& commandName, bool transformed);
  bool addStaleDescriptionCut(AcDbObjectId cutId);

  // Raised while endCommand, refreshDescriptions and processChanges run (never below 0): the
  // changes these make themselves are not recorded.
  Adesk::Int32 suspendCount = 0;
  // Starts of "MORCINSERTBARSTOPLANE" since its last end.
  Adesk::Int32 insertBarsDepth = 0;
  AcDbObjectIdArray touchedBarReferenceIds;
  AcDbObjectIdArray staleDescriptionCutIds;
  AcDbObjectIdArray changedViewIds;
  std::vector<CutElementRecord> changedObjects;
  ErasureSet erasures;
  OpenObjectCache openCache;

 private:
  void raiseSuspend() { ++suspendCount; }
  void lowerSuspend() {
    if (suspendCount > 0) --suspendCount;
  }
  FirstPlaceIndex changedObjectPlaces_;
  FirstPlaceIndex staleDescriptionCutPlaces_;
  // Steps of processChanges.
  void addOwnersToDefinitions();
  void applyToViews();
  void sortErasedElements();
  void addCutsOfErasedBars();
  void collectNotices();
  void eraseBarReferences();
};

// What UngetObjectDocData answers when the cut-view application is not loaded or lacks the export.
constexpr Adesk::Int32 kNoCutViewModule = 76;

// Hands the two values to the export "morcUngetObjectDocData" of MoRcCutView.arx when that module
// is loaded already (it is never loaded for this) and answers its result; 76 when the module is
// not loaded or lacks the export.
Adesk::Int32 UngetObjectDocData(void* data, std::intptr_t value);

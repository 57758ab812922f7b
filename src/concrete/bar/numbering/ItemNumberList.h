// ItemNumberList: a short-lived handle on a drawing's list of used position numbers. Making
// it finds, or creates, the dictionary entry and the list object; every operation opens the
// list object itself and closes it before it returns, so nothing stays open between calls.
// YardItemNumberList is the same handle on the variable-length family's list.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "base/AdeskTypes.h"

class AcDbDatabase;
class AcDbObject;
class AcRxClass;
class MoRcBarDefinition;

class ItemNumberList {
 public:
  // Binds to "ITEMS" in "MORC_BAR_DICT" of the database (null: the working database), making
  // the entry and an empty list when they are missing. Never fails: a list that could not be
  // found or made leaves listId null, and every operation then answers the open status (16).
  explicit ItemNumberList(AcDbDatabase* database = nullptr);
  // Releases nothing: the list and its entry stay in the drawing.
  ~ItemNumberList();
  ItemNumberList(const ItemNumberList&) = default;
  ItemNumberList& operator=(const ItemNumberList&) = default;

  // The highest number and 0; -1 and 151 for an empty list or a last entry of 0; the open
  // status, with `number` untouched, when the list cannot be opened.
  int lastNumber(Adesk::Int32& number) const;
  // True when the number is listed; false also when the list cannot be opened.
  bool contains(Adesk::Int32 number) const;
  // Adds the number in ascending order (nothing when it is listed); a number below 1 changes
  // nothing. 0, or the open status.
  int insert(Adesk::Int32 number);
  // Removes the number: 0; 151 for an empty list, 137 when it is not listed; a number below 1
  // changes nothing and answers 0.
  int remove(Adesk::Int32 number);

  // Gap searches: start and length of a run of missing numbers (both -1 when none is found),
  // 151 for an empty list, 137 when no gap is found. A gap between entries e and f gives
  // start e + 1 and length f - e - 1 and moves the cursor to f's index.
  // firstGap walks up from the first entry, counting the numbers below it from 1.
  int firstGap(Adesk::Int32& start, Adesk::Int32& length);
  // lastGap walks down from the last entry; numbers below the first entry are not considered.
  int lastGap(Adesk::Int32& start, Adesk::Int32& length);
  // nextGap walks up from the entry after the cursor.
  int nextGap(Adesk::Int32& start, Adesk::Int32& length);
  // previousGap walks down from the entry before the cursor; at the first entry it reports the
  // numbers below it (from 1) when there are any.
  int previousGap(Adesk::Int32& start, Adesk::Int32& length);

  // Files a definition under its position number: a number already listed is replaced by the
  // last number + 1 (1 when there is none) through setItemKeyDirect; the number is listed and
  // the definition is added to the dictionary entry under its key (the entry's id into
  // entryId). A definition not yet in the database is added to it and left open for write for
  // the caller to close. 15 without a definition; else the status of the first failing step.
  int addDefinition(MoRcBarDefinition* definition, AcDbObjectId& entryId);
  // Brings list and dictionary in step: a listed number under which no definition is filed
  // in "MORC_BAR_DICT" of the working database is removed; a definition filed under n whose
  // own key reads otherwise gets the key n (setItemKeyDirect), and n stays listed, so that the
  // list keeps holding the numbers under which definitions are filed.
  void rebuild();
  // Empties the list object of the id: 0 or the open status.
  int clear(AcDbObjectId listObjectId);

  AcDbObjectId listId() const { return listId_; }
  AcDbObjectId dictionaryId() const { return dictionaryId_; }
  AcDbDatabase* database() const { return database_; }
  // The list index where the gap walk stands.
  Adesk::Int32 cursor() const { return cursor_; }

 protected:
  // What distinguishes the two number families.
  struct Family {
    const ACHAR* dictionaryName;
    const ACHAR* listKey;
    AcDbObject* (*makeList)();
  };
  // How binding to a family ended.
  enum class BindResult { kBound, kEntryNotAdded, kListNotMade };

  // Both ids null, the database as given or the working database; binds nothing.
  struct Unbound {};
  ItemNumberList(Unbound, AcDbDatabase* database);

  // Finds or makes the family's dictionary entry and list object in database_, then reads
  // the entry's id; cursor 0.
  BindResult bind(const Family& family);

  static const Family kBarFamily;
  static const Family kYardFamily;

  AcDbObjectId listId_;
  Adesk::Int32 cursor_ = 0;
  AcDbDatabase* database_ = nullptr;
  AcDbObjectId dictionaryId_;
};

// The handle on "ITEMSYARD" in "MORC_YARD_DICT" (a MoRcBarYardItemsDef). Making it first makes
// a plain ItemNumberList on the working database (creating its list when missing), then binds
// to the yard family of the given database (null: the working database). Throws
// MoRcException 15001 when the "MORC_YARD_DICT" entry cannot be added and 15000 when the
// "ITEMSYARD" object cannot be made.
class YardItemNumberList : public ItemNumberList {
 public:
  explicit YardItemNumberList(AcDbDatabase* database = nullptr);
  ~YardItemNumberList();
};

// Destroys a yard handle made on the heap; releases nothing in the drawing. Null: nothing.
void ReleaseItemNumberList(YardItemNumberList* list);

// Appends every number of the working database's plain list, after rebuilding it, to
// `numbers` in ascending order, skipping numbers already there. True, also for an empty
// list (then `numbers` is unchanged); false when the list cannot be read.
bool UsedItemNumbers(AcArray<Adesk::Int32>& numbers);

// The next position number of the variable-length family: the last listed number + 1, or 1
// when the list is empty or cannot be opened (status 16). False on another failure. Gaps are
// not looked for. The yard handle's exceptions pass to the caller.
bool NextYardItemNumber(Adesk::Int32& number);
